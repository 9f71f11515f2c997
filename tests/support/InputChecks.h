#pragma once
// What each outside input must give, one check for each kind of input. The suite replays
// tests/fuzz_corpus/<kind> through them (with seeded mutants, MutationRun.h), and the
// coverage-guided fuzz targets (tests/fuzz/) run them on what libFuzzer makes.
//
// A check is made once, on a processor under a temporary HOME, and resets cheaply between
// inputs. run() takes one input as the outside world hands it over (a file's bytes, a
// host's chunk, the instrument's MIDI bytes) and answers what went wrong, empty when
// nothing did. Where a format is both read and written, what is written reads back the same.
#include <juce_core/juce_core.h>
#include <memory>
#include <string>
#include <vector>

class TrelonAudioProcessor;

namespace InputChecks
{
class Check
{
public:
    virtual ~Check() = default;
    virtual std::string run(const juce::uint8* data, size_t size) = 0;
};

// The kinds, each by the name of its corpus folder and fuzz target:
//   settings   the settings file                 ports      the ports file
//   bankimage  the program, setup and FX chain bank images (data files)
//   bankfile   the arrangement bank file          library    the arrangement library file
//   hoststate  the host's state and program chunks (live state included)
//   fxb, fxp   the bank and program files         midiin     the instrument's MIDI input
std::vector<std::string> kinds();
// The check of `kind` on `processor`; nothing for an unknown kind.
std::unique_ptr<Check> make(const std::string& kind, TrelonAudioProcessor& processor);
} // namespace InputChecks
