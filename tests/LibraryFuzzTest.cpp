#include <cstring>
// Seeded mutation runs (support/MutationRun.h) of the library file reader.
#include "support/MutationRun.h"
#include "support/TempHome.h"
#include "library/QelFile.h"
#include "library/QelFileLib.h"

using Bytes = std::vector<juce::uint8>;
using mutation::envInt;

TEST(LibraryFuzz, Reader)
{
    TempHome home;
    const auto file = home.path().getChildFile("fuzz.r5730arrlib");
    QelFile list(file);
    MUTATION_RUN("library", envInt("TRELON_FUZZ_ITERATIONS", 20000),
                 [&](const Bytes& input, int i)
                 {
                     const auto parsed = QelFileLib::parse(input.data(), input.size());
                     // What is taken lies within the input and within the limits.
                     size_t taken = QelFileLib::kLengthBytes;
                     for (const auto& item : parsed.items)
                         taken += QelFileLib::kLengthBytes + item.getSize();
                     if (!parsed.items.empty() && taken > input.size()) return false;
                     if ((juce::int64)parsed.items.size() > QelFileLib::kMaxItems) return false;
                     if (parsed.whole && taken != input.size()) return false;
                     // Written again, it is a whole library of the same items.
                     const auto again = QelFileLib::parse(QelFileLib::build(parsed.items));
                     if (!again.whole || again.items.size() != parsed.items.size()) return false;
                     // Compared by bytes: an empty item has no buffer to hand to MemoryBlock's ==.
                     for (size_t k = 0; k < parsed.items.size(); ++k)
                     {
                         const auto& a = again.items[k];
                         const auto& b = parsed.items[k];
                         if (a.getSize() != b.getSize()
                             || (a.getSize() > 0 && std::memcmp(a.getData(), b.getData(), a.getSize()) != 0))
                             return false;
                     }
                     // The list shows every item, and every item gives a name and a chunk.
                     if ((i & 15) == 0)
                     {
                         if (list.DistributeData(juce::MemoryBlock(input.data(), input.size())) != parsed.whole)
                             return false;
                         if (list.rowCount != (int)parsed.items.size()) return false;
                         for (auto* item : list.items)
                         {
                             const auto size = item->data.getSize();
                             const auto chunk = size > (size_t)LibObj::kHeaderBytes ? size - LibObj::kHeaderBytes : 0;
                             if (item->NAME().length() > LibObj::kNameBytes || item->get_DATA().getSize() != chunk)
                                 return false;
                         }
                     }
                     return true;
                 });
}
