// Seeded mutation runs over the committed corpus in tests/fuzz_corpus: the dispatcher
// and the 7-bit unpacker. Every corpus file runs as it is first, then a bounded number of
// mutants. TRELON_FUZZ_ITERATIONS and TRELON_FUZZ_SEED change the run; with
// TRELON_FUZZ_TRACE set, each input is written to fuzz-last-input.bin before it runs, so
// an input that crashes can be added to the corpus. An input that breaks a property is
// written to fuzz-failures/ and should be added to the corpus as a "regress-" file.
#include "support/TempHome.h"
#include "support/BankImages.h"
#include "support/InstrumentEmulator.h"
#include "core/MidiCntrState.h"
#include "objects/qelclass.h"
#include <cstdlib>

using Bytes = std::vector<juce::uint8>;

namespace
{
juce::File corpusFolder(const char* target)
{
    return juce::File(__FILE__).getSiblingFile("fuzz_corpus").getChildFile(target);
}

std::vector<Bytes> loadCorpus(const char* target)
{
    std::vector<Bytes> corpus;
    auto files = corpusFolder(target).findChildFiles(juce::File::findFiles, false);
    files.sort();
    for (const auto& f : files)
    {
        juce::MemoryBlock data;
        f.loadFileAsData(data);
        const auto* p = static_cast<const juce::uint8*>(data.getData());
        corpus.emplace_back(p, p + data.getSize());
    }
    return corpus;
}

int envInt(const char* name, int fallback)
{
    const char* v = std::getenv(name);
    return v != nullptr ? std::atoi(v) : fallback;
}

class Mutator
{
public:
    explicit Mutator(juce::int64 seed) : random(seed) {}

    Bytes mutate(const std::vector<Bytes>& corpus)
    {
        Bytes b = corpus[(size_t)random.nextInt((int)corpus.size())];
        const int steps = 1 + random.nextInt(4);
        for (int s = 0; s < steps; ++s)
            step(b, corpus);
        return b;
    }

private:
    void step(Bytes& b, const std::vector<Bytes>& corpus)
    {
        static const juce::uint8 interesting[] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x0B,
                                                  0x0D, 0x10, 0x11, 0x20, 0x33, 0x40, 0x46, 0x5A,
                                                  0x5B, 0x7E, 0x7F, 0x80, 0xF0, 0xF7, 0xFF};
        const auto pos = [&] { return b.empty() ? (size_t)0 : (size_t)random.nextInt((int)b.size()); };
        switch (random.nextInt(8))
        {
        case 0: // flip a bit
            if (!b.empty()) b[pos()] ^= (juce::uint8)(1 << random.nextInt(8));
            break;
        case 1: // an interesting byte
            if (!b.empty()) b[pos()] = interesting[random.nextInt((int)sizeof(interesting))];
            break;
        case 2: // cut short, keeping F7 or not
        {
            const auto keep = pos();
            const bool f7 = random.nextBool();
            b.resize(keep);
            if (f7) b.push_back(0xF7);
            break;
        }
        case 3: // insert random bytes
        {
            const auto at = pos();
            const int n = 1 + random.nextInt(16);
            for (int i = 0; i < n; ++i)
                b.insert(b.begin() + (long)at, (juce::uint8)random.nextInt(128));
            break;
        }
        case 4: // delete a run
            if (!b.empty())
            {
                const auto at = pos();
                const auto n = std::min(b.size() - at, (size_t)(1 + random.nextInt(16)));
                b.erase(b.begin() + (long)at, b.begin() + (long)(at + n));
            }
            break;
        case 5: // repeat a run, growing the message
            if (!b.empty())
            {
                const auto at = pos();
                const auto n = std::min(b.size() - at, (size_t)(1 + random.nextInt(600)));
                Bytes run(b.begin() + (long)at, b.begin() + (long)(at + n));
                b.insert(b.begin() + (long)at, run.begin(), run.end());
            }
            break;
        case 6: // splice with another input
        {
            const auto& other = corpus[(size_t)random.nextInt((int)corpus.size())];
            if (!other.empty())
            {
                const auto from = (size_t)random.nextInt((int)other.size());
                b.resize(pos());
                b.insert(b.end(), other.begin() + (long)from, other.end());
            }
            break;
        }
        default: // random 7-bit byte
            if (!b.empty()) b[pos()] = (juce::uint8)random.nextInt(128);
            break;
        }
    }

