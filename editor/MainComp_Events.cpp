/*
 * Turns what the engine, the keyboard's wheels, the app bar and the panels report into changes on
 * screen. handleAsyncUpdate drains the engine's two queues: MIDI words move the connection status,
 * the wheels and the panels' meters, and value-change words reach the shown panels by their row's
 * group, while a change to the playing-mode row is checked later on a timer.
 * changeListenerCallback matches the broadcaster to its owner: the wheels send MIDI, the bar's
 * code goes to appBarAction, work panels take their own words (the mixer's through mixerWords, the
 * FX chain's through FxcSelAction), and the dialogs read theirs in Action_Write and Action_VinfoP.
 * A queue is copied or emptied before its words are handled, because a word may close or switch
 * the panel that holds it.
 */
#include "editor/WorkPanel.h"
#include "core/PluginProcessor.h"
#include "editor/AboutPanel.h"
#include "editor/AppBar.h"
#include "editor/AppFoot.h"
#include "panels/ChMixerComp.h"
#include "panels/KeyBrd.h"
#include "panels/kontrols.h"
#include "objects/RecTrn.h"
#include "editor/MIDI_SETUP_VST.h"
#include "editor/MIDI_Sync.h"
#include "browsers/FxcSelClass.h"
#include "browsers/SngSelClass.h"
#include "browsers/AlgSelClass.h"
#include "browsers/KmpSelClass.h"
#include "browsers/PatInSelClass.h"
#include "browsers/PatShSelClass.h"
#include "browsers/PatVlSelClass.h"
#include "browsers/PrgSelClass.h"
#include "library/WriteSnd.h"
#include "library/VinfoPclass.h"
#include "library/Lib_Manager_Win.h"
#include "library/Lib_Manager_Comp.h"
#include "widgets/Vu_Meter.h"
#include "widgets/WheelCnt.h"
#include "editor/MainComp_Defer.h"
#include "core/MIDI_PORTS_Control.h"
#include "objects/SysexMessage.h"

void MainComp::handleAsyncUpdate()
{
    // JUCE folds several pending updates into one call, so one drain may take a whole burst of
    // words.
    drainQueues();
}

void MainComp::drainQueues()
{
    // Both copies are taken before anything is handled; the arrays keep their storage, so a
    // burst costs no allocation after the first.
    engine().takeMidiEvents(midiWordsInHand);
    // Within one drain every MIDI word is handled before any value-change word.
    engine().takeEvents(wordsInHand);
    for (auto w : midiWordsInHand)
        handleMidiEventWord(w);
    for (auto w : wordsInHand)
        handleEventWord(w);
    midiWordsInHand.clearQuick();
    wordsInHand.clearQuick();
}

void MainComp::handleMidiEventWord(juce::uint32 word)
{
    auto& e = engine();
    // The word's channel counts from 0, the keyboard channel from 1: a word on channel 0 matches
    // keyboard channel 1.
    const int channel = midiEventChannel(word);
    const bool onKeyboardChannel = channel + 1 == e.keyboardChannel();
    switch (midiEventKind(word))
    {
    case MidiEventKind::Online:
    case MidiEventKind::Offline:
        // showConnection writes the text to the footer and, while the set-up panel is open, to its
        // status line too.
        showConnection(midiEventKind(word) == MidiEventKind::Online ? e.instrumentName() + ": ON-LINE"
                                                                    : juce::String("OFF-LINE"));
        break;
    case MidiEventKind::ArrangementApplied:
        Display_FXPatch();
        break;
    case MidiEventKind::Controller:
        if (midiEventFirst(word) != 1) break; // only the modulation wheel
        // Only the keyboard's channel moves the on-screen wheel; words on other channels still
        // reach the panels below.
        if (onKeyboardChannel) keyboard->modWheel->showPosition(midiEventSecond(word));
        break;
    case MidiEventKind::PitchBend:
        if (onKeyboardChannel) keyboard->pitchWheel->showPosition(midiEventBendPosition(word));
        break;
    default:
        break;
    }
    // Notes light the mixer's meters, the wheels move the controllers panel's.
    for (auto& [id, panel] : panels)
        if (panel->shown && panel->component() != nullptr) panel->midiWordHeard(word);
}

