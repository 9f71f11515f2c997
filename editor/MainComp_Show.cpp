#include "editor/MainComp.h"
#include "core/PluginProcessor.h"
#include "editor/AboutPanel.h"
#include "editor/AppBar.h"
#include "widgets/QelBut.h"
#include "panels/ChMixerComp.h"
#include "panels/KeyBrd.h"
#include "panels/kontrols.h"
#include "browsers/StpSelClass.h"
#include "browsers/FxcSelClass.h"
#include "browsers/SngSelClass.h"
#include "browsers/AlgSelClass.h"
#include "browsers/KmpSelClass.h"
#include "browsers/PatInSelClass.h"
#include "browsers/PatShSelClass.h"
#include "browsers/PatVlSelClass.h"
#include "browsers/PrgSelClass.h"
#include "widgets/WoodSide.h"
#include "editor/MainComp_Defer.h"
#include "editor/PanelParking.h"

namespace
{
struct Parking
{
    int x, y;
};
constexpr Parking kControlsParking{-2000, -2000}, kMixerParking{-4000, 50}, kProgramParking{-3600, -3000},
    kSetupParking{-3800, -3000}, kFxChainParking{-3200, -3000};

void park(juce::Component& c, Parking at)
{
    c.setVisible(false);
    c.setBounds(at.x, at.y, kParkedSize, kParkedSize);
}
} // namespace

juce::Rectangle<int> MainComp::workArea() const
{
    return {kSideMargin, kWorkTop, getWidth() - 2 * kSideMargin, getHeight() - kWorkTop};
}

juce::Rectangle<int> MainComp::selectorArea() const
{
    return workArea().withTop(kSelectorTop);
}

juce::Rectangle<int> MainComp::layoutArea() const
{
    return workArea().withTrimmedBottom(kLayoutFootGap);
}

void MainComp::SHOW_PANEL(int code, bool show, int type, int a, int b)
{
    if (code == kKeyboardPanel) return showKeyboard(show);
    if (code == kAboutPanel)
    {
        if (show)
            showAbout(b);
        else
            closeAbout();
        return;
    }

    // The hide pass: whatever work panel is shown goes, in this order.
    if (controlsShown) show_SLIDERSCNT(false);
    if (mixerShown) show_MIXER(false);
    if (algorithmSelectorShown && algorithmSelector != nullptr && algorithmSelector->shown) show_ALGSEL(false, 0, 0);
    if (fxChainSelectorShown && fxChainSelector != nullptr && fxChainSelector->shown) show_FXCSEL(false, 0, 0, 0);
    if (keymapSelectorShown && keymapSelector != nullptr && keymapSelector->shown) show_KMPSEL(false, 0, 0);
    if (intonationSelectorShown && intonationSelector != nullptr && intonationSelector->shown)
        show_PATINSEL(false, 0, 0);
    if (shiftPatternSelectorShown && shiftPatternSelector != nullptr && shiftPatternSelector->shown)
        show_PATSHSEL(false, 0, 0);
    if (velocityPatternSelectorShown && velocityPatternSelector != nullptr && velocityPatternSelector->shown)
        show_PATVLSEL(false, 0, 0);
    if (programPanelShown && programPanel != nullptr && programPanel->shown) show_PRGSEL(false, 0, 0);
    if (setupSelectorShown && setupSelector != nullptr && setupSelector->shown) show_STPSEL(false, 0);
    if (songSelectorShown && songSelector != nullptr && songSelector->shown) show_SNGSEL(false, 0, 0);

    if (code == kControlsPanel) return show_SLIDERSCNT(show);
    if (code == kMixerPanel) return show_MIXER(show);
    switch (type)
    {
    case kInsertSlot:
    case kAux1Slot:
    case kAux2Slot: show_FXCSEL(show, type, a, b); break;
    case kProgramSelector: show_PRGSEL(show, a, b); break;
    case kIntonationSelector: show_PATINSEL(show, a, b); break;
    case kSongSelector: show_SNGSEL(show, a, b); break;
    case kSetupSelector: show_STPSEL(show, a); break;
    case kKeymapSelector: show_KMPSEL(show, a, b); break;
    case kShiftPatternSelector: show_PATSHSEL(show, a, b); break;
    case kVelocityPatternSelector: show_PATVLSEL(show, a, b); break;
    case kAlgorithmSelector: show_ALGSEL(show, a, b); break;
    default: break; // names no selector: only hides
    }
}

template <typename Selector> void MainComp::restoreSelector(Selector* selector, bool& flag)
{
    if (selector == nullptr) return; // never built in this editor: nothing to bring back
    flag = true;
    const auto r = selector->savedBounds;
    selector->setBounds(r);
    selector->ShowMe(r.getX(), r.getY(), r.getWidth(), r.getHeight());
    selector->setVisible(selector->shown);
}

