#pragma once
#include <juce_audio_devices/juce_audio_devices.h>
#include <atomic>
#include <array>
#include <functional>
#include "core/EngineListeners.h"
#include "core/MIDI_scan.h"
#include "core/WZ_MidiClock.h"

// One system MIDI device; destroying the entry closes what it holds (output first).
class MidiDeviceListEntry : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<MidiDeviceListEntry>;

    explicit MidiDeviceListEntry(juce::MidiDeviceInfo info) : deviceInfo(std::move(info)) {}
    ~MidiDeviceListEntry() override
    {
        outDevice.reset();
        inDevice.reset();
    }

    juce::MidiDeviceInfo deviceInfo;
    std::unique_ptr<MidiInPort> inDevice;
    std::unique_ptr<MidiOutPort> outDevice;
};

// The port manager: the system's MIDI devices, the open input and output, and every road to
// the output (direct sends, program selects with their coalescing window, the audio thread's
// timed ring and its sender thread).
//
// Threads. The message thread scans, opens, closes and chooses devices; the device lists,
// their names and the open indices are guarded by deviceLock, so any thread may read them
// through the operations below. Sends may come from any thread but the audio thread: they
// reach the output through withOutput (atomics), which a closing thread waits out. The audio
// thread only stamps, queues and flushes blocks (lock-free). Program selects are guarded by
// selectLock; the sender thread closes their window. The input device's callback runs on the
// input thread and touches nothing here.
class MIDI_PORTS_Control
{
public:
    MIDI_PORTS_Control();
    ~MIDI_PORTS_Control();

    // A fresh scan of the system's device names (message thread).
    void Make_Input_Devices();
    void Make_Output_Devices();
    // The entries follow the system's list; an entry still there keeps its open device.
    void updateDeviceList(bool isInput);
    void closeDevice(bool isInput, int index);
    // Closes whatever is open in that direction.
    void closeOpenDevice(bool isInput);

    // Opening lives here; the engine's open_Device calls it with itself as the callback.
    void openDevice(bool isInput, int index, juce::MidiInputCallback* callback);

    // Opens the device called `name` (exactly, case and all; of several of that name, the
    // one after `occurrence` others) through `opener`. The entry list is brought up to date
    // and the name looked up in it, the very list the open takes its index in: a device
    // plugged in or out meanwhile never puts another in its place. True when it is open;
    // nothing opens when no entry has the name. It closes nothing itself (an entry whose
    // device has gone goes with its device). Message thread.
    bool openByName(bool isInput, const juce::String& name, int occurrence, MIDI_OUTListener& opener);

    // The user's choice of entry `position` of a port list shown earlier (`offered`, "no
    // port" first): whatever was open in that direction closes first, the output as well as
    // the input, then the device of the name shown there opens (openByName; the n-th of
    // several of one name stays the n-th). True when it is open. Message thread.
    bool choosePort(bool isInput, const juce::StringArray& offered, int position, MIDI_OUTListener& opener);

    // --- what the device lists hold (any thread) ---
    // The names of the last scan.
    juce::StringArray scannedNames(bool isInput) const;
    // The position of the open device in the last scan; -1 when none is open or it has gone.
    int openPositionInScan(bool isInput) const;

    void SEND_MIDI(const juce::MidiBuffer& buffer);
    void Send_BUFFER_AFTER(const juce::MidiBuffer& buffer, int delayMs, double sampleRate);
    void Send_SYSEX(juce::MemoryBlock message);
    void SEND_VLM_SYSEX(const juce::MemoryBlock& body);
    void send_Program_Change(unsigned char channel, unsigned char bank, unsigned char program);

    // Hands the whole buffer to the open output now: each event leaves at
    // startMs + 1000 * samplePosition / sampleRate on the high-resolution millisecond clock.
    // Not for the audio thread (the device may allocate and lock).
    void sendTimed(const juce::MidiBuffer& buffer, double startMs, double sampleRate);

