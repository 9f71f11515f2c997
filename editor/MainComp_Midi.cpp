#include "editor/MainComp.h"
#include "core/PluginProcessor.h"
#include "core/SettingsPositions.h"
#include "editor/AppFoot.h"
#include "editor/MIDI_SETUP_VST.h"
#include "editor/MIDI_Sync.h"
#include "editor/MainComp_Defer.h"
#include "widgets/Check_But.h"
#include "widgets/QelLabel.h"
#include "core/MIDI_PORTS_Control.h"

namespace
{
// The four options: the engine's flag and where the settings keep it.
struct MidiOption
{
    int code;
    std::atomic<bool> EngineOptions::*flag;
    int position;
};
constexpr MidiOption kMidiOptions[] = {
    {MidiSetupCode::kThruHostToOutput, &EngineOptions::thruHostToInstrument,
     SettingsAt::kThruHostToInstrument},
    {MidiSetupCode::kClock, &EngineOptions::clockOn, SettingsAt::kClockOn},
    {MidiSetupCode::kThruInputToHost, &EngineOptions::thruInstrumentToHost,
     SettingsAt::kThruInstrumentToHost},
    {MidiSetupCode::kProgramChangeByAutomation, &EngineOptions::programChangeByAutomation,
     SettingsAt::kProgramChangeByAutomation}};

// Where the port names stand in the engine's list (and the ports file).
constexpr int kInputName = 0, kOutputName = 1;

// The position in a fresh scan of the device the port manager has open, -1 when none is
// open or it is no longer there.
int openPositionIn(const juce::ReferenceCountedArray<MidiDeviceListEntry>& entries, int openIndex,
                   const juce::StringArray& scanned)
{
    if (!juce::isPositiveAndBelow(openIndex, entries.size())) return -1;
    juce::StringArray listed;
    for (auto* e : entries)
        listed.add(e->deviceInfo.name);
    if (listed == scanned) return openIndex;
    return scanned.indexOf(entries[openIndex]->deviceInfo.name);
}
} // namespace

void MainComp::show_MIDI(bool show)
{
    midiSetupShown = show;
    if (!show)
    {
        engine().ReadWritePorts(1);
        if (midiSetup == nullptr) return;
        keepLatencyEdit();
        midiSetup->setVisible(false);
        midiSetup->latency->removeChangeListener(this);
        removeChildComponent(midiSetup.get());
        // Usually closed from one of its own buttons, whose report is still running.
        deleteWhenIdle(std::move(midiSetup));
        return;
    }
    if (midiSetup == nullptr)
    {
        midiSetup = std::make_unique<MIDI_Setup>();
        addChildComponent(*midiSetup);
        midiSetup->addListener(this);
    }
    loadMidiSetup();
    midiSetup->setAlwaysOnTop(true);
    midiSetup->toFront(false); // over the keyboard and the side strips too
    midiSetup->setBounds(0, 0, getWidth(), getHeight());
    midiSetup->setVisible(true);

    auto& e = engine();
    midiSetup->latency->Load(e.isHostLogic(), e.getLatencyPreset(), e.currentRateIndex(),
                             e.getUserDelayTable());
    midiSetup->latency->addChangeListener(this);
    e.getPOLL();
}

void MainComp::keepLatencyEdit()
{
    // The panel has no cancel: whatever closes it keeps the edit, as it keeps the ports.
    const auto& latency = *midiSetup->latency;
    auto& e = engine();
    if (latency.latencyPreset == e.getLatencyPreset() && latency.userDelays == e.getUserDelayTable()) return;
    e.keepLatency(latency.latencyPreset, latency.userDelays);
}

