/*
 * Builds and runs the editor. The constructor takes the playing mode, builds the children through
 * Constuct, starts a 15 ms queue watch and joins the engine's listener list. Engine events from
 * any thread arrive through update_GUI_asyn. On the message thread that call triggers an async
 * update; elsewhere it sets a flag that QueueWatch collects. resized relays out the shown panels
 * and writes the editor's size into the settings. The destructor leaves the engine's list first,
 * then detaches from every child it listens to, saves an open set-up panel's edits and releases
 * the children.
 */
#include "editor/WorkPanel.h"
#include "core/PluginProcessor.h"
#include "core/SettingsPositions.h"
#include "editor/AboutPanel.h"
#include "editor/AppBar.h"
#include "editor/AppFoot.h"
#include "panels/ChMixerComp.h"
#include "panels/KeyBrd.h"
#include "objects/RecTrn.h"
#include "editor/MIDI_SETUP_VST.h"
#include "editor/MIDI_Sync.h"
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
#include "library/WriteSnd.h"
#include "library/VinfoPclass.h"
#include "library/Lib_Manager_Win.h"
#include "library/Lib_Manager_Comp.h"
#include "widgets/FeelAndLook.h"
#include "widgets/QelBut.h"
#include "widgets/VelmRes.h"
#include "widgets/WheelCnt.h"
#include "widgets/WoodSide.h"

MainComp::MainComp(TrelonAudioProcessor* p) : juce::AudioProcessorEditor(p), processor(p)
{
    // The mode is read before Constuct builds the children.
    editorPlayingMode = processor->getPlayingMode();
    logo = loadArtwork(VelmRes::logo);
    Constuct();
    queueWatch.startTimer(15);
    engine().addStateListener(this);
    // What was queued while no editor was open is handled on the first turn.
    triggerAsyncUpdate();
}

MainComp::~MainComp()
{
    // First out of the engine's list (under its lock): from here on no MIDI or audio
    // thread reaches this component, and no update is left pending.
    engine().removeStateListener(this);
    // The watch, the async update and the timer stop only after the engine can no longer raise an
    // update.
    queueWatch.stopTimer();
    cancelPendingUpdate();
    stopTimer();

    // The about panel's close timer and modal state are ended before the panel is released further
    // down.
    if (aboutPanel != nullptr)
    {
        aboutPanel->stopCloseTimer();
        aboutPanel->removeChangeListener(this);
        aboutPanel->exitModalState(0);
    }
    if (keyboard != nullptr)
    {
        keyboard->removeChangeListener(this);
        keyboard->octaveStrip->removeChangeListener(this);
        keyboard->modWheel->removeChangeListener(this);
        keyboard->pitchWheel->removeChangeListener(this);
    }
    if (appBar != nullptr)
    {
        appBar->removeChangeListener(this);
        appBar->winButtons->removeListener(this);
    }
    if (footer != nullptr) footer->removeChangeListener(this);
    if (libraryWindow != nullptr) libraryWindow->content()->removeChangeListener(this);

    // Any open receive or transmit panel is closed and deleted here, before the other children go.
    show_RECEIVE_TRANSMIT(false, 0);
    if (midiSetup != nullptr)
    {
        // Closing the editor closes the set-up panel: the ports chosen reach the ports file,
        // the latency edit the engine and the settings file.
        if (midiSetupShown)
        {
            engine().ReadWritePorts(1);
            keepLatencyEdit();
        }
        // The latency part is detached before its panel is deleted, so no change message reaches
        // this editor afterwards.
        midiSetup->latency->removeChangeListener(this);
        midiSetup.reset();
    }
    panels.clear();
    keyboard.reset();
    aboutPanel.reset();
    writeDialog.reset();
    parameterTable.reset();
    libraryWindow.reset();
    leftStrip.reset();
    rightStrip.reset();
    appBar.reset();
    footer.reset();
    logo = {};
}

MidiCntrState& MainComp::engine() const noexcept
{
    return processor->engine();
}

EditorState& MainComp::editorState() const noexcept
{
    return processor->editorState();
}

// For example, three calls from the MIDI thread within 15 ms leave one flag. QueueWatch exchanges
// it back to false and calls handleAsyncUpdate once, on the message thread.
void MainComp::update_GUI_asyn()
{
    if (juce::MessageManager::existsAndIsCurrentThread())
        triggerAsyncUpdate();
    else
        updatePending.store(true);
}

void MainComp::Constuct()
{
    auto& e = engine();

    leftStrip = std::make_unique<WoodSide>(false);
    rightStrip = std::make_unique<WoodSide>(true);
    addAndMakeVisible(*leftStrip);
    addAndMakeVisible(*rightStrip);

    keyboard =
        std::make_unique<KeyBrd>(e, processor->editorState().octave, processor->editorState().fixedVelocity);
    // The keyboard starts hidden but always on top, docked for the default size. The stored state
    // may show it at the end of Constuct.
    addChildComponent(*keyboard);
    keyboard->setAlwaysOnTop(true);
    keyboard->addChangeListener(this);
    keyboard->octaveStrip->addChangeListener(this);
    keyboard->modWheel->addChangeListener(this);
    keyboard->pitchWheel->addChangeListener(this);
    keyboard->placeAt(keyboardDock(kDefaultWidth, kDefaultHeight));

    appBar = std::make_unique<AppBar>(e);
    addAndMakeVisible(*appBar);
    appBar->setBounds(kSideMargin, 0, kDefaultWidth, kTitleBarHeight);
    appBar->addChangeListener(this);
    appBar->winButtons->addListener(this);

    footer = std::make_unique<AppFoot>(e);
    addAndMakeVisible(*footer);
    footer->addChangeListener(this);

    // This setSize runs resized while constructed is still false, so no layout or settings write
    // happens yet.
    setSize(kDefaultWidth, kDefaultHeight);

    // Queued before this component listens: the next engine event brings it to the footer.
    e.getPOLL();

    constructed = true;

    // The mixer is made now, so the SHOW_PANEL below finds it.
    panelFor(PanelId::Mixer);

    // The flag lives in the processor's editor state, so only the first editor of an instance
    // shows the splash.
    if (!editorState().aboutShown) showAbout(kSplashMs);
    editorState().aboutShown = true;

    Display_FXPatch();
    SHOW_PANEL(kMixerPanel, true, 0, 0, 0);

    // The keyboard comes back as the last editor of this instance left it.
    if (editorState().keyboardShown) showKeyboard(true);
}

