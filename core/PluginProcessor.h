#pragma once
#include <juce_audio_processors/juce_audio_processors.h>
#include "core/MidiCntrState.h"
#include "automation/HostValues.h"
#include "automation/HostBoundReports.h"
#include "core/StateChunk.h"
#include "core/WZ_MidiClock.h"
#include "core/EditorState.h"

// The plug-in as the host sees it: the audio block, the host's parameters and state, the
// programs, and the engine it owns. Its data is private.
//
// Threads. The audio thread runs processBlock (or processBlockBypassed): it reads and writes
// the transport snapshot and clockSeen, and takes no lock it could wait for; it hands the host
// the reports the message thread left for its blocks (hostReports). The ports' sender thread
// runs the clock (runMidiClock: midiClock and clockBuffer are its own while the output is
// open; it takes clockEnabledNext, an atomic that prepareToPlay and releaseResources set;
// checks reach them between blocks through clockState and clockMessages). Host automation
// (setParameter) may arrive on any thread: it writes hostValues and hostReports' marks
// (atomics) and the engine's rows. The message thread owns the editor's size and the state it
// keeps while closed, the gestures (gestureFlags and begunRows, no lock) and the timer that
// tells the host what the plug-in changed; it calls the host only while it is the host's own
// thread (messageLoopIsHosts), else its reports wait for the host's blocks. The host
// constructs and destroys the processor and makes the state and program calls on its own
// thread, which in a Linux VST3 host is the message thread only while an editor is open:
// construction and destruction hold the message manager's lock, the state and program calls
// touch only what has a guard of its own. playingMode is an atomic any thread reads.
class TrelonAudioProcessor : public juce::AudioProcessor,
                             public juce::ChangeListener,
                             public stateCable,
                             public juce::ChangeBroadcaster,
                             private juce::Timer
{
public:
    TrelonAudioProcessor();
    ~TrelonAudioProcessor() override;

    const juce::String getName() const override { return "Velmarck VST"; }
    void prepareToPlay(double sampleRate, int samplesPerBlock) override;
    void releaseResources() override;
    void processBlock(juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlock;
    // The host's bypass: the host's end of a block only (its MIDI consumed, the reports
    // waiting for a block told); nothing goes to the instrument or comes from it.
    void processBlockBypassed(juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlockBypassed;
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return true; }
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }

    int getNumPrograms() override { return PlugBank::kNumRecords; }
    int getCurrentProgram() override;
    void setCurrentProgram(int index) override;
    const juce::String getProgramName(int index) override;
    void changeProgramName(int index, const juce::String& name) override;

    void getStateInformation(juce::MemoryBlock& dest) override;
    void getCurrentProgramStateInformation(juce::MemoryBlock& dest) override;
    void setStateInformation(const void* data, int size) override;
    void setCurrentProgramStateInformation(const void* data, int size) override;

    // The legacy parameter interface, on purpose: the rows are plain indices.
    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE("-Wdeprecated-declarations")
    using juce::AudioProcessor::getParameterName;
    using juce::AudioProcessor::getParameterText;
    int getNumParameters() override;
    const juce::String getParameterName(int index) override;
    float getParameter(int index) override;
    const juce::String getParameterText(int index) override;
    void setParameter(int index, float newValue) override;
    float getParameterDefaultValue(int index) override;
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE

    const juce::String getInputChannelName(int channelIndex) const override
    {
        return juce::String(channelIndex + 1);
    }
    const juce::String getOutputChannelName(int channelIndex) const override
    {
        return juce::String(channelIndex + 1);
    }
    bool isInputChannelStereoPair(int) const override { return true; }
    bool isOutputChannelStereoPair(int) const override { return true; }
    bool silenceInProducesSilenceOut() const override { return false; }

    // A row's value for the host (kRowValueForHost) is reported as reportToHost does; any
    // other type does nothing. Nothing calls it: the engine only keeps the processor as its
    // cable.
    void CABLE_CHANGE(int type, int index, int value, bool flag) override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

    // --- audio block and clock ---
    static int rateIndexFor(int wholeRate) noexcept;
    // Milliseconds added to MIDI sent to the instrument.
    static int latencyDelayFor(int preset, const MidiCntrState::UserDelays& userTable,
                               int rateIndex) noexcept;
    int LatencyDelay() const noexcept;
    // Clock, Song Position, continue and stop for one block from the previous block's
    // transport, into clockBuffer. The ports' sender thread runs it for every block queued
    // with the clock (midiClock and clockBuffer are its own while the output is open).
    void runMidiClock(const ClockTransport& t, double sampleRate, int numSamples);
    void takeTransportSnapshot();
    // How soon the sender must pass on a block's host events when none of them goes to the
    // instrument: the editor shows them within about a frame.
    static constexpr int kHostMidiForEditorWithinMs = 20;

    // --- arrangement files ---
    static constexpr int kBankChunkSize =
        StateChunk::kBankHead + PlugBank::kNumRecords * PlugBank::kRecordSize;
    static constexpr int kPresetChunkSize = StateChunk::kPresetHead + PlugBank::kRecordSize;
    // The largest arrangement bank file read at start-up: a bank with room for what may follow it.
    static constexpr juce::int64 kMaxBankFileBytes = 1024 * 1024;
    // A whole PresetChunk of this plug-in: its marker and a whole record.
    static bool isWholePresetChunk(const void* data, size_t size) noexcept
    {
        return data != nullptr && size >= (size_t)kPresetChunkSize &&
               std::memcmp(data, StateChunk::kPresetMarker, (size_t)StateChunk::kPresetMarkerSize) == 0;
    }
    // The bank alone, as the bank files hold it; the host's state adds the live state.
    void appendBankChunk(juce::MemoryBlock& dest);
    // The current program and the live arrangement, after the bank in the host's state.
    void appendLiveState(juce::MemoryBlock& dest);
    // Restores the current program and the live arrangement from what appendLiveState
    // wrote; false, with nothing changed, unless the whole of it is sound.
    bool restoreLiveState(const char* data, int size);
    // Restores the bank from a BankChunk; false when the chunk is refused and nothing changed.
    bool restoreBankChunk(const void* data, int size);
    // Restores and applies the live arrangement from a PresetChunk; false when refused.
    bool restorePresetChunk(const void* data, int size);
    // Unpacks an arrangement record (over the saved row values, when given) and applies
    // it to the instrument, as final: what waited from before is dropped, and the timer
    // tells the host every row it does not hold so.
    void applyLiveArrangement(const juce::MemoryBlock& record, const juce::Array<int>* savedRows);
    // Start-up: the saved bank file, else the default bank.
    void loadArrangementBankFile();
    // Shutdown: the current arrangement and the bank into the data folder.
    void writeArrangementFiles();

    // --- host parameters ---
    void Start_Gesture(int row);
    // Ends the row's gesture when one is open; the next change begins a new one.
    void End_Gesture(int row);
    void APPLY_PATCH();
    // A value chosen in the editor: reported to the host, whose setParameter sends it. The
    // four flags belong to the call's form and carry nothing.
    void PARAM_CHANGE(int row, int value, bool spareFlag1 = false, bool spareFlag2 = false,
                      bool spareFlag3 = false, bool spareFlag4 = false);
    void Vlm_Change_Mode(int mode);
    // The host's 0..1 value of a row holding `value`; always within 0..1.
    float normalisedValue(int row, int value) const;
    // The editor renamed or rewrote programs: the host reads their names again (held until
    // the message loop is the host's own thread).
    void tellHostProgramsChanged();
    // Message thread: every row whose value differs from the one the host last set or
    // was told is reported as stored (nothing goes to the instrument), except a row whose
    // report the change queue holds or is about to (the drain tells it) or that waits for a
    // block (the block carries it).
    void tellHostTrueValues();
    // How often the message thread loads the programs the host chose and tells the host
    // what the plug-in changed itself.
    static constexpr int kHostValuesMs = 20;
    // 1 program mode, 2 multi mode (any thread).
    int getPlayingMode() const noexcept { return playingMode.load(); }

    // What the editor keeps while it is closed (message thread).
    EditorState& editorState() noexcept { return editorKept; }
    // The editor's size, kept for the next one (message thread).
    juce::Point<int> editorSize() const noexcept { return {editorWidth, editorHeight}; }
    void keepEditorSize(int width, int height) noexcept;

    MidiCntrState& engine() noexcept { return midiState; }

private:
    // What only the checks use (tests/support/EngineProbe.h).
    friend struct EngineProbe;
    // The clock run from the snapshot taken and the engine's rate.
    void runMidiClock(int numSamples);
    // Sets the mode the editor reads and nothing else; Vlm_Change_Mode also tells the
    // instrument and the host.
    void setPlayingMode(int mode) noexcept { playingMode = mode; }
    // The rows whose gesture is open, in the order they began (message thread).
    juce::Array<int> openGestures() const;
    // The clock's state and what its last run gave: the sender thread's while the output is
    // open; checks set and read them between blocks.
    WZ_MidiClock& clockState() noexcept { return midiClock; }
    juce::MidiBuffer& clockMessages() noexcept { return clockBuffer; }
    // The transport the next clock run starts from (the audio thread's, between blocks).
    juce::AudioPlayHead::CurrentPositionInfo& transportSnapshot() noexcept { return transport; }

    // What the host holds of each row (any thread writes; see HostValues).
    HostValues hostValues{AutoParamTable::kNumRows};
    // Reports waiting for the host's blocks (the message thread adds, a block takes).
    HostBoundReports hostReports{AutoParamTable::kNumRows};
    // The program names the host must read again, once the message loop is its own thread.
    std::atomic<bool> programsUntold{false};
    // Checks only: 1 or 0 answers messageLoopIsHosts in place of the thread (-1).
    std::atomic<int> loopIsHostsForChecks{-1};
    // Above 0 while the host's own call applies values (a program, a state): the timer,
    // which may run on another thread than the host's call, waits its turn.
    std::atomic<int> hostApplying{0};
    struct HostApplying
    {
        explicit HostApplying(std::atomic<int>& c) : count(c) { ++count; }
        ~HostApplying() { --count; }
        std::atomic<int>& count;
    };
    std::atomic<int> playingMode{1}; // 1 program mode, 2 multi mode
    // What the editor keeps while it is closed (message thread).
    EditorState editorKept;

    // What every block reads and writes, side by side: a block finds them in a few lines.
    // transport snapshot between blocks
    alignas(64) juce::AudioPlayHead::CurrentPositionInfo transport;
    // The audio thread's note of the block before, for the clock: whether it ran, was
    // stopped and where. A stopped transport that has not moved since gives the clock
    // nothing to do, so such blocks are not queued for it.
    struct ClockSeen
    {
        bool ran = false, stopped = false;
        double position = 0.0;
    } clockSeen;
    WZ_MidiClock midiClock;
    juce::MidiBuffer clockBuffer;
    // The clock's enabled flag as prepare and release set it, taken by the next clock run
    // (-1: nothing new).
    std::atomic<int> clockEnabledNext{-1};
    int editorWidth = EditorState::kDefaultWidth, editorHeight = EditorState::kDefaultHeight;
    MidiCntrState midiState;
    int parameterCount = 0;
    // The open gestures (message thread only, no lock: see the lock table in ARCHITECTURE.md).
    std::vector<bool> gestureFlags;
    juce::Array<int> begunRows;

    static BusesProperties buses();
    void timerCallback() override;
    // How a report reaches the host's setParameter and its guard against replays.
    enum class HostReport
    {
        told,    // the timer: the table holds it; the restore guard holds a little longer
        stored,  // a change already in the table (from the instrument, a load)
        applied, // a change the host's setParameter takes first (and sends), as the host's own set
    };
    // Whether the row reads as `value` to the host (a value outside the row's range reads as
    // the range's end).
    bool rowReadsAs(int row, int value) const noexcept;
    // Any thread, at the end of a host's set that was not a replay: the host holds `value`;
    // when the plug-in took it, the row's reports waiting for a block are superseded.
    void hostHolds(int row, int value, bool own) noexcept;
    // Tells the host the row holds `value`: at once in the row's gesture while the message
    // loop is the host's own thread, else in the host's next block (no gesture).
    void reportToHost(int row, int value, HostReport how);
    // Message thread: whether JUCE's message loop runs on a thread the host owns, which the
    // plug-in may call the host from.
    bool messageLoopIsHosts() const noexcept;
    // A report the host takes now (message thread, the host's) or in a block (audio thread).
    void tellNow(const HostBoundReports::Report& report);
    void tellInBlock(const HostBoundReports::Report& report);
    // The host holds what it was told: the restore guard's hold begins with a timer's tell
    // and ends with any other report.
    void noteTold(const HostBoundReports::Report& report) noexcept;
    // Message thread, the host's: reports still waiting for a block are told first, in order.
    // False while the audio thread takes them.
    bool tellWaitingReports();
    // Message thread, the host's: the host reads the program names again if a change waits.
    void tellUntoldPrograms();
    // The arrangement's playing mode and multi (the first steps of APPLY_PATCH).
    void applyPlayingMode();
    // A saved live arrangement whose rows are in the table (`before`: the rows until then):
    // each channel's program loaded, the saved rows put back on top, the instrument sent
    // the programs (with the option on) and then the rows set on top of them.
    void restoreArrangement(const juce::Array<int>& saved, const juce::Array<int>& before);
    void resetTransport();
    // Audio thread: the input audio passes, outputs with no input are cleared.
    void passAudio(juce::AudioBuffer<float>& audio) noexcept;
    // Audio thread, the end of every block, bypassed or not: the block counted for the
    // restore guard, then the reports waiting for a block handed to the host.
    void endHostBlock();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TrelonAudioProcessor)
};
