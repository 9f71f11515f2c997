/*
 * Builds, starts and shuts down the engine state, and forwards small calls to the model, the data
 * files, the word queues and the port manager. The constructor creates the owned helpers and runs
 * InitializeMe. That reads settings, preloads the factory banks, creates the port manager and
 * reopens the saved ports, then loads the MIDI options and the latency table. Only after that are
 * the sender thread's work and the host-MIDI sink hooked into the port manager. The destructor
 * reverses this: queued sends drain, the hooks are cleared, input closes, and settings and banks
 * are written before the port manager goes.
 */
#include "core/MidiCntrState.h"
#include "core/LockFreeRings.h"
#include "core/DataFiles.h"
#include "core/EditorWordQueues.h"
#include "core/FileMan.h"
#include "core/HostBoundMidi.h"
#include "core/IniSettings.h"
#include "core/SettingsPositions.h"
#include "automation/ParamSendSchedule.h"
#include "automation/VpControllerLists.h"
#include "core/EngineListeners.h"
#include "core/HandlerComp.h"
#include "core/MIDI_PORTS_Control.h"

MidiCntrState::MidiCntrState()
    : hostBoundMidi(std::make_unique<HostBoundMidi>()), files(std::make_unique<DataFiles>()),
      iniSettings(std::make_unique<IniSettings>()), queues(std::make_unique<EditorWordQueues>()),
      sends(std::make_unique<ParamSendSchedule>()), vpLists(std::make_unique<VpControllerLists>())
{
    broadcaster = std::make_unique<HandlerComp>();
    InitializeMe();
    // portManager is created inside InitializeMe, so these hooks must come after that call.
    portManager->setSenderWork([this] { runQueuedParamSends(); });
    portManager->setHostMidiSink([this](const juce::MidiBuffer& events)
                                 { queues->wordsFromHostMidi(events); });
}

juce::String MidiCntrState::parameterValueText(int displayId, int value)
{
    return model.GetParDes(displayId, value);
}

ValueMenu MidiCntrState::parameterValueMenu(int displayId, int minimum, int maximum)
{
    return model.ParameterMenus(displayId, minimum, maximum);
}

ValueMenu MidiCntrState::ParameterMenus(int row)
{
    const auto& t = autoParams();
    return parameterValueMenu(t.getDisplayId(row), t.getMin(row), t.getMax(row));
}

void MidiCntrState::editInstrumentParameter(juce::uint8 cacheSelector, juce::uint8 kind, juce::uint8 channel,
                                            juce::uint8 element, juce::uint8 a, juce::uint8 b, juce::uint8 c,
                                            int value)
{
    EditParameter(cacheSelector, kind, channel, element, a, b, c, value);
}

