#include "editor/MainComp.h"
#include "core/PluginProcessor.h"
#include "editor/AboutPanel.h"
#include "editor/AppBar.h"
#include "editor/AppFoot.h"
#include "panels/ChMixerComp.h"
#include "panels/KeyBrd.h"
#include "objects/RecTrn.h"
#include "widgets/QelBut.h"
#include "widgets/Vu_Meter.h"
#include "widgets/WheelCnt.h"

namespace
{
// A component closed from inside one of its own callbacks (its change message, its timer)
// must outlive that callback: it is deleted on a later turn of the message loop. The message
// owns it, so it goes away even when the loop ends before delivering it.
void deleteWhenIdle(std::unique_ptr<juce::Component> component)
{
    if (component == nullptr) return;
    std::shared_ptr<juce::Component> owned(component.release());
    juce::MessageManager::callAsync([owned]() mutable { owned.reset(); });
}
} // namespace

void MainComp::SHOW_PANEL(int code, bool show, int, int, int)
{
    switch (code)
    {
    case kAboutPanel:
        if (show)
            showAbout(0);
        else
            closeAbout();
        break;
    case kKeyboardPanel:
        showKeyboard(show);
        break;
    case kMixerPanel:
        showMixer(show);
        break;
    default:
        break;
    }
}

void MainComp::showAbout(int timeMs)
{
    if (aboutPanel != nullptr) return;
    aboutShown = true;
    aboutPanel = std::make_unique<AboutPanel>(engine(), timeMs);
    addChildComponent(*aboutPanel);
    aboutPanel->setBounds(0, 0, getWidth(), getHeight());
    aboutPanel->setAlwaysOnTop(true);
    aboutPanel->addChangeListener(this);
    aboutPanel->enterModalState(true);
}

void MainComp::closeAbout()
{
    aboutShown = false;
    if (aboutPanel != nullptr)
    {
        // The timer stops before anything else, so no late tick reaches a closed panel.
        aboutPanel->stopCloseTimer();
        aboutPanel->removeChangeListener(this);
        aboutPanel->setVisible(false);
        aboutPanel->exitModalState(0);
        removeChildComponent(aboutPanel.get());
        deleteWhenIdle(std::move(aboutPanel));
    }
    placeSideStrips();
}

void MainComp::showMixer(bool show)
{
    auto& e = engine();
    if (show)
    {
        mixer->SetPosition(16, 64, getWidth() - 32, getHeight() - 64);
        mixer->shown = mixerShown = true;
        mixer->setVisible(true);
        e.writePanelCode(kMixerPanel);
    }
    else
    {
        mixer->savedBounds = mixer->getBounds();
        mixer->shown = mixerShown = false;
        mixer->setBounds(-4000, 50, 50, 50);
        mixer->setVisible(false);
    }
    for (int c = 0; c < 16; ++c)
    {
        const int row = AutoParamTable::mixerRow(c, 11);
        mixer->Program_Changing(row, e.autoParams.getValue(row));
    }
}

void MainComp::showKeyboard(bool show)
{
    engine().keyboardShown = show;
    if (show) dockKeyboard();
    keyboard->setVisible(show);
}

void MainComp::appBarAction(int code)
{
    switch (code)
    {
    case AppBar::kAbout:
        SHOW_PANEL(kAboutPanel, !aboutShown, 0, 0, 0);
        break;
    case AppBar::kKeys:
        SHOW_PANEL(kKeyboardPanel, !engine().keyboardShown, 0, 0, 0);
        break;
    case AppBar::kMixer:
        SHOW_PANEL(kMixerPanel, true, 0, 0, 0);
        break;
    default:
        break; // the bar's drag, and tabs whose panels this editor does not have yet
    }
}

void MainComp::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    if (source == nullptr) return;
    auto& e = engine();
    if (aboutPanel != nullptr && source == aboutPanel.get())
    {
        if (aboutShown) SHOW_PANEL(kAboutPanel, false, 0, 0, 0);
    }
    else if (receivePanel != nullptr && source == receivePanel.get())
    {
        if (receivePanel->closeCode == RecTrn::kClose) show_RECEIVE_TRANSMIT(false, 0);
    }
    else if (source == appBar.get())
        appBarAction(appBar->code);
    else if (source == mixer.get())
    {
        if (mixerShown) mixerRequests();
        mixer->eventQueue.clearQuick();
    }
    else if (source == keyboard->octaveStrip.get())
        e.octave = keyboard->octaveStrip->octave;
    else if (source == keyboard->pitchWheel.get())
        e.Send_PchBn_Message(e.keyboardChannel, (int)keyboard->pitchWheel->position * 128, true);
    else if (source == keyboard->modWheel.get())
        e.Send_CC_Message(e.keyboardChannel, (int)keyboard->modWheel->position, true);
}