void MainComp::paint(juce::Graphics& g)
{
    const int w = getWidth();
    g.fillAll(juce::Colour(0xFF191919));
    {
        // The panel painter fills whatever it is given: keep it to the title band.
        const juce::Graphics::ScopedSaveState state(g);
        g.reduceClipRegion(0, 0, w, kTitleBarHeight);
        artwork->feelAndLook.MakeColorPanel_R57(g, 0, 0, w, kTitleBarHeight, 0xFF000000);
    }
    if (logo.isValid())
    {
        // The logo is drawn at half size, right-aligned. For example, a 200 by 100 image is drawn
        // 100 by 50 at x = w - 136, y = 18.
        const int lw = logo.getWidth() / 2, lh = logo.getHeight() / 2;
        drawArtwork(g, logo, w - lw - 36, 18, lw, lh, 0, 0, logo.getWidth(), logo.getHeight());
    }
}

void MainComp::resized()
{
    // Resizes that come before Constuct has finished do nothing.
    if (!constructed) return;
    ResizePanels();

    // Every resize writes the new size to the settings as text.
    engine().setSetting(SettingsAt::kEditorWidth, juce::String(getWidth()));
    engine().setSetting(SettingsAt::kEditorHeight, juce::String(getHeight()));

    // While the about panel is up, the side strips are left where they are.
    if (!aboutShown) placeSideStrips();
}

void MainComp::placeSideStrips()
{
    const int w = getWidth(), h = getHeight();
    leftStrip->setBounds(0, 0, kSideMargin, h);
    rightStrip->setBounds(w - kSideMargin, 0, kSideMargin, h);
    leftStrip->setAlwaysOnTop(false);
    rightStrip->setAlwaysOnTop(true);
}

void MainComp::ResizePanels()
{
    const int w = getWidth(), h = getHeight();
    // A relayout only moves what is shown. The panels' own show operations write their codes;
    // kept as they were, a later hide still restores the panel shown before.
    auto& state = editorState();
    const int panelCode = state.panelCode, previousPanelCode = state.previousPanelCode;

    appBar->setBounds(kSideMargin, 0, w, kTitleBarHeight);
    appBar->winButtons->setBounds(2, 1, 54, 22);
    const auto work = layoutArea();
    for (auto& [id, panel] : panels)
        if (panel->shown && panel->component() != nullptr) panel->layout(areaOf(id, work));
    if (writeShown && writeDialog != nullptr) writeDialog->setSize(w, h);
    state.panelCode = panelCode;
    state.previousPanelCode = previousPanelCode;

    // The footer sits 24 px above the bottom, 20 px tall, between the side margins.
    footer->setBounds(kSideMargin, h - 24, w - 2 * kSideMargin, 20);
    keyboard->rescaleToOne();
    if (editorState().keyboardShown) dockKeyboard();
    if (aboutShown && aboutPanel != nullptr) aboutPanel->setBounds(0, 0, w, h);
    // The set-up panel keeps the editor's full width and is kMidiSetupFooterGap shorter than it.
    if (midiSetupShown && midiSetup != nullptr) midiSetup->setSize(w, h - kMidiSetupFooterGap);
}

juce::Rectangle<float> MainComp::keyboardDock(int width, int height)
{
    // For example, an editor 800 wide gives a dock at x 16, 768 wide and KeyBrd::kHeight tall,
    // resting on the editor's bottom edge.
    return juce::Rectangle<int>(kSideMargin, height - KeyBrd::kHeight, width - 2 * kSideMargin,
                                KeyBrd::kHeight)
        .toFloat();
}

void MainComp::dockKeyboard()
{
    keyboard->placeAt(keyboardDock(getWidth(), getHeight()));
    // Clearing and then setting always-on-top again brings the keyboard back in front of the other
    // children.
    keyboard->setAlwaysOnTop(false);
    keyboard->setAlwaysOnTop(true);
}

void MainComp::Display_FXPatch()
{
    // The tabs follow the playing-mode automation row, not editorPlayingMode.
    showModeTabs(engine().autoParams().getValue(kPlayingModeRow));
    // The controls panel refreshes only while it is shown.
    if (auto* controls = shownPanel<kontrols>(PanelId::Controls)) controls->Get_GUI();
    refreshMixerPrograms();
}

void MainComp::showModeTabs(int mode)
{
    if (mode != 1 && mode != 2) return;
    lightTab(appBar->programTab, mode == 1);
    lightTab(appBar->multiTab, mode == 2);
}

void MainComp::lightTab(int position, bool on)
{
    auto& tab = *appBar->tabs[position];
    if (tab.on() == on) return;
    tab.setOn(on);
    tab.repaint();
}