void MidiCntrState::InitializeMe()
{
    // -1 marks a channel with no program chosen yet.
    programPerChannel.fill(-1);
    bankLsbFromInstrument.fill(0);
    combinedProgram.fill(0);

    auto& ini = *iniSettings;
    ReadWriteIni(0);
    ini.appendExtraEntries();

    // A stored keyboard channel outside 1..16 is rewritten as "1"; keyboardChannelNumber is set to
    // 1 either way.
    if (const int channel = ini.getInt(SettingsAt::kKeyboardChannel); channel < 1 || channel > 16)
        ini.set(SettingsAt::kKeyboardChannel, "1");
    keyboardChannelNumber = 1;

    SetAutoParam();

    // A problem text from any factory preload goes to files along with that type's data file;
    // start-up goes on in both cases.
    for (int type : {kObjProgram, kObjSetup, kObjFXChain})
        if (const auto problem = model.Preload_Factory_Objects(type); problem.isNotEmpty())
            files->keepUnusable(RL6Class::dataFileFor(type), problem, "the factory bank is used");
    // setup 1 into the multi edit object
    model.setupStore().LoadFromRomToEdit(1, &model.multiEdit());
    for (int ch = 0; ch < 16; ++ch)
        SetVSTPROG(1, ch);

    // The saved ports below reopen through this manager, so it must exist before ReadWritePorts
    // and openPortByName run.
    portManager = std::make_unique<MIDI_PORTS_Control>();
    ReadWritePorts(0);

    // Reopen the saved ports by exact name.
    openPortByName(true, portNames.size() > 0 ? portNames[0] : juce::String());
    openPortByName(false, portNames.size() > 1 ? portNames[1] : juce::String());

    midiOptions.clockOn = ini.isOn(SettingsAt::kClockOn);
    midiOptions.thruHostToInstrument = ini.isOn(SettingsAt::kThruHostToInstrument);
    midiOptions.thruInstrumentToHost = ini.isOn(SettingsAt::kThruInstrumentToHost);
    midiOptions.programChangeByAutomation = ini.isOn(SettingsAt::kProgramChangeByAutomation);

    hostIsLogic = false;
    // getHostType keeps its answer in a function static, so the host application is examined once
    // per process.
    hostIsLogic = getHostType() == kHostLogic;

    using namespace SettingsAt;
    // When the mark does not match, the delay entries are zeroed and the preset is set to medium;
    // the table is then read back from the settings in both cases.
    if (ini.getInt(kDelayTableMark) != kDelayTableMarkValue)
    {
        ini.setInt(kDelayTableMark, kDelayTableMarkValue);
        for (int entry = 0; entry < kUserDelayEntries; ++entry)
            ini.set(userDelayPosition(entry), "0");
        ini.setInt(kLatencyPreset, LatencyPreset::kMedium);
    }
    juce::Array<int> delays;
    for (int entry = 0; entry < kUserDelayEntries; ++entry)
        delays.add(ini.getInt(userDelayPosition(entry)));
    setUserDelayTable(delays);
    // The stored preset applies only under Logic; every other host gets preset 0.
    setLatencyPreset(hostIsLogic ? ini.getInt(kLatencyPreset) : 0);
}

TRELON_AUDIO_PATH MidiCntrState::UserDelays MidiCntrState::userDelays() const noexcept
{
    UserDelays table;
    table.count = userDelayCount.load();
    // Only the first count entries are copied.
    for (int i = 0; i < table.count; ++i)
        table.ms[(size_t)i] = userDelayMs[(size_t)i].load();
    return table;
}

juce::Array<int> MidiCntrState::userDelayTable() const
{
    const auto table = userDelays();
    return juce::Array<int>(table.ms.data(), table.count);
}

void MidiCntrState::setUserDelayTable(const juce::Array<int>& delays) noexcept
{
    // Entries past kUserDelayEntries are ignored. The values are stored before the count, so a
    // reader that loads the new count sees the entries behind it.
    const int count = juce::jmin(delays.size(), SettingsAt::kUserDelayEntries);
    for (int i = 0; i < count; ++i)
        userDelayMs[(size_t)i].store(delays.getUnchecked(i));
    userDelayCount.store(count);
}

void MidiCntrState::keepLatency(int preset, const juce::Array<int>& delays)
{
    using namespace SettingsAt;
    // Seven entries always, as start-up reads them back.
    juce::Array<int> table;
    // Short input is padded with zeros and long input is cut. For example, three delays give those
    // three and zeros in the remaining entries.
    for (int entry = 0; entry < kUserDelayEntries; ++entry)
        table.add(entry < delays.size() ? delays.getUnchecked(entry) : 0);
    setUserDelayTable(table);
    setLatencyPreset(preset);

    setSetting(kDelayTableMark, juce::String(kDelayTableMarkValue));
    for (int entry = 0; entry < kUserDelayEntries; ++entry)
        setSetting(userDelayPosition(entry), juce::String(table.getUnchecked(entry)));
    // The preset is written only for Logic, matching start-up, which reads it only there.
    if (hostIsLogic) setSetting(kLatencyPreset, juce::String(preset));
    writeIni();
}