// Maps an automation row to a mixer strip: the table gives the row's channel and slot index. A
// channel outside the strips or a slot at or above kSlots drops the change; the program slot goes
// to Program_Changing, any other slot to Parameter_Changing.
void MainComp::mixerRowChanged(int row, int value)
{
    auto& table = engine().autoParams();
    auto& mixer = getMixer();
    const int index = table.getSubIndex(row);
    const int channel = table.getChannel(row);
    if (!juce::isPositiveAndBelow(channel, mixer.strips.size())) return;
    if (index >= Mixer_Channel::kSlots) return; // rows without a strip control
    if (index == AutoParamTable::kSlotProgram)
        mixer.Program_Changing(row, value);
    else
        mixer.Parameter_Changing(row, value);
}

void MainComp::handleEventWord(EventWord word)
{
    // Every command other than a value change is dropped here.
    if (eventCommand(word) != EventCommand::ValueChange) return;
    auto& table = engine().autoParams();
    const int row = eventId(word), value = eventValue(word);
    // A row outside the table counts as group 0, neither controller nor mixer, so it can only meet
    // the playing-mode check.
    const int group = juce::isPositiveAndBelow(row, table.size()) ? table.getGroup(row) : 0;
    if (group != (int)AutoParamGroup::Controller && group != (int)AutoParamGroup::Mixer)
    {
        if (row == kPlayingModeRow)
        {
            // The mode is not read yet: the row is noted and the timer restarted, so changes
            // arriving within kModeCheckMs of each other end in one check.
            pendingRow = kPlayingModeRow;
            startTimer(kModeCheckMs);
        }
        return;
    }
    // Controller rows reach the controllers panel, mixer rows the mixer, both the program panel.
    for (auto& [id, panel] : panels)
        if (panel->shown && panel->component() != nullptr) panel->rowChanged(row, value, group);
}

void MainComp::timerCallback()
{
    // A one-shot: stopped first, so it fires once per restart.
    stopTimer();
    if (pendingRow != kPlayingModeRow) return;
    pendingRow = 0;
    const int mode = engine().autoParams().getValue(kPlayingModeRow);
    // Taken before editorPlayingMode is updated. Only modes 1 and 2 move the tabs; any other value
    // leaves editorPlayingMode as it was, yet if it differs the mixer is still shown. Example: the
    // row reads 0 while the editor is at 1, so the tabs stay and the mixer comes up.
    const bool changed = mode != editorPlayingMode;
    // The tabs follow the row whoever set it (the host, an arrangement); nothing is sent.
    if (mode == 1 || mode == 2)
    {
        editorPlayingMode = mode;
        showModeTabs(mode);
    }
    if (changed) SHOW_PANEL(kMixerPanel, true, 0, 0, 0);
}

void MainComp::appBarAction(int code)
{
    if (receiveShown) return;                    // a transfer panel covers the editor
    if (midiSetupShown) return show_MIDI(false); // any click on the bar closes the set-up panel
    switch (code)
    {
    case AppBar::kProgram:
        // Mode 1 is PROGRAM and 2 MULTI, the values the timer reads from the playing-mode row.
        Change_MODE(1);
        break;
    case AppBar::kMulti:
        Change_MODE(2);
        break;
    case AppBar::kKeys:
        // The keyboard and the about panel toggle on their shown flags; the mixer and the
        // controllers only ever open from here.
        SHOW_PANEL(kKeyboardPanel, !editorState().keyboardShown, 0, 0, 0);
        break;
    case AppBar::kMixer:
        SHOW_PANEL(kMixerPanel, true, 0, 0, 0);
        break;
    case AppBar::kControls:
        SHOW_PANEL(kControlsPanel, true, 0, 0, 0);
        break;
    case AppBar::kAbout:
        SHOW_PANEL(kAboutPanel, !aboutShown, 0, 0, 0);
        break;
    case AppBar::kLibrary:
        show_Lib(true);
        break;
    case AppBar::kMidi:
        show_MIDI(true);
        break;
    default:
        break; // the bar's drag
    }
}