void MainComp::mixerRequests()
{
    auto& e = engine();
    const auto words = mixer->eventQueue;
    for (auto word : words)
    {
        const int channel = eventChannel(word);
        e.keyboardChannel = channel + 1;
        if (eventCommand(word) != kSelectionRequest) continue;
        const int selector = eventGroup(word);
        if (selector == kInsertChainSelector || selector == kAux1ChainSelector || selector == kAux2ChainSelector)
            continue; // the FX slots only make their channel the keyboard's
        if (selector != kProgramSelector)
        {
            SHOW_PANEL(0, true, selector, channel, 1);
            continue;
        }
        // In program mode the instrument first turns to the channel's part.
        if (e.autoParams.getValue(AutoParamTable::globalRow(1)) == 1 && e.ports != nullptr)
        {
            const juce::uint8 body[] = {0x40, (juce::uint8)channel};
            e.ports->SEND_VLM_SYSEX(juce::MemoryBlock(body, sizeof(body)));
        }
        const int program = e.autoParams.getValue(AutoParamTable::mixerRow(channel, AutoParamTable::kSlotProgram));
        SHOW_PANEL(0, true, kProgramSelector, channel, juce::jmax(1, program));
    }
}

void MainComp::handleAsyncUpdate()
{
    juce::Array<juce::uint32> midiWords;
    juce::Array<juce::uint64> words;
    engine().takeMidiEvents(midiWords);
    engine().takeEvents(words);
    for (auto w : midiWords)
        handleMidiEventWord(w);
    for (auto w : words)
        handleEventWord(w);
}

namespace
{
// Moves a wheel to a position the instrument reported, without a change message.
void moveWheelQuietly(WheelCnt& wheel, int position)
{
    wheel.position = juce::jlimit(wheel.minimum, wheel.maximum, (float)position);
    wheel.frame = (int)(wheel.position * 34.0f / 127.0f);
    wheel.repaint();
}
} // namespace

void MainComp::handleMidiEventWord(juce::uint32 word)
{
    auto& e = engine();
    const int kind = (int)(word >> 24);
    const int channel = (int)((word >> 16) & 0xFF);
    const int first = (int)((word >> 8) & 0xFF);
    const int second = (int)(word & 0xFF);
    const bool onKeyboardChannel = channel + 1 == e.keyboardChannel;
    switch (kind)
    {
    case 0x03:
        footer->setStatus(e.getInstrumentName() + ": ON-LINE");
        break;
    case 0x04:
        footer->setStatus("OFF-LINE");
        break;
    case 0x0B:
        Display_FXPatch();
        break;
    case 0x90:
        if (mixerShown && juce::isPositiveAndBelow(channel, 16))
        {
            auto& meter = *mixer->strips[channel]->meter;
            if (second >= meter.level)
            {
                meter.level = second;
                meter.repaint();
                meter.startTimer(60);
            }
        }
        break;
    case 0xB0:
        if (first == 1 && onKeyboardChannel) moveWheelQuietly(*keyboard->modWheel, second);
        break;
    case 0xE0:
        // The bend's 14-bit value lies in the low 16 bits.
        if (onKeyboardChannel) moveWheelQuietly(*keyboard->pitchWheel, (int)(word & 0xFFFF) / 128);
        break;
    default:
        break;
    }
}

void MainComp::handleEventWord(EventWord word)
{
    if (eventCommand(word) != 1 || !mixerShown) return;
    auto& table = engine().autoParams;
    const int row = eventId(word);
    if (table.getGroup(row) != AutoParamGroup::Mixer) return;
    if (table.getSubIndex(row) == 11)
        mixer->Program_Changing(row, eventValue(word));
    else
        mixer->Parameter_Changing(row, eventValue(word));
}
