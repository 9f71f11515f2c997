#pragma once
// Seeded mutation runs over a committed corpus in tests/fuzz_corpus/<target>. Every
// corpus file runs as it is first, then a bounded number of mutants.
// TRELON_FUZZ_ITERATIONS and TRELON_FUZZ_SEED change the run; with TRELON_FUZZ_TRACE set,
// each input is written to fuzz-last-input.bin before it runs, so an input that crashes
// can be added to the corpus. An input that breaks a property is written to
// fuzz-failures/ and should be added to the corpus as a "regress-" file.
#include "support/Bytes.h"
#include <gtest/gtest.h>
#include <juce_core/juce_core.h>
#include <cstdlib>
#include <vector>

namespace mutation
{

inline std::vector<Bytes> loadCorpus(const juce::File& folder)
{
    std::vector<Bytes> corpus;
    auto files = folder.findChildFiles(juce::File::findFiles, false);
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

inline int envInt(const char* name, int fallback)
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

inline void trace(const Bytes& b)
{
    static const bool on = std::getenv("TRELON_FUZZ_TRACE") != nullptr;
    if (on)
        juce::File::getCurrentWorkingDirectory()
            .getChildFile("fuzz-last-input.bin")
            .replaceWithData(b.data(), b.size());
}

inline juce::String keepFailure(const char* target, int iteration, const Bytes& b)
{
    auto folder = juce::File::getCurrentWorkingDirectory().getChildFile("fuzz-failures");
    folder.createDirectory();
    auto file = folder.getChildFile(juce::String(target) + "-" + juce::String(iteration) + ".bin");
    file.replaceWithData(b.data(), b.size());
    return file.getFullPathName();
}

// Runs every corpus input, then the mutants, through `run`; `run` answers false when a
// property fails.
template <typename Run>
void fuzzFolder(const juce::File& folder, const char* target, int iterations, Run&& run)
{
    const auto corpus = loadCorpus(folder);
    ASSERT_FALSE(corpus.empty()) << folder.getFullPathName();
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
} // namespace mutation

// Runs the check (a callable taking the input bytes and the iteration, false when a
// property fails) over tests/fuzz_corpus/<target> beside the test file that says it.
#define MUTATION_RUN(target, iterations, ...)                                                                \
    mutation::fuzzFolder(juce::File(__FILE__).getSiblingFile("fuzz_corpus").getChildFile(target), target,    \
                         iterations, __VA_ARGS__)