void MainComp::mixerWords()
{
    auto& e = engine();
    // Taken out first: a word may switch panels, and the mixer's queue is empty after.
    auto& mixer = getMixer();
    const auto words = mixer.eventQueue;
    mixer.eventQueue.clearQuick();
    for (auto word : words)
    {
        // Every word, whatever its command, moves the keyboard to its channel: a word on channel 3
        // sets keyboard channel 4.
        e.setKeyboardChannel(eventChannel(word) + 1);
        if (eventCommand(word) != EventCommand::SelectorRequest) continue;
        const int type = eventGroup(word), channel = eventChannel(word);
        // Requests for FX slot types are not opened from here.
        if (FxcSelClass::isSlot(type)) continue;
        if (panelOfType(type) == PanelId::Program)
        {
            // In mode 1 the channel's sysex body, when there is one and ports exist, goes to the
            // instrument before the program panel opens.
            if (processor->getPlayingMode() == 1)
            {
                if (auto body = SysexMessage::channelMessageBody(channel); body && e.ports() != nullptr)
                    e.ports()->SEND_VLM_SYSEX(*body);
            }
            // The program panel opens at the program held in the channel's program slot row; jmax
            // makes a 0 open at 1.
            const int program =
                e.autoParams().getValue(AutoParamTable::mixerRow(channel, AutoParamTable::kSlotProgram));
            SHOW_PANEL(0, true, type, channel, juce::jmax(1, program));
        }
        else
            SHOW_PANEL(0, true, type, channel, 1);
    }
}

void MainComp::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    // A null source is ignored.
    if (source == nullptr) return;
    auto& e = engine();
    // The work panel the message came from, if any; it takes its words while shown.
    const auto heard = [this, source]() -> WorkPanel*
    {
        for (auto& [id, panel] : panels)
            if (dynamic_cast<juce::ChangeBroadcaster*>(panel->component()) == source) return panel.get();
        return nullptr;
    };
    // Null unless the controllers panel is shown; the wheels then only send MIDI.
    auto* controls = shownPanel<kontrols>(PanelId::Controls);

    if (source == keyboard->modWheel.get())
    {
        const int v = (int)keyboard->modWheel->position();
        // The wheel's position goes out on the keyboard channel and, when the controllers panel is
        // shown, moves that panel's wheel on the same channel counted from 0.
        e.Send_CC_Message(e.keyboardChannel(), v, true);
        if (controls != nullptr) controls->Wheel_Md_Change(e.keyboardChannel() - 1, v);
    }
    else if (source == keyboard->pitchWheel.get())
    {
        const int v = (int)keyboard->pitchWheel->position();
        // pitchBendOf turns the wheel's position into the bend value sent.
        e.Send_PchBn_Message(e.keyboardChannel(), WheelCnt::pitchBendOf(v), true);
        if (controls != nullptr) controls->Wheel_Pb_Change(e.keyboardChannel() - 1, v);
    }
    else if (source == keyboard->octaveStrip.get())
        editorState().octave = keyboard->octaveStrip->octave;
    else if (source == appBar.get())
        appBarAction(appBar->code);
    else if (auto* panel = heard())
    {
        // A hidden panel's words stay in its queue.
        if (panel->shown) panel->takeWords();
    }
    else if (aboutPanel != nullptr && source == aboutPanel.get())
    {
        // The about panel's message only closes it while it is shown.
        if (aboutShown) SHOW_PANEL(kAboutPanel, false, 0, 0, 0);
    }
    else if (midiSetup != nullptr && source == midiSetup->latency.get())
    {
        // Latency edits stay with the panel's copy until it closes (keepLatencyEdit).
    }
    else if (receivePanel != nullptr && source == receivePanel.get())
    {
        // Only the kClose code closes the transfer panel; other messages from it change nothing
        // here.
        if (receiveShown && receivePanel->closeCode == RecTrn::kClose) show_RECEIVE_TRANSMIT(false, 0);
    }
    else if (writeDialog != nullptr && source == writeDialog.get())
    {
        if (writeShown) Action_Write();
    }
    else if (parameterTable != nullptr && source == parameterTable.get())
    {
        if (parameterTableShown) Action_VinfoP();
    }
    else if (libraryWindow != nullptr && source == libraryWindow->content())
    {
        // The library window closes only on its close code.
        if (libraryWindow->content()->resultCode() == Lib_Manager_Comp::kCloseCode) show_Lib(false);
    }
}

