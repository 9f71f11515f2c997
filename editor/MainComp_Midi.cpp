/*
 * Runs the MIDI set-up panel. show_MIDI makes or reuses it over the whole editor and loads its
 * ports, lamps, option boxes and latency from the engine; closing it writes the ports, keeps the
 * latency edit and deletes the panel on a later turn. The panel's reports come in through
 * MidiSetupChanged and reach Config_MIDI only while it is shown: the four options go through the
 * kMidiOptions table, each setting the engine's flag and its setting and saving, while the rest
 * poll, choose ports, close, or hand over to the receive and transmit panel. showConnection
 * mirrors the connection text to the footer and the open panel.
 */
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
    // A pointer to the engine's flag, so one loop in Config_MIDI serves all four options.
    std::atomic<bool> EngineOptions::*flag;
    SettingsPosition position;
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
} // namespace

void MainComp::show_MIDI(bool show)
{
    midiSetupShown = show;
    if (!show)
    {
        // The ports are written on every close, even when no panel was made.
        engine().ReadWritePorts(1);
        if (midiSetup == nullptr) return;
        // The latency edit is kept before the panel goes, while its copy can still be read.
        keepLatencyEdit();
        midiSetup->setVisible(false);
        // Unhooked first, so the latency widget reports nothing while it waits to be deleted.
        midiSetup->latency->removeChangeListener(this);
        removeChildComponent(midiSetup.get());
        // Usually closed from one of its own buttons, whose report is still running.
        deleteWhenIdle(std::move(midiSetup));
        return;
    }
    // An existing panel is reused; the listener is added only when one is made.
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
    midiSetup->latency->Load(e.isHostLogic(), e.latencyPreset(), e.currentRateIndex(), e.userDelayTable());
    midiSetup->latency->addChangeListener(this);
    e.getPOLL();
}

void MainComp::keepLatencyEdit()
{
    // The panel has no cancel: whatever closes it keeps the edit, as it keeps the ports.
    const auto& latency = *midiSetup->latency;
    auto& e = engine();
    // The engine is called only when the preset or the delay table differs.
    if (latency.latencyPreset == e.latencyPreset() && latency.userDelays == e.userDelayTable()) return;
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
        panel.SetPortNames(ports.scannedNames(true), ports.scannedNames(false));
        // Position 0 in the panel's lists stands for no port (choosePort maps it to kNoPortName),
        // hence the +1: scan position 2 shows as 3.
        panel.selectedInput = ports.openPositionInScan(true) + 1;
        panel.selectedOutput = ports.openPositionInScan(false) + 1;
        panel.inputLamp = ports.isInputOpen();
        panel.outputLamp = ports.isOutputOpen();
    }
    panel.clockBox->setChecked(e.options().clockOn.load());
    panel.programChangeBox->setChecked(e.options().programChangeByAutomation.load());
    panel.thruHostBox->setChecked(e.options().thruHostToInstrument.load());
    panel.thruInputBox->setChecked(e.options().thruInstrumentToHost.load());
    panel.repaint();
}

void MainComp::MidiSetupChanged(int code, int value)
{
    // Reports from a hidden panel are dropped.
    if (midiSetupShown) Config_MIDI(code, value);
}

void MainComp::choosePort(bool isInput, int position)
{
    auto& e = engine();
    if (e.ports() == nullptr || midiSetup == nullptr) return;
    const auto offered = isInput ? midiSetup->inputNames : midiSetup->outputNames;
    // The name is stored only for a position inside the offered list; the port is chosen whatever
    // the position.
    if (juce::isPositiveAndBelow(position, offered.size()))
        e.setPortName(isInput ? kInputName : kOutputName,
                      position == 0 ? MidiCntrState::kNoPortName : offered[position]);
    const bool open = e.ports()->choosePort(isInput, offered, position, e);

    (isInput ? midiSetup->selectedInput : midiSetup->selectedOutput) = position;
    (isInput ? midiSetup->inputLamp : midiSetup->outputLamp) = open;
    midiSetup->repaint();
}

void MainComp::Config_MIDI(int code, int value)
{
    auto& e = engine();
    const auto save = [&e] { e.ReadWriteIni(1); };
    for (const auto& option : kMidiOptions)
        if (option.code == code)
        {
            // Only a value of 1 turns an option on; any other value turns it off.
            const bool on = value == 1;
            (e.options().*option.flag).store(on);
            // The setting keeps the flag as "1" or "0".
            e.setSetting(option.position, on ? "1" : "0");
            e.getPOLL();
            // Returning ends the search, so a code sets at most one option.
            return save();
        }

    switch (code)
    {
    case MidiSetupCode::kPoll:
        e.getPOLL();
        break;
    case MidiSetupCode::kOk:
        // The panel closes first, which writes the ports and keeps the latency edit, then the
        // engine is polled.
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
        // The panel closes and the settings are saved before the transfer panel opens with the
        // code chosen.
        show_MIDI(false);
        save();
        show_RECEIVE_TRANSMIT(true, code);
        break;
    default:
        break;
    }
}

void MainComp::showConnection(const juce::String& text)
{
    footer->setStatus(text);
    // The status is mirrored only while the set-up panel is open.
    if (midiSetupShown && midiSetup != nullptr) midiSetup->status->Caption(text);
}
