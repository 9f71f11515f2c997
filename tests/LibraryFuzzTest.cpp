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
                     if (!parsed.has_value()) return true;
                     // What is taken lies within the input and within the limits.
                     size_t taken = QelFileLib::kLengthBytes;
                     for (const auto& item : *parsed)
                         taken += QelFileLib::kLengthBytes + item.getSize();
                     if (taken > input.size() || (juce::int64)parsed->size() > QelFileLib::kMaxItems) return false;
                     // Written again, it reads back to the same items.
                     const auto again = QelFileLib::parse(QelFileLib::build(*parsed));
                     if (!again.has_value() || again->size() != parsed->size()) return false;
                     // Compared by bytes: an empty item has no buffer to hand to MemoryBlock's ==.
                     for (size_t k = 0; k < parsed->size(); ++k)
                     {
                         const auto& a = (*again)[k];
                         const auto& b = (*parsed)[k];
                         if (a.getSize() != b.getSize()
                             || (a.getSize() > 0 && std::memcmp(a.getData(), b.getData(), a.getSize()) != 0))
                             return false;
                     }
                     // The list shows every item, and every item gives a name and a chunk.
                     if ((i & 15) == 0)
                     {
                         if (!list.DistributeData(juce::MemoryBlock(input.data(), input.size()))) return false;
                         if (list.rowCount != (int)parsed->size()) return false;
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
