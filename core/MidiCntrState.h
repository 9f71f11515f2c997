#pragma once
#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_gui_basics/juce_gui_basics.h>
#include <atomic>
#include <array>

#include "core/EngineListeners.h"
#include "core/HandlerComp.h"
#include "core/MIDI_PORTS_Control.h"
#include "core/PlugBank.h"
#include "automation/AutoParamTable.h"
#include "objects/RL6Class.h"
#include "widgets/QelResor.h"
#include "widgets/FeelAndLook.h"

constexpr int kNumAutoParams = 2314;

// The MIDI engine: everything that outlives the editor.
class MidiCntrState : public juce::MidiInputCallback, private juce::Timer, public MIDI_OUTListener
{
public:
    MidiCntrState();
    ~MidiCntrState() override;

    // --- MIDI input (input thread) ---
    void handleIncomingMidiMessage(juce::MidiInput* source, const juce::MidiMessage& message) override;
    void handlePartialSysexMessage(juce::MidiInput* source, const juce::uint8* data, int numBytes,
                                   double timestamp) override;

    // --- ports ---
    // Stops the open input: nothing arrives after this returns.
    void stopInput();
    void MidiOutMessageSend(juce::String) override {}
    void open_Device(bool isInput, int deviceIndex) override;

    // --- start-up ---
    void InitializeMe();
    static int getHostType();
    static int hostTypeFor(const juce::String& fullPath, const juce::String& fileName);

    // --- input gate (message thread) ---
    void openInputGate(int milliseconds);

    // --- listener lists (engine lock) ---
    void addStateCable(stateCable* cable);
    void addStateListener(stateListener* listener);
    void removeStateListener(stateListener* listener);

    // --- editor queues and host-bound MIDI ---

    // --- direct MIDI output ---

    // --- settings, ports and data files ---
    // Mode 0 loads the settings file (writing the defaults when it is missing), mode 1 saves.
    void ReadWriteIni(int mode);
    void INI_Defaults();
    static juce::String ArrayToString(juce::StringArray values);
    // The values between "^|" and "|^", in order.
    static juce::StringArray iniTokens(const juce::String& text);
    // A setting read as a decimal integer the way atoi reads it (0 when it is not a number).
    static int settingAsInt(const juce::String& value);
    int iniInt(int position) const;
    bool writeIni() const;
    // Mode 0 reads the ports file (writing it first when it is missing), mode 1 writes it.
    void ReadWritePorts(int mode);
    bool SavePortStrings();
    // Replaces the file whole; false when it could not be written, and the old file then stays.
    static bool SaveFiles(const juce::File& file, const juce::MemoryBlock& data);
    static bool SaveFiles(const juce::MemoryBlock& data, const juce::File& file) { return SaveFiles(file, data); }

    // --- automation ---
    void SetAutoParam();
    // A row's name for the panels: the host's name without the channel.
    juce::String GetCapDescription(int row) const;
    // The controller rows of channel 1 that the performance panel binds: nine
    // sliders, nine knobs, nine switches; add 128 per channel index.
    std::array<int, 27> KontrolCcRows{};
    void setAutoParChange(int row, int value, bool flag = false);
    void SetVSTPROG(int program, int channel);

    // --- SysEx ---

    // ===== data =====
    juce::Array<int> changeQueueValues, changeQueueRows; // the AutoParChangeQueue
    juce::CriticalSection changeQueueLock;
    juce::Array<stateCable*> cables;
    std::unique_ptr<HandlerComp> handler;
    QelResor resor;
    std::unique_ptr<MIDI_PORTS_Control> ports;
    juce::StringArray portNames;

    double sampleRate = 44100.0;
    int blockSize = 0;
    juce::String instrumentName;
    int latencyPreset = 0;
    juce::Array<int> userDelayTable;
    int rateIndex = 0;
    bool aboutShown = false;
    bool hostIsLogic = false;
    std::atomic<bool> clockOn{false};
    int keyboardChannel = 1;
    std::atomic<bool> thruInstrumentToHost{false};
    std::atomic<bool> thruHostToInstrument{false};
    std::atomic<bool> programChangeByAutomation{false};
    std::atomic<bool> transferRunning{false};
    std::atomic<bool> inputGate{false};
    bool progressShown = false;
    int currentProgram = 0;
    int octave = 3;
    int fixedVelocity = 100;
    juce::StringArray settings;
    AutoParamTable autoParams;
    std::array<juce::uint8, 16> bankLsbFromInstrument{};
    std::array<juce::uint8, 16> programFromInstrument{};
    std::array<juce::uint16, 16> combinedProgram{};
    juce::MemoryBlock vpCounts[4], vpLists[4];
    std::array<int, 16> programPerChannel{};
    juce::CriticalSection programLock; // guards programPerChannel
    RL6Class rl6;
    PlugBank plugBank;
    FeelAndLook feelAndLook;
    juce::MemoryBlock sysexAccumulator;
    juce::MidiBuffer hostBoundBuffer;
    juce::CriticalSection lock; // the engine lock
    juce::Array<stateListener*> listeners;

private:
    void timerCallback() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MidiCntrState)
};