MidiCntrState::~MidiCntrState()
{
    // The timer stops first so the input gate's timerCallback cannot run during teardown.
    stopTimer();
    // Sends the host queued still leave; then the sender lets go of this engine.
    sends->waitForQueued(500);
    // Both hooks capture this, so they are cleared before any member goes; each setter returns
    // once no old call is still running.
    portManager->setSenderWork(nullptr);
    portManager->setHostMidiSink(nullptr);
    // Input stops first, so no late message changes a store while it is being written.
    stopInput();

    ReadWriteIni(1);
    for (int type : {kObjProgram, kObjSetup, kObjFXChain})
        model.storeFor(type)->bank.withImage(
            [this, type](const juce::MemoryBlock& image)
            { return files->writeIfChanged(RL6Class::dataFileFor(type), image); });

    portManager.reset();
    broadcaster.reset();
}

int MidiCntrState::hostTypeFor(const juce::String& fullPath, const juce::String& fileName)
{
    // The first match in table order wins, so specific names come before general ones. For
    // example, a file name holding "Cubase 6" gives 18, not the 17 of plain "Cubase". Only "Logic"
    // and "Digital Performer" match case-sensitively, and entries marked inPath search the full
    // path. No match gives 0.
    struct Test
    {
        const char* text;
        bool inPath, ignoreCase;
        int code;
    };
    static const Test tests[] = {{"Live 6.", true, true, 1},         {"Live 7.", true, true, 2},
                                 {"Live 8.", true, true, 3},         {"Live", false, true, 4},
                                 {"Adobe Premiere", false, true, 5}, {"Logic", false, false, kHostLogic},
                                 {"Pro Tools", false, true, 9},      {"Cubase 4", false, true, 14},
                                 {"Cubase 5", false, true, 15},      {"Cubase 6", false, true, 18},
                                 {"Cubase 7", false, true, 19},      {"Cubase", false, true, 17},
                                 {"Wavelab 7", true, true, 22},      {"Wavelab", false, true, 23},
                                 {"WaveBurner", false, true, 27},    {"Digital Performer", false, false, 28},
                                 {"reaper", false, true, 11},        {"Studio One", true, true, 29}};
    for (auto& t : tests)
    {
        const auto& where = t.inPath ? fullPath : fileName;
        if (t.ignoreCase ? where.containsIgnoreCase(t.text) : where.contains(t.text)) return t.code;
    }
    return 0;
}

int MidiCntrState::getHostType()
{
    static const int type = []
    {
        const auto app = juce::File::getSpecialLocation(juce::File::hostApplicationPath);
        return hostTypeFor(app.getFullPathName(), app.getFileName());
    }();
    return type;
}

void MidiCntrState::stopInput()
{
    // Does nothing while the port manager does not exist.
    if (portManager != nullptr) portManager->closeOpenDevice(true);
}

void MidiCntrState::open_Device(bool isInput, int deviceIndex)
{
    if (portManager != nullptr) portManager->openDevice(isInput, deviceIndex, this);
}

void MidiCntrState::openInputGate(int milliseconds)
{
    // A call while the gate is open restarts its timer, so the gate stays open for `milliseconds`
    // after the latest call.
    if (inputGate.load()) stopTimer();
    inputGate = true;
    startTimer(milliseconds);
}

void MidiCntrState::timerCallback()
{
    // One-shot: the first tick closes the gate and stops the timer.
    inputGate = false;
    stopTimer();
}

void MidiCntrState::addStateListener(stateListener* listener)
{
    queues->addListener(listener);
}

void MidiCntrState::removeStateListener(stateListener* listener)
{
    queues->removeListener(listener);
}

void MidiCntrState::addStateCable(stateCable* cable)
{
    queues->addCable(cable);
}

void MidiCntrState::removeStateCable(stateCable* cable)
{
    queues->removeCable(cable);
}

bool MidiCntrState::SaveFiles(const juce::File& file, const juce::MemoryBlock& data)
{
    return DataFiles::replace(file, data);
}

FileReport& MidiCntrState::fileReport() noexcept
{
    return files->report();
}

void MidiCntrState::setPortName(int position, const juce::String& name)
{
    if (position < 0) return;
    // Lower positions are padded with kNoPortName. For example, setting position 1 on an empty
    // list gives [kNoPortName, name].
    while (portNames.size() <= position)
        portNames.add(kNoPortName);
    portNames.set(position, name);
}
