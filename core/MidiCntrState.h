#pragma once
#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_gui_basics/juce_gui_basics.h>
#include <atomic>
#include <array>

#include "core/EngineOptions.h"
#include "core/AutoParChangeQueue.h"
#include "core/EditorEvent.h"
#include "core/EngineListeners.h"
#include "core/ParameterAccess.h"
#include "core/PlugBank.h"
#include "core/SettingsPositions.h"
#include "automation/AutoParamTable.h"
#include "objects/RL6Class.h"

class DataFiles;
class HandlerComp;
class MIDI_PORTS_Control;
class EditorWordQueues;
class FileReport;
class HostBoundMidi;
class IniSettings;
class ParamSendSchedule;
class VpControllerLists;

// The MIDI engine: everything that outlives the editor. Its data is private; the parts
// that carry their own guard and that product code reads are reached through accessors
// (object model, arrangement bank, host rows, port manager, options, DataFiles,
// VpControllerLists, each with its thread rule in its header), the rest through
// operations: the small owners EditorWordQueues, HostBoundMidi, ParamSendSchedule,
// IniSettings and the change queue only through the operations that use them.
//
// Threads. The MIDI input thread calls handleIncomingMidiMessage and what it leads to
// (MIDIExclRec, cc_MESSAGE, PARAM_A_CHANGE, the object model's receivers). Host automation
// (setParameter) may arrive on any thread: it stores the row (atomic), notes a program it
// chose (hostChosenPrograms, atomics; loaded on the message thread) and queues the send
// in the ParamSendSchedule; the ports' sender thread runs Send_PARAM for it and queues the
// editor word; it also turns the host's MIDI of each audio block into editor words
// (EditorWordQueues::wordsFromHostMidi). The audio thread takes no lock it could wait for:
// takeHostBound only tries the HostBoundMidi's lock when something came, its events go to
// the ports' lock-free ring, the sample rate, the options, the flags and the latency pair
// are atomics. The message thread owns start-up, ports and port names, settings and their
// files, the keyboard channel, the input gate's timer, the value menus' items and the editor's
// side: takeEvents, takeMidiEvents, takeAutoParChanges and the poll that tells the
// listeners of the host's MIDI words.
//
// Guards, each named beside what it covers: paramLock (the input side's automation
// reads-then-writes, combinedProgram), programLock (programPerChannel),
// instrumentNameLock, the change queue's own lock and each owner's lock inside it. Their
// order and threads: see the lock table in ARCHITECTURE.md. No lock is held while the host
// is told of a change.
class MidiCntrState : public juce::MidiInputCallback,
                      private juce::Timer,
                      public MIDI_OUTListener,
                      public ParameterAccess
{
public:
    MidiCntrState();
    ~MidiCntrState() override;

    // --- MIDI input (input thread) ---
    void handleIncomingMidiMessage(juce::MidiInput* source, const juce::MidiMessage& message) override;
    void handlePartialSysexMessage(juce::MidiInput* source, const juce::uint8* data, int numBytes,
                                   double timestamp) override;
    void process_MIDI_NOTES(const juce::MidiMessage& message);
    void process_MIDI_PITCHBEND(const juce::MidiMessage& message);
    // Longest SysEx message collected from the instrument; a longer one is dropped whole.
    static constexpr int kMaxSysexBytes = 1 << 20;

    // --- ports ---
    // The port manager (its own locks); null before start-up opens it and after shutdown.
    MIDI_PORTS_Control* ports() const noexcept { return portManager.get(); }
    // A short list is filled with kNoPortName up to the position first.
    void setPortName(int position, const juce::String& name);
    // The name the ports file keeps for no port.
    static inline const juce::String kNoPortName{"NONE"};
    // Stops the open input: nothing arrives after this returns.
    void stopInput();
    // Reopens a port by its saved name, as start-up does: the first device of exactly that
    // name (MIDI_PORTS_Control::openByName); the input open before closes first (message
    // thread).
    void openPortByName(bool isInput, const juce::String& savedName);
    // A shorter saved name is never looked up.
    static constexpr int kShortestSavedPortName = 3;
    // Opens a device of the port manager's current list by index, this engine as the
    // input's callback.
    void open_Device(bool isInput, int deviceIndex) override;
    void MidiOutMessageSend(juce::String) override {}

    // --- start-up ---
    void InitializeMe();
    // The host application's code, found once by name; 0 for none known.
    static int getHostType();
    static constexpr int kHostLogic = 6;
    // True when the host application is Logic (its latency choices differ).
    bool isHostLogic() const noexcept { return hostIsLogic; }
    static int hostTypeFor(const juce::String& fullPath, const juce::String& fileName);

    // --- input gate (message thread) ---
    // While the gate is set, every incoming message is dropped.
    void openInputGate(int milliseconds);

    // --- options and flags ---
    // The MIDI set-up options (atomic flags, any thread).
    EngineOptions& options() noexcept { return midiOptions; }
    const EngineOptions& options() const noexcept { return midiOptions; }
    // The channel (1 to 16) of the keyboards and the editor's wheels (message thread).
    int keyboardChannel() const noexcept { return keyboardChannelNumber; }
    void setKeyboardChannel(int channel) noexcept { keyboardChannelNumber = juce::jlimit(1, 16, channel); }
    // The host's current program, 0 to 63 (any thread).
    int currentProgramNumber() const noexcept { return currentProgram.load(); }
    void setCurrentProgramNumber(int program) noexcept { currentProgram.store(program); }

    // --- parameter-bound controls (message thread) ---
    juce::String parameterValueText(int displayId, int value) override;
    ValueMenu parameterValueMenu(int displayId, int minimum, int maximum) override;
    // The value menu of an automation row: its display id between its minimum and maximum;
    // a row outside the table reads as display id 0 between 0 and 0. The caller shows it
    // without a modal loop, and a dismissed menu is told by the list's own answer, so every
    // value of the row, negative ones too, can be chosen.
    ValueMenu ParameterMenus(int row);
    void editInstrumentParameter(juce::uint8 cacheSelector, juce::uint8 kind, juce::uint8 channel,
                                 juce::uint8 element, juce::uint8 a, juce::uint8 b, juce::uint8 c,
                                 int value) override;

    // --- editor queues and their listeners (EditorWordQueues) ---
    void addStateListener(stateListener* listener);
    void removeStateListener(stateListener* listener);
    // The processor registers itself once at construction and goes before the engine does;
    // the engine never calls a cable.
    void addStateCable(stateCable* cable);
    void removeStateCable(stateCable* cable);
    static juce::uint32 makeMidiEventWord(int kind, int channel, int first, int second) noexcept
    {
        return ::makeMidiEventWord(kind, channel, first, second);
    }
    // The third number belongs to the call's form only.
    void Update_GUI_64_as(int row, int value, int third);
    void Internal_Update_MIDI_controls(juce::uint8 kind, juce::uint8 channel, juce::uint8 first, int second);
    void Internal_ControlChange(int channel, int controller, int value);
    // Appends a word to an editor queue and tells the listeners (any thread).
    void queueMidiEvent(juce::uint32 word);
    void queueEvent(juce::uint64 word);
    // Message thread (the editor): copies both queues, oldest first, and empties them.
    void takeMidiEvents(juce::Array<juce::uint32>& out);
    void takeEvents(juce::Array<juce::uint64>& out);

    // --- host automation's sends (any thread in, the sender thread out) ---
    // Queues Send_PARAM for the row at the time it would leave now; false, and counted,
    // when the ring is full.
    bool queueParamSend(int row, int value, int delayMs, double sampleRate) noexcept;

    // --- host-bound MIDI (HostBoundMidi) ---
    void SendH_Message(const juce::MidiMessage& message);
    void SendH_ContCntr(juce::uint8 channel, juce::uint8 value, juce::uint8 third);
    void SendH_PitchBend(juce::uint8 channel, int value);
    // Audio thread: moves the host-bound events into the block (HostBoundMidi::take).
    void takeHostBound(juce::MidiBuffer& out, int numSamples) noexcept;
    // Audio thread, a bypassed block: the host-bound events are dropped (HostBoundMidi::drop).
    void dropHostBound() noexcept;
    // Empties the host-bound MIDI (the prepare and release calls).
    void clearHostBound();

    // --- direct MIDI output ---
    void Send_CC_Message(int channel, int value, bool toHost, bool unused = false, int unused2 = 0);
    void Send_PchBn_Message(int channel, int value, bool toHost, bool unused = false);
    void Send_NoteOn_Message(int channel, int note, int velocity, bool unused = false, bool unused2 = false);
    void Send_NoteOff_Message(int channel, int note, bool unused = false, bool unused2 = false);

    // --- latency (start-up and the set-up panel set it; any thread reads it) ---
    // The latency preset (400 the user's table, 401 to 403 the fixed ones, else none) and
    // the user's seven delays, in atomics: a block or send that reads them while they change
    // takes the old or the new value of each.
    struct UserDelays
    {
        std::array<int, SettingsAt::kUserDelayEntries> ms{};
        int count = 0;
    };
    int latencyPreset() const noexcept { return latencyPresetNow.load(); }
    void setLatencyPreset(int preset) noexcept { latencyPresetNow.store(preset); }
    // The table without allocating (any thread).
    UserDelays userDelays() const noexcept;
    // The table as the set-up panel edits it (message thread).
    juce::Array<int> userDelayTable() const;
    // Entries beyond the seventh are dropped.
    void setUserDelayTable(const juce::Array<int>& delays) noexcept;
    // The user's latency choice (message thread): the next block and send use it, and the
    // settings file keeps it (the table always; the preset under Logic, the only host that
    // reads it back).
    void keepLatency(int preset, const juce::Array<int>& delays);

    // --- the host's sample rate (set by the processor on any thread, read anywhere) ---
    // The whole rate in Hz and its row in the latency tables, stored together.
    void setSampleRate(double wholeRate, int rateIndex) noexcept
    {
        rateIndexNow.store(rateIndex);
        sampleRateNow.store(wholeRate);
    }
    double currentSampleRate() const noexcept { return sampleRateNow.load(); }
    int currentRateIndex() const noexcept { return rateIndexNow.load(); }

    // --- settings (IniSettings), ports and data files (DataFiles) ---
    // Mode 0 loads the settings file (writing the defaults when it is missing), mode 1 saves.
    void ReadWriteIni(int mode);
    void INI_Defaults();
    static juce::String ArrayToString(juce::StringArray values);
    // A short list is filled with "0" up to the position first.
    void setSetting(SettingsPosition position, const juce::String& value);
    bool writeIni();
    // Mode 0 reads the ports file (writing it first when it is missing), mode 1 writes it.
    void ReadWritePorts(int mode);
    bool SavePortStrings();
    // Replaces the file whole; false when it could not be written, and the old file then stays.
    static bool SaveFiles(const juce::File& file, const juce::MemoryBlock& data);
    // Every write of the plug-in's files, and its reports of files it could not use.
    DataFiles& dataFiles() noexcept { return *files; }
    // Where failed writes are reported (its own lock; any thread).
    FileReport& fileReport() noexcept;
    // The largest valid ports file; a larger one is not read.
    static constexpr juce::int64 kMaxPortsFileBytes = 16 * 1024;

    // --- automation ---
    // The 2314 host rows (atomic cells; any thread).
    AutoParamTable& autoParams() noexcept { return paramTable; }
    const AutoParamTable& autoParams() const noexcept { return paramTable; }
    // Tells the processor, on the message thread, that changes wait for the host.
    HandlerComp& handler() noexcept { return *broadcaster; }
    void SetAutoParam();
    // A row's name for the panels: the host's name without the channel.
    juce::String GetCapDescription(int row) const;
    // The controller rows of channel 1 that the performance panel binds: nine
    // sliders, nine knobs, nine switches; add 128 per channel index.
    const std::array<int, 27>& KontrolCcRows() const noexcept { return kontrolCcRows; }
    void setAutoParChange(int row, int value, bool flag = false);
    void SetVSTPROG(int program, int channel);
    // SetVSTPROG even when the channel has the program already: its rows become the
    // program's again (a restored arrangement, whose programs go to the instrument anew).
    void reloadProgram(int program, int channel);
    void cc_MESSAGE(int channel, int controller, int value);
    void process_MIDI_PROGRAM(const juce::MidiMessage& message);
    // Applies a row value that comes from the instrument or an arrangement. The three
    // further flags belong to the call's form and carry nothing.
    void PARAM_A_CHANGE(int row, int value, bool tellEditor, bool spareFlag1 = false, bool spareFlag2 = false,
                        bool spareFlag3 = false);
    // Sends a row the editor changed and tells the editor, in step with the input side's
    // automation writes (paramLock).
    void sendEditedRow(int row, int value, int delayMs);
    // The program loaded on a channel (0 to 15) by SetVSTPROG; -1 before the first load.
    int programOfChannel(int channel) const;
    // The host set a channel's bank or number row (any thread, no lock, no allocation):
    // the program both rows name loads on the message thread (loadProgramsChosenByHost).
    void programChosenByHost(int channel) noexcept;
    // A restore is final: choices and marks from before it are dropped.
    void forgetProgramsChosenByHost() noexcept;
    // A row the host stores (any thread, no lock), before it is stored: while its channel
    // waits for a program chosen before it, the load leaves the row as the host set it.
    void hostStoredRow(int row, int value) noexcept;
    // Message thread: loads the program that each chosen channel's bank and number rows
    // name, unless it plays already, keeping the rows the host set since, and sends it
    // (delayMs as Send_PARAM takes it).
    void loadProgramsChosenByHost(int delayMs);
    // The only way automation values leave for the instrument (any thread but the audio
    // thread). With delayMs of 1 or more the messages leave delayMs from now, else at once.
    void Send_PARAM(int row, int value, int delayMs, double sampleRate);
    // The same at a given start (high-resolution ms) and rate (1000 for "at once").
    void sendParamAt(int row, int value, double startMs, double rate);
    void Prepare_VP_mods(int channel, int insertChain, int aux1Chain, int aux2Chain);
    // Takes every queued (row, value) pair, oldest first, and empties the queue in one step;
    // `stored` tells which pairs their producer had already stored in the table.
    void takeAutoParChanges(juce::Array<int>& rows, juce::Array<int>& values, juce::Array<bool>& stored);
    // Drops every queued pair unreported (a restore makes them stale).
    void dropAutoParChanges() { changeQueue.clear(); }
    // A report of the row is on its way to the host or waits in the queue (any thread, no
    // lock): the processor's timer leaves the row to the drain.
    bool isAutoParChangeQueued(int row) const noexcept { return changeQueue.isQueued(row); }
    // The channels' virtual-parameter controller lists (Prepare_VP_mods fills them).
    VpControllerLists& vpControllers() noexcept { return *vpLists; }
    const VpControllerLists& vpControllers() const noexcept { return *vpLists; }

    // --- SysEx ---
    // Every complete SysEx message from the instrument, F0 first (input thread). Identifies
    // the instrument, hands object messages (and every maker message while a transfer
    // runs) to the transfer hand-over and buffer data to the object model's receivers.
    // Every field is read only after the message's length was checked.
    void MIDIExclRec(juce::Array<unsigned char> message);
    // Brings the channels' program rows into line with the master's part-3 programs.
    void Update_Master_VolP();
    // Frames a body (four placeholders, command, body, F7) as F0 07 46 07 <device id> ...
    // F7 and sends it. A body shorter than six bytes, not ending in F7, or with a data
    // byte of 0x80 or above is refused whole.
    void SEND_velm_SYSEX(juce::MemoryBlock body);
    // Queues the identity-request event for the editor and sends F0 7E 7F 06 01 F7.
    void getPOLL();
    // Stores a program edit buffer (class 2, location = channel) or the setup edit buffer
    // (class 11, location 0) under `id` with a 16-character name. Ids outside 1 to 16383
    // send nothing; a name character without a 7-bit code is sent as a blank.
    void Write_Obj(int objectClass, int id, int location, juce::String name);
    // Arms a single read-back of program (2) or setup (11) `id` and asks for its info.
    void Get_Written_Obj(int objectClass, int id);
    // The seven controllers of a parameter edit as (channel, controller, data) triples:
    // 110 to 114 the address, 118 and 119 the value plus 8192. Data bytes are 7-bit.
    static juce::Array<unsigned char> Send_XPN(int channel, int address1, int address2, int address3,
                                               int address4, int address5, int value);
    // Sends one parameter edit at once, first bringing the channel's cached program bytes
    // into line for the field selectors that edit part of a byte.
    void EditParameter(unsigned char fieldSelector, unsigned char address1, unsigned char channel,
                       unsigned char address2, unsigned char address3, unsigned char address4,
                       unsigned char address5, int value);
    // The edit with the address 1, 0, 0, 0, address5.
    void SEND_NRPN_ANY(unsigned char channel, unsigned char address5, int value);
    // The instrument's name from its identity reply (any thread).
    juce::String instrumentName() const;
    void setInstrumentName(const juce::String& name);

    // --- owned parts ---
    // What the editor reads of the object model: the stores and edit objects (each with
    // its own guard).
    ObjectStores& stores() noexcept { return model; }
    // The instrument's object model: its stores and edit objects carry their own locks.
    RL6Class& rl6() noexcept { return model; }
    const RL6Class& rl6() const noexcept { return model; }
    // The 64 arrangements (message thread).
    PlugBank& plugBank() noexcept { return arrangementBank; }
    const PlugBank& plugBank() const noexcept { return arrangementBank; }

private:
    friend class ObjectTransfer;
    // The checks' view of what no product code reads (tests/support/EngineProbe.h).
    friend struct EngineProbe;
    void setTransferRunning(bool running) noexcept { transferRunning.store(running); }

    void timerCallback() override;

    // What the audio thread reads every block, side by side: a block finds it in a line or two.
    std::unique_ptr<MIDI_PORTS_Control> portManager;
    // The processor sets these (message or audio thread), anyone reads them.
    std::atomic<double> sampleRateNow{44100.0};
    std::atomic<int> rateIndexNow{0};
    // Written on the message thread, read by the audio block and host automation's sends.
    std::atomic<int> latencyPresetNow{0};
    std::array<std::atomic<int>, SettingsAt::kUserDelayEntries> userDelayMs{};
    std::atomic<int> userDelayCount{0};
    EngineOptions midiOptions;
    std::unique_ptr<HostBoundMidi> hostBoundMidi;

    std::unique_ptr<HandlerComp> broadcaster;
    juce::StringArray portNames; // the ports file's device names: input, output, third (message thread)
    std::unique_ptr<DataFiles> files;
    int keyboardChannelNumber = 1;
    std::unique_ptr<IniSettings> iniSettings;

    // An object transfer runs: ObjectTransfer alone sets and clears it on the message
    // thread, the SysEx dispatcher reads it on the input thread.
    std::atomic<bool> transferRunning{false};
    std::atomic<bool> inputGate{false}; // while set, every incoming message is dropped
    std::atomic<int> currentProgram{0};

    AutoParamTable paramTable;
    std::array<int, 27> kontrolCcRows{};
    RL6Class model;
    PlugBank arrangementBank;

    // Sees complete SysEx messages on the input thread (set while no input is open).
    std::function<void(const juce::uint8* data, int size)> sysexMonitor;

    juce::CriticalSection instrumentNameLock; // instrumentNameText (see the lock table in ARCHITECTURE.md)
    juce::String instrumentNameText;
    AutoParChangeQueue changeQueue;

    // MIDI input thread only: the SysEx message being collected.
    juce::MemoryBlock sysexAccumulator;
    int sysexLength = 0;        // bytes collected in sysexAccumulator
    bool sysexDropping = false; // the message being received went over the size limit

    std::unique_ptr<EditorWordQueues> queues;
    // Host automation's sends on their way to the sender thread.
    std::unique_ptr<ParamSendSchedule> sends;
    void runQueuedParamSends();

    // One guard for every automation write that reads before it writes (table values
    // compared, combined or refreshed, the channels' program loads and their
    // virtual-parameter lists); held only briefly, never while the host is notified. See
    // the lock table in ARCHITECTURE.md.
    mutable juce::CriticalSection paramLock;
    std::array<juce::uint8, 16> bankLsbFromInstrument{}; // input thread only
    std::array<juce::uint16, 16> combinedProgram{};      // paramLock
    mutable juce::CriticalSection programLock; // programPerChannel (see the lock table in ARCHITECTURE.md)
    std::array<int, 16> programPerChannel{};
    // Programs the host chose, one slot a channel: the choices not yet loaded (0 for
    // none) and the mixer slots and controllers the host stored since (a bit each).
    // Atomics only.
    struct HostChosenProgram
    {
        std::atomic<int> choices{0};
        std::atomic<juce::uint32> mixerRowsSet{0};
        std::atomic<juce::uint64> controllerRowsSet[2]{};
    };
    std::array<HostChosenProgram, 16> hostChosenPrograms;
    std::array<std::atomic<int>, AutoParamTable::kFirstGlobalRow> hostSetValues{}; // beside those bits
    std::unique_ptr<VpControllerLists> vpLists;

    // Start-up only.
    bool hostIsLogic = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MidiCntrState)
};
