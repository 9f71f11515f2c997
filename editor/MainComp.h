#pragma once
#include <juce_audio_processors/juce_audio_processors.h>
#include "core/EngineListeners.h"
#include "widgets/EventWord.h"
#include "widgets/SharedArtwork.h"
#include "editor/MIDI_SetupListener.h"
#include "editor/WinMovCan.h"

class TrelonAudioProcessor;
class MidiCntrState;
class ChMixerComp;
class WoodSide;
class KeyBrd;
class AboutPanel;
class AppBar;
class AppFoot;
class RecTrn;

// The editor's content: title bar, footer, side strips, keyboard, mixer and the panels
// shown over them. It is the one receiver of the engine's editor events.
class MainComp : public juce::AudioProcessorEditor,
                 public juce::ChangeListener,
                 public qelbutListener,
                 public juce::ChangeBroadcaster,
                 public stateListener,
                 public MIDI_SetupListener,
                 public winToolListener,
                 private juce::Timer,
                 private juce::AsyncUpdater
{
public:
    // Panel requests of SHOW_PANEL.
    static constexpr int kAboutPanel = 102, kKeyboardPanel = 105, kMixerPanel = 113;
    // Selector types of SHOW_PANEL requests, and the panels' selection-request command.
    static constexpr int kInsertChainSelector = 0, kAux1ChainSelector = 3, kAux2ChainSelector = 6,
                         kProgramSelector = 11;
    static constexpr int kSelectionRequest = 12;
    static constexpr int kDefaultWidth = 1028, kDefaultHeight = 730;
    static constexpr int kSplashMs = 2000;

    explicit MainComp(TrelonAudioProcessor* p);
    ~MainComp() override;

    // Builds the children; called once, by the constructor.
    void Constuct();

    void paint(juce::Graphics& g) override;
    void resized() override;
    // Lays out the bars, the shown work panel, the footer and the keyboard for the current size.
    void ResizePanels();

    // Any thread. Off the message thread it only raises a flag that a short
    // timer picks up, so the audio and MIDI threads never post or wait.
    void update_GUI_asyn() override;
    void MidiSetupChanged(int, int) override {}
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;
    void Action_Button(QelBut*, int) override {}
    void WIN_Action(int) override {}

    // Shows or hides one panel.
    void SHOW_PANEL(int code, bool show, int selectorType, int channel, int value);
    // The playing-mode tabs and the mixer's program rows after an arrangement was applied.
    void Display_FXPatch();

    MidiCntrState& engine() const noexcept;

    TrelonAudioProcessor* processor;
    int pendingRow = 0;
    std::unique_ptr<ChMixerComp> mixer;
    bool mixerShown = false;
    std::unique_ptr<WoodSide> leftStrip, rightStrip;
    std::unique_ptr<KeyBrd> keyboard;
    std::unique_ptr<AboutPanel> aboutPanel;
    std::unique_ptr<AppBar> appBar;
    std::unique_ptr<AppFoot> footer;
    bool constructed = false;
    juce::Image logo;
    Artwork artwork; // shared with every other open editor
    int editorPlayingMode = 1;
    bool aboutShown = false;

    // --- receive panel ---
    // show true: opens the receive panel (direction 2012 receive, 2013 transmit) below the
    // title bar unless one is open; show false: closes and deletes the open panel.
    void show_RECEIVE_TRANSMIT(bool show, int direction);
    std::unique_ptr<RecTrn> receivePanel;
    bool receiveShown = false;

private:
    void handleAsyncUpdate() override;
    void timerCallback() override {}

    struct QueueWatch : juce::Timer
    {
        explicit QueueWatch(MainComp& o) : owner(o) {}
        void timerCallback() override
        {
            if (owner.updatePending.exchange(false))
                owner.handleAsyncUpdate();
        }
        MainComp& owner;
    };
    std::atomic<bool> updatePending{false};
    QueueWatch queueWatch{*this};

    void placeSideStrips();
    void showAbout(int timeMs);
    void closeAbout();
    void showMixer(bool show);
    // The mixer's queued requests: the keyboard channel, and the program panel of a channel.
    void mixerRequests();
    void showKeyboard(bool show);
    void dockKeyboard();
    void appBarAction(int code);
    void handleMidiEventWord(juce::uint32 word);
    void handleEventWord(EventWord word);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MainComp)
};
