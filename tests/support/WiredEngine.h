#pragma once
// An engine wired to the instrument emulator through virtual ports, opened by name as
// at start-up.
#include "support/TempHome.h"
#include "support/VirtualMidi.h"
#include "support/InstrumentEmulator.h"
#include "core/MidiCntrState.h"

struct WiredEngine : HomeTest
{
    static inline const juce::String kIn = "R5730 MIDI Out", kOut = "R5730 MIDI In";
    using Bytes = std::vector<juce::uint8>;

    ScopedVirtualMidi midi;
    std::unique_ptr<MidiCntrState> engine;
    std::unique_ptr<InstrumentEmulator> instrument;

    WiredEngine()
    {
        midi.devices.addInput(kIn);
        midi.devices.addOutput(kOut);
        engine = std::make_unique<MidiCntrState>();
    }
    ~WiredEngine() override
    {
        instrument.reset();
        engine.reset();
    }

    void open(bool withInstrument = true)
    {
        if (withInstrument) instrument = std::make_unique<InstrumentEmulator>(midi.devices, kOut, kIn);
        engine->openPortByName(true, kIn);
        engine->openPortByName(false, kOut);
    }

    std::vector<Bytes> sentBytes()
    {
        std::vector<Bytes> r;
        for (auto& s : midi.devices.sent(kOut))
            r.push_back(s.bytes);
        return r;
    }

    // Runs the message loop until `done` holds or the time runs out.
    template <typename F> static bool waitFor(F&& done, int timeoutMs = 5000)
    {
        const auto until = juce::Time::getMillisecondCounter() + (juce::uint32)timeoutMs;
        while (!done())
        {
            if (juce::Time::getMillisecondCounter() > until) return false;
            pumpMessages(2);
        }
        return true;
    }
};

inline juce::MemoryBlock blockOf(const std::vector<juce::uint8>& b)
{
    return juce::MemoryBlock(b.data(), b.size());
}

inline std::vector<juce::uint8> bytesOf(const juce::MemoryBlock& b)
{
    const auto* p = static_cast<const juce::uint8*>(b.getData());
    return std::vector<juce::uint8>(p, p + b.getSize());
}

// The message as the receivers take it: without its F0.
inline juce::MemoryBlock withoutStart(const std::vector<juce::uint8>& b)
{
    return b.empty() ? juce::MemoryBlock() : juce::MemoryBlock(b.data() + 1, b.size() - 1);
}

inline juce::Array<unsigned char> arrayOf(const std::vector<juce::uint8>& b)
{
    return juce::Array<unsigned char>(b.data(), (int)b.size());
}