    juce::Random random;
};

void trace(const Bytes& b)
{
    static const bool on = std::getenv("TRELON_FUZZ_TRACE") != nullptr;
    if (on)
        juce::File::getCurrentWorkingDirectory()
            .getChildFile("fuzz-last-input.bin")
            .replaceWithData(b.data(), b.size());
}

juce::String keepFailure(const char* target, int iteration, const Bytes& b)
{
    auto folder = juce::File::getCurrentWorkingDirectory().getChildFile("fuzz-failures");
    folder.createDirectory();
    auto file = folder.getChildFile(juce::String(target) + "-" + juce::String(iteration) + ".bin");
    file.replaceWithData(b.data(), b.size());
    return file.getFullPathName();
}

// Runs every corpus input, then the mutants, through `run`; `run` answers false when a
// property fails.
template <typename Run> void fuzz(const char* target, int iterations, Run&& run)
{
    const auto corpus = loadCorpus(target);
    ASSERT_FALSE(corpus.empty()) << corpusFolder(target).getFullPathName();
    Mutator mutator(envInt("TRELON_FUZZ_SEED", 20261213));
    for (int i = -(int)corpus.size(); i < iterations; ++i)
    {
        const Bytes input = i < 0 ? corpus[(size_t)(i + (int)corpus.size())] : mutator.mutate(corpus);
        trace(input);
        if (!run(input, i))
        {
            ADD_FAILURE() << target << " input kept in " << keepFailure(target, i, input);
            return;
        }
    }
}
} // namespace

TEST(SysexFuzz, Dispatcher)
{
    TempHome home;
    MidiCntrState engine;
    engine.rl6.programs->bank.LoadImage(
        138, BankImages::image(138, {{5, BankImages::program("Five", 1, 1, {{1, 74, "Cut"}}, {})}}));
    fuzz("dispatcher", envInt("TRELON_FUZZ_ITERATIONS", 20000),
         [&](const Bytes& input, int i)
         {
             engine.transferRunning = (i & 3) == 3;
             engine.MIDIExclRec(juce::Array<unsigned char>(input.data(), (int)input.size()));
             // Parts read at fixed offsets are never replaced by shorter ones.
             if (engine.rl6.master->getPart(0).getSize() < (size_t)ObjMasterClass::part0MinBytes)
                 return false;
             if (engine.rl6.master->getPart(3).getSize() < (size_t)ObjMasterClass::part3MinBytes)
                 return false;
             if (engine.rl6.multi->common.getCommon().getSize() > (size_t)subObjMltCommon::blockBytes)
                 return false;
             return true;
         });
    engine.transferRunning = false;
    // Keep the queues from growing across the run.
    juce::Array<juce::uint32> a;
    engine.takeMidiEvents(a);
    pumpMessages(5);
}

TEST(SysexFuzz, Unpacker)
{
    fuzz("unpack", envInt("TRELON_FUZZ_ITERATIONS", 20000) * 2,
         [&](const Bytes& input, int)
         {
             auto block = juce::MemoryBlock(input.data(), input.size());
             const auto out = qelclass::DATA_UN_PACK(block);
             size_t n = input.size();
             if (n > 0 && input[n - 1] == 0xF7) --n;
             const size_t expected = 7 * (n / 8) + (n % 8 >= 2 ? n % 8 - 1 : 0);
             if (out.getSize() != expected) return false;
             Bytes septets(input.begin(), input.begin() + (long)n);
             bool sevenBit = true;
             for (auto& s : septets)
             {
                 sevenBit = sevenBit && s < 0x80;
                 s &= 0x7F;
             }
             // Agrees with the independent unpacker on SysEx data bytes.
             if (sevenBit && InstrumentEmulator::unpack(septets) !=
                                 Bytes(static_cast<const juce::uint8*>(out.getData()),
                                       static_cast<const juce::uint8*>(out.getData()) + out.getSize()))
                 return false;
             // Whole groups pack back to the same septets.
             if (n % 8 == 0 && n > 0)
             {
                 const auto again = qelclass::DATA_PACK(out);
                 if (again.getSize() != n || (n > 0 && std::memcmp(again.getData(), septets.data(), n) != 0))
                     return false;
             }
             return true;
         });
}