void MainComp::FxcSelAction(const EventQueue& queue)
{
    // The selector may go while its words are read: work on a copy, and stop at its close.
    const auto words = queue;
    for (auto word : words)
    {
        const int command = eventCommand(word);
        // A close ends the loop: the words after it are not handled.
        if (command == EventCommand::Close) return show_FXCSEL(false, 0, 0, 0);
        if (command != EventCommand::Choose && command != EventCommand::IndexSet) continue;
        const int type = eventGroup(word), channel = eventChannel(word), value = eventValue(word);
        // Choose on a slot type goes to the mixer's Action; IndexSet on a slot goes through
        // mixerRowChanged with that channel's row for the slot. Other types only update the
        // selector.
        if (FxcSelClass::isSlot(type) && command == EventCommand::Choose)
            getMixer().Action(word, true);
        else if (FxcSelClass::isSlot(type))
            mixerRowChanged(AutoParamTable::mixerRow(channel, type), value);
        // Each handled word refreshes the selector while it is shown.
        if (auto* selector = shownPanel<FxcSelClass>(PanelId::FxChain))
            selector->UpdateMe(channel, type, value);
    }
    // Emptied after the copy was read, so the same words are not handled twice.
    if (auto* selector = getPanel<FxcSelClass>(PanelId::FxChain)) selector->clearEvents();
}

void MainComp::Action_Write()
{
    if (writeDialog == nullptr) return;
    // Taken first: the queue is emptied whatever its words ask.
    const auto words = writeDialog->events();
    writeDialog->clearEvents();
    for (auto word : words)
    {
        // WriteDone closes the dialog through show_WRITE with the word's group and value; any
        // later words were already cleared.
        if (eventCommand(word) == EventCommand::WriteDone)
            return show_WRITE(false, eventGroup(word), 0, eventValue(word), 0);
        if (eventCommand(word) == EventCommand::Close)
        {
            // Closed without writing: the playing mode stays.
            writeShown = false;
            // Unhooked and removed before the deferred delete, as this runs inside the dialog's
            // own message.
            writeDialog->removeChangeListener(this);
            removeChildComponent(writeDialog.get());
            return deleteWhenIdle(std::move(writeDialog));
        }
    }
}

void MainComp::Action_VinfoP()
{
    if (parameterTable == nullptr) return;
    // Hiding keeps the window, so the whole queue is read; opening the write dialog does not
    // touch this queue.
    const auto words = parameterTable->events();
    parameterTable->clearEvents();
    for (auto word : words)
    {
        const int command = eventCommand(word);
        // A close only hides the table.
        if (command == EventCommand::Close)
            show_VinfoP(false, 0);
        else if (command == EventCommand::OpenWriteProgram || command == EventCommand::OpenWriteSetup)
        {
            show_VinfoP(false, 0);
            show_WRITE(true, eventGroup(word), eventChannel(word), eventValue(word), command);
        }
    }
}
