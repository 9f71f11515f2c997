#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <optional>

// The instrument's master object as four raw parts. The MIDI input thread stores
// them while the message thread reads them, so every access holds `lock`.
class ObjMasterClass : public juce::ChangeBroadcaster
{
public:
    static constexpr int initialBytes = 200;
    // Parts read at fixed offsets must reach them.
    static constexpr int part0MinBytes = 25;  // the 16-bit value at 23 and 24
    static constexpr int part3MinBytes = 128; // 16 channels of 8 bytes

    ObjMasterClass();
    ~ObjMasterClass() override = default;

    // Stores part 0 to 3. A part shorter than the offsets read from it is refused
    // (false, the previous bytes kept), as is any other part number.
    bool setPart(int part, const juce::MemoryBlock& data);

    // The program number of `channel` (0 to 15) from part 3; nullopt when not held.
    std::optional<int> channelProgram(int channel) const;
    // The 16-bit value at bytes 23 and 24 of part 0; nullopt when not held.
    std::optional<int> part0Word() const;

    std::atomic<int> receiveState{0};

private:
    // What only the checks use (tests/support/EngineProbe.h).
    friend struct EngineProbe;
    juce::MemoryBlock getPart(int part) const;

    static int bufferOf(int part);

    mutable juce::CriticalSection lock; // buffers (see the lock table in ARCHITECTURE.md)
    juce::MemoryBlock buffers[4];
};