void MainComp::RESTORE_PANEL(int code)
{
    auto& state = editorState();
    const auto bringBack = [](auto& panel) {
        panel.shown = true;
        panel.setBounds(panel.savedBounds);
        panel.setAlwaysOnTop(false);
        panel.setAlwaysOnTop(true);
        panel.setVisible(panel.shown);
    };
    switch (code)
    {
    case kControlsPanel:
        if (controls == nullptr) return;
        controlsShown = true;
        controls->setBounds(controls->savedBounds);
        state.writePanelCode(kControlsPanel);
        controls->setVisible(true);
        break;
    case kMixerPanel:
        mixerShown = mixer->shown = true;
        mixer->setBounds(mixer->savedBounds);
        mixer->setVisible(true);
        state.writePanelCode(kMixerPanel);
        break;
    case kAlgorithmCode: restoreSelector(algorithmSelector.get(), algorithmSelectorShown); break;
    case kKeymapCode: restoreSelector(keymapSelector.get(), keymapSelectorShown); break;
    case kIntonationCode: restoreSelector(intonationSelector.get(), intonationSelectorShown); break;
    case kShiftPatternCode: restoreSelector(shiftPatternSelector.get(), shiftPatternSelectorShown); break;
    case kVelocityPatternCode: restoreSelector(velocityPatternSelector.get(), velocityPatternSelectorShown); break;
    case kSongCode:
        if (songSelector != nullptr) songSelector->shown = true;
        restoreSelector(songSelector.get(), songSelectorShown);
        break;
    case kProgramCode:
        if (programPanel == nullptr) return;
        programPanelShown = true;
        bringBack(*programPanel);
        state.writePanelCode(kProgramCode);
        break;
    case kSetupCode:
        if (setupSelector == nullptr) return;
        setupSelectorShown = true;
        bringBack(*setupSelector);
        state.writePanelCode(kSetupCode);
        break;
    default: break; // the FX chain selector is gone once hidden; other codes name nothing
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

void MainComp::showKeyboard(bool show)
{
    editorState().keyboardShown = show;
    if (show)
    {
        ResizePanels();
        keyboardToFront();
    }
    else
    {
        keyboard->placeAt(juce::Rectangle<int>(16, getHeight() - 172, getWidth() - 32, 172).toFloat());
        ResizePanels();
    }
    keyboard->setVisible(editorState().keyboardShown);
}

void MainComp::keyboardToFront()
{
    if (!editorState().keyboardShown) return;
    keyboard->setAlwaysOnTop(false);
    keyboard->setAlwaysOnTop(true);
}

void MainComp::refreshMixerPrograms()
{
    for (int c = 0; c < 16; ++c)
    {
        const int row = AutoParamTable::mixerRow(c, AutoParamTable::kSlotProgram);
        mixerRowChanged(row, engine().autoParams().getValue(row));
    }
}

void MainComp::hideMixer()
{
    mixer->savedBounds = mixer->getBounds();
    mixer->shown = false;
    park(*mixer, kMixerParking);
}

void MainComp::show_MIXER(bool show)
{
    mixerShown = show;
    if (show)
    {
        const auto r = workArea();
        mixer->SetPosition(r.getX(), r.getY(), r.getWidth(), r.getHeight());
        mixer->shown = true;
        mixer->setVisible(true);
        editorState().writePanelCode(kMixerPanel);
    }
    else
        hideMixer();
    refreshMixerPrograms();
}

void MainComp::show_SLIDERSCNT(bool show)
{
    controlsShown = show;
    if (controls == nullptr)
    {
        controls = std::make_unique<kontrols>(processor);
        addChildComponent(*controls);
        controls->addChangeListener(this);
    }
    if (show)
    {
        const auto r = workArea();
        controls->ChangeChannel(0);
        controls->SetPosition(r.getX(), r.getY(), r.getWidth(), r.getHeight());
        editorState().writePanelCode(kControlsPanel);
        controls->setVisible(true);
        controls->Get_GUI();
    }
    else
    {
        controls->savedBounds = controls->getBounds();
        park(*controls, kControlsParking);
    }
}

void MainComp::show_STPSEL(bool show, int channel, int)
{
    if (setupSelector == nullptr)
    {
        setupSelector = std::make_unique<StpSelClass>(engine());
        addChildComponent(*setupSelector);
        setupSelector->addStpSelListener(this);
    }
    setupSelectorShown = show;
    if (!show)
    {
        setupSelector->savedBounds = setupSelector->getBounds();
        setupSelector->shown = false;
        park(*setupSelector, kSetupParking);
        return keyboardToFront();
    }
    mixerShown = false;
    hideMixer();
    refreshMixerPrograms();
    setupSelector->Populate(channel, kSetupSelector);
    const auto r = workArea();
    setupSelector->StpShowMe(r.getX(), r.getY(), r.getWidth(), r.getHeight());
    keyboardToFront();
}

void MainComp::show_PRGSEL(bool show, int channel, int programId)
{
    const bool programMode = processor->playingMode == 1;
    if (show && programMode)
    {
        // The mixer's header row stays above the program panel.
        const auto r = workArea();
        mixerShown = mixer->shown = true;
        mixer->SetPosition(r.getX(), r.getY(), r.getWidth(), kSelectorTop - kWorkTop);
        mixer->setVisible(true);
        editorState().writePanelCode(kMixerPanel);
    }
    if (programPanel == nullptr)
    {
        programPanel = std::make_unique<PrgSelClass>(processor);
        addChildComponent(*programPanel);
        programPanel->addListener(this);
    }
    programPanelShown = show;
    if (show)
    {
        programPanel->Populate(channel, kProgramSelector, programId);
        const auto r = selectorArea();
        programPanel->ShowMePrgSel(channel, r.getX(), r.getY(), r.getWidth(), r.getHeight());
    }
    else
    {
        programPanel->savedBounds = programPanel->getBounds();
        programPanel->shown = false;
        park(*programPanel, kProgramParking);
        if (programMode) show_MIXER(true);
    }
    keyboardToFront();
}

void MainComp::show_FXCSEL(bool show, int slot, int channel, int chainId, bool)
{
    fxChainSelectorShown = show;
    if (!show)
    {
        if (fxChainSelector == nullptr) return;
        fxChainSelector->shown = false;
        park(*fxChainSelector, kFxChainParking);
        // The close word comes from the selector's own message: it goes on a later turn.
        fxChainSelector->removeChangeListener(this);
        removeChildComponent(fxChainSelector.get());
        deleteWhenIdle(std::move(fxChainSelector));
        RESTORE_PANEL(editorState().previousPanelCode);
        return keyboardToFront();
    }
    if (fxChainSelector == nullptr)
    {
        fxChainSelector = std::make_unique<FxcSelClass>(engine(), editorState());
        addChildComponent(*fxChainSelector);
        fxChainSelector->addChangeListener(this);
    }
    const auto r = layoutArea();
    fxChainSelector->Open(channel, slot, r.getX(), r.getY(), r.getWidth(), r.getHeight(), chainId);
    keyboardToFront();
}

template <typename Selector>
void MainComp::showSelector(std::unique_ptr<Selector>& selector, bool& flag, bool show, int channel, int id)
{
    if (selector == nullptr)
    {
        selector = std::make_unique<Selector>(engine(), editorState());
        addChildComponent(*selector);
        selector->addChangeListener(this);
    }
    flag = show;
    if (!show)
    {
        selector->Hide();
        RESTORE_PANEL(editorState().previousPanelCode);
        return;
    }
    const auto r = selectorArea();
    selector->Open(channel, id, r.getX(), r.getY(), r.getWidth(), r.getHeight());
}

void MainComp::show_ALGSEL(bool show, int channel, int id, int)
{
    showSelector(algorithmSelector, algorithmSelectorShown, show, channel, id);
}
void MainComp::show_KMPSEL(bool show, int channel, int id, int, int)
{
    showSelector(keymapSelector, keymapSelectorShown, show, channel, id);
}
void MainComp::show_PATINSEL(bool show, int channel, int id)
{
    showSelector(intonationSelector, intonationSelectorShown, show, channel, id);
}
void MainComp::show_PATSHSEL(bool show, int channel, int id)
{
    showSelector(shiftPatternSelector, shiftPatternSelectorShown, show, channel, id);
}
void MainComp::show_PATVLSEL(bool show, int channel, int id)
{
    showSelector(velocityPatternSelector, velocityPatternSelectorShown, show, channel, id);
}
void MainComp::show_SNGSEL(bool show, int channel, int id)
{
    showSelector(songSelector, songSelectorShown, show, channel, id);
}

void MainComp::Change_MODE(int mode, bool)
{
    editorPlayingMode = mode;
    auto& table = engine().autoParams();
    if (mode == 2)
    {
        processor->Vlm_Change_Mode(2);
        showModeTabs(2);
        const int current = table.getValue(AutoParamTable::globalRow(AutoParamTable::kGlobalMulti));
        const int setup = current < 2 ? 1 : current;
        SHOW_PANEL(kSetupCode, true, kSetupSelector, 0, setup);
    }
    else if (mode == 1)
    {
        processor->Vlm_Change_Mode(1);
        showModeTabs(1);
        const int channel = juce::jlimit(0, 15, engine().getKeyboardChannel() - 1);
        const int program = table.getValue(AutoParamTable::mixerRow(channel, AutoParamTable::kSlotProgram));
        SHOW_PANEL(kProgramCode, true, kProgramSelector, channel, program < 2 ? 1 : program);
    }
    keyboardToFront();
}
