#include "editor/MainComp.h"
#include "core/PluginProcessor.h"
#include "editor/AboutPanel.h"
#include "editor/AppBar.h"
#include "editor/AppFoot.h"
#include "panels/ChMixerComp.h"
#include "panels/KeyBrd.h"
#include "objects/RecTrn.h"
#include "widgets/QelBut.h"
#include "widgets/VelmRes.h"
#include "widgets/WheelCnt.h"
#include "widgets/WoodSide.h"

MainComp::MainComp(TrelonAudioProcessor* p) : juce::AudioProcessorEditor(p), processor(p)
{
    editorPlayingMode = processor->playingMode.load();
    logo = loadArtwork(VelmRes::logo);
    Constuct();
    queueWatch.startTimer(15);
    engine().addStateListener(this);
}

MainComp::~MainComp()
{
    // First out of the engine's list (under its lock): from here on no MIDI or audio
    // thread reaches this component, and no update is left pending.
    engine().removeStateListener(this);
    queueWatch.stopTimer();
    cancelPendingUpdate();
    stopTimer();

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
    if (mixer != nullptr) mixer->removeChangeListener(this);
    if (appBar != nullptr)
    {
        appBar->removeChangeListener(this);
        appBar->winButtons->removeListener(this);
    }
    if (footer != nullptr) footer->removeChangeListener(this);

    show_RECEIVE_TRANSMIT(false, 0);
    mixer.reset();
    keyboard.reset();
    aboutPanel.reset();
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
    e.transferInProgress[0] = e.transferInProgress[1] = false;

    leftStrip = std::make_unique<WoodSide>(false);
    rightStrip = std::make_unique<WoodSide>(true);
    addAndMakeVisible(*leftStrip);
    addAndMakeVisible(*rightStrip);

    keyboard = std::make_unique<KeyBrd>(e);
    addChildComponent(*keyboard);
    keyboard->setAlwaysOnTop(true);
    keyboard->addChangeListener(this);
    keyboard->octaveStrip->addChangeListener(this);
    keyboard->modWheel->addChangeListener(this);
    keyboard->pitchWheel->addChangeListener(this);
    keyboard->placeAt({16.0f, 558.0f, 996.0f, 172.0f});

    appBar = std::make_unique<AppBar>(e);
    addAndMakeVisible(*appBar);
    appBar->setBounds(16, 0, kDefaultWidth, 64);
    appBar->addChangeListener(this);
    appBar->winButtons->addListener(this);

    footer = std::make_unique<AppFoot>(e);
    addAndMakeVisible(*footer);
    footer->addChangeListener(this);

    setSize(kDefaultWidth, kDefaultHeight);

    // Queued before this component listens: the next engine event brings it to the footer.
    e.getPOLL();

    constructed = true;

    mixer = std::make_unique<ChMixerComp>(processor);
    addChildComponent(*mixer);
    mixer->addChangeListener(this);

    if (!e.aboutShown) showAbout(kSplashMs);
    e.aboutShown = true;

    Display_FXPatch();
    SHOW_PANEL(kMixerPanel, true, 0, 0, 0);

    // The keyboard comes back as the last editor of this instance left it.
    if (e.keyboardShown) showKeyboard(true);
}

void MainComp::paint(juce::Graphics& g)
{
    const int w = getWidth();
    g.fillAll(juce::Colour(0xFF191919));
    {
        // The panel painter fills whatever it is given: keep it to the title band.
        const juce::Graphics::ScopedSaveState state(g);
        g.reduceClipRegion(0, 0, w, 64);
        artwork->feelAndLook.MakeColorPanel_R57(g, 0, 0, w, 64, 0xFF000000);
    }
    if (logo.isValid())
    {
        const int lw = logo.getWidth() / 2, lh = logo.getHeight() / 2;
        drawArtwork(g, logo, w - lw - 36, 18, lw, lh, 0, 0, logo.getWidth(), logo.getHeight());
    }
}

void MainComp::resized()
{
    if (!constructed) return;
    ResizePanels();

    auto& settings = engine().settings;
    while (settings.size() < 8)
        settings.add({});
    settings.set(6, juce::String(getWidth()));
    settings.set(7, juce::String(getHeight()));

    if (!aboutShown) placeSideStrips();
}

void MainComp::placeSideStrips()
{
    const int w = getWidth(), h = getHeight();
    leftStrip->setBounds(0, 0, 16, h);
    rightStrip->setBounds(w - 16, 0, 16, h);
    leftStrip->setAlwaysOnTop(false);
    rightStrip->setAlwaysOnTop(true);
}

void MainComp::ResizePanels()
{
    const int w = getWidth(), h = getHeight();
    appBar->setBounds(16, 0, w, 64);
    appBar->winButtons->setBounds(2, 1, 54, 22);
    if (mixerShown)
    {
        mixer->SetPosition(16, 64, w - 32, h - 84);
        mixer->shown = true;
        mixer->setVisible(true);
        engine().writePanelCode(kMixerPanel);
    }
    footer->setBounds(16, h - 24, w - 32, 20);
    keyboard->rescaleToOne();
    if (engine().keyboardShown) dockKeyboard();
    if (aboutShown && aboutPanel != nullptr) aboutPanel->setBounds(0, 0, w, h);
}

void MainComp::dockKeyboard()
{
    keyboard->placeAt(juce::Rectangle<int>(16, getHeight() - 172, getWidth() - 32, 172).toFloat());
    keyboard->setAlwaysOnTop(false);
    keyboard->setAlwaysOnTop(true);
}

void MainComp::Display_FXPatch()
{
    auto& e = engine();
    const int mode = e.autoParams.getValue(AutoParamTable::globalRow(1));
    appBar->tabs[appBar->programTab]->on = mode == 1;
    appBar->tabs[appBar->multiTab]->on = mode == 2;
    appBar->tabs[appBar->programTab]->repaint();
    appBar->tabs[appBar->multiTab]->repaint();
    for (int c = 0; c < 16; ++c)
    {
        const int row = AutoParamTable::mixerRow(c, 11);
        mixer->Program_Changing(row, e.autoParams.getValue(row));
    }
}