    // The audio thread's road out (one producer: the audio thread). A block goes whole, as
    // one record, into a lock-free ring with what its times come from: the transport the
    // clock runs from and the host's events. The sender thread runs the clock source for
    // it, works out each event's time and hands the instrument's events to the device in
    // one call per batch, and passes the host's events to the host-MIDI sink (the editor's
    // words). A full ring drops the block and counts its events; nothing is ever sent from
    // the caller's thread.
    //   clock: what the clock source gives leaves at the block's time + delayMs + its
    //   sample position's time.
    //   host with thru: the same, never before an event forwarded earlier (a note-off never
    //   overtakes its note-on), and controllers other than 0, 1 and 32 are held back.
    struct AudioBlock
    {
        double nowMs = 0.0, sampleRate = 0.0; // nowMs: the high-resolution clock's ms
        juce::uint64 count = 0;               // or, when not 0, the cycle counter (CycleClock)
        int delayMs = 0, numSamples = 0;
        bool clock = false;                     // the clock runs for this block
        bool clockOn = false;                   // the clock option as the block found it
        ClockTransport transport;               // what the clock runs from
        const juce::MidiBuffer* host = nullptr; // to the sink; null or empty: none
        bool thru = false;                      // the host's events go to the instrument too
    };
    // Sender thread: the clock's messages for one block (the transport, the rate, the
    // block's length and the clock option), null when none leaves. What it returns stays
    // whole until its next call. Set before blocks run, cleared before what it touches
    // goes away; returns once no call of the old one is running.
    using ClockSource = std::function<const juce::MidiBuffer*(const ClockTransport&, double, int, bool)>;
    void setClockSource(ClockSource source);
    // Sets the block's time (nowMs or count), the cheapest way there is.
    void stampAudioBlock(AudioBlock& block) const noexcept;
    // False when nothing was queued (nothing to queue, or dropped).
    bool queueAudioBlock(const AudioBlock& block) noexcept;
    // After a block was queued, its earliest event due dueAfterMs after the block's time:
    // wakes the sender only when it would not come by itself in time for it.
    void flushAudioBlock(const AudioBlock& block, double dueAfterMs) noexcept;
    // Sender thread: where each block's host events go. Set it before blocks run, clear it
    // before what it touches goes away; returns once no call of the old one is running.
    void setHostMidiSink(std::function<void(const juce::MidiBuffer&)> sink);
    // True when thru keeps the message from the instrument.
    static bool heldBackFromThru(const juce::uint8* data, int size) noexcept;
    // Wakes the sender thread, lock-free: no lock, one atomic step, and a system wake only
    // while the sender sleeps. Any thread, the audio thread too.
    void flushTimed() noexcept;
    // Bytes the audio ring holds; each block takes its events (their bytes plus
    // kTimedEventOverhead each) and a small head.
    static constexpr int kTimedRingBytes = 1 << 17;
    static constexpr int kTimedEventOverhead = (int)(sizeof(juce::int32) + sizeof(juce::uint16));

    // Work the sender thread does each time it wakes, before handing over timed events
    // (the engine's queued automation sends). Set it before sends start, clear it before
    // what it touches goes away; returns once no call of the old one is running.
    void setSenderWork(std::function<void()> work);

    bool isOutputOpen() const noexcept { return outputOpen.load(); }
    bool isInputOpen() const noexcept { return inputOpen.load(); }
    // The device id the instrument's SysEx carries.
    juce::uint8 sysexDeviceId() const noexcept { return deviceId; }
    // True while a program select waits for the coalescing window to close, until the selects
    // it held are at the output.
    bool isCoalescing() const noexcept { return windowEndsMs.load() > 0.0; }
    // Ends the coalescing window now, as its expiry does.
    void flushProgramSelects();
    // How long a select inside the window holds it open.
    static constexpr double kSelectWindowMs = 100.0;
    // While MIDI flows the sender also looks at its queue this often by itself.
    static constexpr double kSenderPollMs = 8.0;

private:
    // What only the checks read (tests/support/EngineProbe.h).
    friend struct EngineProbe;
    bool senderSleepsUntilWoken() const noexcept;
    // Times the sender's wait ended on a post rather than on its own time.
    juce::int64 senderWakesByPost() const noexcept;
    // Waits until every block queued before the call has been handed over (its events
    // given to the device and the sink); false on timeout. Not for the audio thread.
    bool waitForAudioBlocks(int timeoutMs);
    // Events queueAudioBlock had to drop since construction.
    juce::int64 droppedTimedEvents() const noexcept;

    // deviceLock: the entries, the scanned names and the open indices (see the lock table in
    // ARCHITECTURE.md).
    mutable juce::CriticalSection deviceLock;
    int openOutputIndex = -1;
    int openInputIndex = -1;
    juce::ReferenceCountedArray<MidiDeviceListEntry> inputEntries, outputEntries;
    juce::StringArray inputNames, outputNames;
    std::atomic<bool> inputOpen{false}, outputOpen{false};
    const juce::uint8 deviceId = 0;

    void sendSelect(unsigned char channel);
    // Sender thread: ends the window when its time has come; the time left otherwise.
    double closeWindowIfDue(double nowMs);

    // Runs fn with the open output; a closing thread waits until no sender is inside,
    // so a send sees the old or the new output, never a released one.
    template <typename Fn> void withOutput(Fn&& fn)
    {
        sendersInside.fetch_add(1);
        if (auto* out = currentOutput.load(); out != nullptr && outputOpen.load()) fn(*out);
        sendersInside.fetch_sub(1);
    }
    void detachOutput(MidiOutPort* dying);

    std::atomic<MidiOutPort*> currentOutput{nullptr};
    // Senders inside withOutput, a count used as a lock: a closing thread waits it out (see
    // the lock table in ARCHITECTURE.md).
    std::atomic<int> sendersInside{0};

    // Program selects: a select sent at once marks its channel; a further select while
    // marked opens the window, and every select inside it restarts it, so it closes
    // kSelectWindowMs after the last one. Only channels selected while the window is
    // open are sent again when it closes. The sender thread keeps the time.
    juce::MemoryBlock selectBank{16, true}, selectProgram{16, true}, selectMark{16, true};
    std::array<bool, 16> inWindow{};
    // The select blocks, inWindow and windowEndsMs writes (see the lock table in ARCHITECTURE.md).
    juce::CriticalSection selectLock;
    std::atomic<double> windowEndsMs{0.0}; // high-resolution ms; 0 while no window is open

    class TimedSender;
    std::unique_ptr<TimedSender> timedSender;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MIDI_PORTS_Control)
};
