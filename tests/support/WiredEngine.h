#pragma once
// An engine wired to the instrument emulator through virtual ports, opened by name as
// at start-up.
#include "support/Bytes.h"
#include "support/TempHome.h"
#include "support/VirtualMidi.h"
#include "support/InstrumentEmulator.h"
#include "core/MidiCntrState.h"

// What the engine has sent to `output`, up to a pitch bend on channel 16 it sends now: the
// marker arrives last, so nothing sent before it can still be on its way.
inline std::vector<Bytes> sentUpToMarker(MidiCntrState& engine, VirtualMidiDevices& devices,
                                         const juce::String& output)
{
    static const Bytes marker{0xEF, 0x01, 0x00};
    engine.Send_PchBn_Message(16, 1, false);
    std::vector<Bytes> s;
    EXPECT_TRUE(waitFor(
        [&]
        {
            s.clear();
            for (auto& m : devices.sent(output))
                s.push_back(m.bytes);
            return !s.empty() && s.back() == marker;
        }))
        << "the end marker reached the instrument";
    if (!s.empty() && s.back() == marker) s.pop_back();
    return s;
}

struct WiredEngine : HomeTest
{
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

    // Until what the engine sent has reached the instrument and all that follows has run.
    void settle() { EXPECT_TRUE(settleWire(midi.devices, kOut, instrument.get())); }

    std::vector<Bytes> sentBytes()
    {
        std::vector<Bytes> r;
        for (auto& s : midi.devices.sent(kOut))
            r.push_back(s.bytes);
        return r;
    }

    // What `action` sent to the instrument, in order.
    std::vector<Bytes> sentBy(const std::function<void()>& action)
    {
        midi.devices.clearSent(kOut);
        action();
        return sentUpToMarker(*engine, midi.devices, kOut);
    }
};

// A note-on and a note-off as they leave for the instrument (channel 1 to 16).
inline std::vector<juce::uint8> noteOnBytes(int channel, int note, int velocity)
{
    return {(juce::uint8)(0x90 + channel - 1), (juce::uint8)note, (juce::uint8)velocity};
}
inline std::vector<juce::uint8> noteOffBytes(int channel, int note)
{
    return {(juce::uint8)(0x80 + channel - 1), (juce::uint8)note, 0};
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