void MainComp::loadMidiSetup()
{
    auto& e = engine();
    auto& panel = *midiSetup;
    if (e.ports() != nullptr)
    {
        auto& ports = *e.ports();
        ports.Make_Input_Devices();
        ports.Make_Output_Devices();
        panel.SetPortNames(ports.inputNames, ports.outputNames);
        panel.selectedInput = openPositionIn(ports.inputEntries, ports.openInputIndex, ports.inputNames) + 1;
        panel.selectedOutput = openPositionIn(ports.outputEntries, ports.openOutputIndex, ports.outputNames) + 1;
        panel.inputLamp = ports.inputOpen.load();
        panel.outputLamp = ports.outputOpen.load();
    }
    panel.clockBox->checked = e.options().clockOn.load();
    panel.programChangeBox->checked = e.options().programChangeByAutomation.load();
    panel.thruHostBox->checked = e.options().thruHostToInstrument.load();
    panel.thruInputBox->checked = e.options().thruInstrumentToHost.load();
    panel.repaint();
}

void MainComp::MidiSetupChanged(int code, int value)
{
    if (midiSetupShown) Config_MIDI(code, value);
}

void MainComp::choosePort(bool isInput, int position)
{
    auto& e = engine();
    if (e.ports() == nullptr || midiSetup == nullptr) return;
    auto& ports = *e.ports();
    const auto& offered = isInput ? midiSetup->inputNames : midiSetup->outputNames;

    // The device is the one the user saw in the list, looked up by name in a fresh scan:
    // the system's list may have changed since the panel was filled.
    if (isInput)
        ports.Make_Input_Devices();
    else
        ports.Make_Output_Devices();
    const auto& scanned = isInput ? ports.inputNames : ports.outputNames;
    const bool inRange = juce::isPositiveAndBelow(position, offered.size());
    int found = -1;
    if (position > 0 && inRange)
    {
        juce::StringArray listedNow(MIDI_Setup::kNone);
        listedNow.addArray(scanned);
        found = listedNow == offered ? position - 1 : scanned.indexOf(offered[position]);
    }

    if (inRange)
        e.setPortName(isInput ? kInputName : kOutputName,
                      position == 0 ? MidiCntrState::kNoPortName : offered[position]);

    // Whatever was open in this direction closes first, the output as well as the input.
    ports.closeDevice(isInput, isInput ? ports.openInputIndex : ports.openOutputIndex);
    if (isInput)
        ports.openInputIndex = -1;
    else
        ports.openOutputIndex = -1;
    if (found >= 0)
    {
        ports.updateDeviceList(isInput);
        e.open_Device(isInput, found);
    }

    if (isInput)
    {
        midiSetup->selectedInput = position;
        midiSetup->inputLamp = ports.inputOpen.load();
    }
    else
    {
        midiSetup->selectedOutput = position;
        midiSetup->outputLamp = ports.outputOpen.load();
    }
    midiSetup->repaint();
}

void MainComp::Config_MIDI(int code, int value)
{
    auto& e = engine();
    const auto save = [&e] { e.ReadWriteIni(1); };
    for (const auto& option : kMidiOptions)
        if (option.code == code)
        {
            const bool on = value == 1;
            (e.options().*option.flag).store(on);
            e.setSetting(option.position, on ? "1" : "0");
            e.getPOLL();
            return save();
        }

    switch (code)
    {
    case MidiSetupCode::kPoll: e.getPOLL(); break;
    case MidiSetupCode::kOk:
        show_MIDI(false);
        e.getPOLL();
        break;
    case MidiSetupCode::kInputPort:
    case MidiSetupCode::kOutputPort:
        choosePort(code == MidiSetupCode::kInputPort, value);
        e.getPOLL();
        save();
        break;
    case MidiSetupCode::kThirdPort:
        e.getPOLL();
        save();
        break;
    case MidiSetupCode::kReceive:
    case MidiSetupCode::kTransmit:
        show_MIDI(false);
        save();
        show_RECEIVE_TRANSMIT(true, code);
        break;
    default: break;
    }
}

void MainComp::showConnection(const juce::String& text)
{
    footer->setStatus(text);
    if (midiSetupShown && midiSetup != nullptr) midiSetup->status->Caption(text);
}
