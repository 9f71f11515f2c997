#pragma once
#include <juce_audio_processors/juce_audio_processors.h>
#include "core/EditorState.h"
#include "core/EngineListeners.h"
#include "widgets/EventWord.h"
#include "automation/AutoParamTable.h"
#include "widgets/SharedArtwork.h"
#include "editor/MIDI_SetupListener.h"
#include "editor/WinMovCan.h"
#include "editor/StpSelListener.h"
#include "browsers/PrgSelListener.h"
#include "editor/PanelId.h"
#include "core/FileMan.h"
#include <functional>
#include <map>

class TrelonAudioProcessor;
class MidiCntrState;
struct EditorState;
class ChMixerComp;
class WoodSide;
class KeyBrd;
class AboutPanel;
class AppBar;
class AppFoot;
class RecTrn;
class WriteSnd;
class VinfoPclass;
class Lib_Manager_Win;
class MIDI_Setup;

// The editor's content: title bar, footer, side strips, keyboard, mixer and the panels
// shown over them. It is the one receiver of the engine's editor events.
class MainComp : public juce::AudioProcessorEditor,
                 public juce::ChangeListener,
                 public qelbutListener,
                 public juce::ChangeBroadcaster,
                 public stateListener,
                 public MIDI_SetupListener,
                 public winToolListener,
                 public PrgSelListener,
                 public StpSelListener,
                 private juce::Timer,
                 private juce::AsyncUpdater
{
public:
    // Requests of SHOW_PANEL: the two overlays, and the two work panels the title bar asks
    // for by their panel code; any other code names a work panel by its SelectorType.
    static constexpr int kAboutPanel = 102, kKeyboardPanel = 105,
                         kControlsPanel = panelCodeOf(PanelId::Controls),
                         kMixerPanel = panelCodeOf(PanelId::Mixer);
    // The playing-mode row and the 25 ms check that follows its change.
    static constexpr int kPlayingModeRow = AutoParamTable::globalRow(AutoParamTable::kGlobalPlayingMode),
                         kModeCheckMs = 25;
    static constexpr int kDefaultWidth = EditorState::kDefaultWidth,
                         kDefaultHeight = EditorState::kDefaultHeight;
    static constexpr int kSplashMs = 2000;
    // Work area: below the title bar; selectors and the program panel leave a strip on top.
    // The wood strips fill the side margins.
    static constexpr int kTitleBarHeight = 64, kWorkTop = kTitleBarHeight, kSelectorTop = 126,
                         kSideMargin = 16;
    // A relayout leaves the work area this much short at its foot.
    static constexpr int kLayoutFootGap = 20;
    static constexpr int kWriteDialogHeight = 768;
    // A relayout leaves the set-up panel this much short of the editor's height.
    static constexpr int kMidiSetupFooterGap = 84;

    explicit MainComp(TrelonAudioProcessor* p);
    ~MainComp() override;

    // Builds the children; called once, by the constructor.
    void Constuct();

    void paint(juce::Graphics& g) override;
    void resized() override;
    // Lays out the bars, the shown work panel, the footer and the keyboard for the current
    // size. The panel codes stay as they are: a relayout shows no new panel.
    void ResizePanels();

    // Any thread. Off the message thread it only raises a flag that a short
    // timer picks up, so the audio and MIDI threads never post or wait.
    void update_GUI_asyn() override;
    // The MIDI set-up panel's report; carried out only while the panel is shown.
    void MidiSetupChanged(int code, int value) override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;
    void Action_Button(QelBut*, int) override {}
    void WIN_Action(int) override {}
    // The program panel's and the setup selector's words: choices, previews and the
    // parameter table request.
    void PrgSelMessage(unsigned long long word) override;
    void StpSelMessage(unsigned long long word) override;
    // Makes a program current on a channel; notifyHost reports it through the bank and
    // number rows (from which the host's set sends it), otherwise only the editor hears.
    void Select_PRG(int channel, int program, bool notifyHost);
    // Loads a setup into the edited multi; notifyHost reports it through the multi bank and
    // number rows, otherwise only the editor hears.
    void Select_STP(int setup, bool notifyHost);

    // Takes every word out of both engine queues and handles them in order, MIDI words first.
    void drainQueues();

    // Hides the shown work panel and shows the requested one, or toggles an overlay.
    void SHOW_PANEL(int code, bool show, int selectorType, int a, int b);
    // Shows again, at its saved bounds, the hidden work panel a panel code names.
    void RESTORE_PANEL(int code);
    // The playing-mode tabs and the mixer's program rows after an arrangement was applied.
    void Display_FXPatch();
    // The PROGRAM (1) and MULTI (2) tabs.
    void Change_MODE(int mode, bool unused = false);

    // Show routines: true shows the panel, false hides (and parks) it.
    void show_MIXER(bool show);
    void show_SLIDERSCNT(bool show);
    void show_STPSEL(bool show, int channel, int unused = 0);
    void show_PRGSEL(bool show, int channel, int programId);
    void show_FXCSEL(bool show, int slot, int channel, int chainId, bool unused = false);
    void show_ALGSEL(bool show, int channel, int id, int unused = 0);
    void show_KMPSEL(bool show, int channel, int id, int unused = 0, int unused2 = 0);
    void show_PATINSEL(bool show, int channel, int id);
    void show_PATSHSEL(bool show, int channel, int id);
    void show_PATVLSEL(bool show, int channel, int id);
    void show_SNGSEL(bool show, int channel, int id);
    void show_WRITE(bool show, int type, int channel, int value, int mode);
    void show_VinfoP(bool show, int channel);
    void show_Lib(bool show);
    // show true: opens the receive panel (direction 2012 receive, 2013 transmit) below the
    // title bar unless one is open; show false: closes and deletes the open panel.
    void show_RECEIVE_TRANSMIT(bool show, int direction);
    // show true: opens the MIDI set-up panel over the whole editor and polls the instrument;
    // false: closes it (later, when called from its own button) and writes the ports file.
    void show_MIDI(bool show);
    // Carries out a MidiSetupCode: ports, the four options (saved at once), closing, the
    // receive and transmit panels.
    void Config_MIDI(int code, int value);

    // The title bar's arrangement menu, "Load Arrangement" and "Save Arrangement" (nothing in
    // the editor opens it). Load reads an arrangement file and applies it as the host's
    // program-state restore does; save writes the live arrangement. The choice and the file
    // dialog close on later turns; a file that cannot be used, and a failed write, are told
    // on the footer and change nothing.
    void PopAppBarMenu();
    // Shows one of the editor's menus in the pop-up look; `chosen` hears the item id (0: the
    // menu was dismissed) on a later turn, and never once the editor is gone.
    void showFileMenu(juce::PopupMenu menu, std::function<void(MainComp&, int chosenId)> chosen);

    // The words of the FX chain selector, the write dialog and the parameter table window.
    void FxcSelAction(const EventQueue& queue);
    void Action_Write();
    void Action_VinfoP();

    MidiCntrState& engine() const noexcept;
    EditorState& editorState() const noexcept;

    // The work panel an id names, as its own class; null until it is first needed (the FX
    // chain selector also from its hide to its next show).
    template <typename Panel> Panel* getPanel(PanelId id) const
    {
        return dynamic_cast<Panel*>(panelComponent(id));
    }
    // Shown as the editor counts it: from a show of the panel until its next hide.
    bool isShown(PanelId id) const;
    // The mixer lives as long as the editor.
    ChMixerComp& getMixer() const;

private:
    // What only the checks read (tests/support/EditorProbe.h).
    friend struct EditorProbe;

    // One work panel as the editor holds it (editor/WorkPanel.h); the factory's products
    // (MainComp_Panels.cpp): one adaptor a panel class.
    class WorkPanel;
    template <typename Panel> class PanelOf;
    struct PanelRequest;
    // The factory: the panel an id names, built and added to the editor.
    std::unique_ptr<WorkPanel> makePanel(PanelId id);
    // The panel an id names, made on first need; findPanel gives null until then.
    WorkPanel& panelFor(PanelId id);
    WorkPanel* findPanel(PanelId id) const;
    juce::Component* panelComponent(PanelId id) const;
    // The panel as its own class while the editor counts it shown; null otherwise.
    template <typename Panel> Panel* shownPanel(PanelId id) const
    {
        return isShown(id) ? getPanel<Panel>(id) : nullptr;
    }
    // What every show routine does: the editor's flag, then the panel shows in its area or hides.
    void showPanel(PanelId id, bool show, const PanelRequest& request);
    // Where a panel of that kind is shown, within the given work area.
    static juce::Rectangle<int> areaOf(PanelId id, juce::Rectangle<int> work);

    TrelonAudioProcessor* processor;
    int pendingRow = 0;
    // The work panels, in the order of their ids (the order of the hide pass).
    std::map<PanelId, std::unique_ptr<WorkPanel>> panels;
    std::unique_ptr<WoodSide> leftStrip, rightStrip;
    std::unique_ptr<KeyBrd> keyboard;
    std::unique_ptr<AboutPanel> aboutPanel;
    std::unique_ptr<RecTrn> receivePanel;
    bool receiveShown = false;
    std::unique_ptr<MIDI_Setup> midiSetup;
    bool midiSetupShown = false;
    std::unique_ptr<WriteSnd> writeDialog;
    bool writeShown = false;
    std::unique_ptr<VinfoPclass> parameterTable;
    bool parameterTableShown = false;
    std::unique_ptr<AppBar> appBar;
    std::unique_ptr<AppFoot> footer;
    std::unique_ptr<Lib_Manager_Win> libraryWindow;
    bool constructed = false;
    juce::Image logo;
    Artwork artwork; // shared with every other open editor
    int editorPlayingMode = 1;
    bool aboutShown = false;
    // The arrangement menu's file dialog: it closes with the editor, which is then not called.
    FileMan arrangementDialog;

    void handleAsyncUpdate() override;
    void timerCallback() override;

    struct QueueWatch : juce::Timer
    {
        explicit QueueWatch(MainComp& o) : owner(o) {}
        void timerCallback() override
        {
            if (owner.updatePending.exchange(false)) owner.handleAsyncUpdate();
        }
        MainComp& owner;
    };
    std::atomic<bool> updatePending{false};
    QueueWatch queueWatch{*this};
    juce::Array<juce::uint32> midiWordsInHand;
    juce::Array<juce::uint64> wordsInHand;

    void placeSideStrips();
    void showAbout(int timeMs);
    void closeAbout();
    void showKeyboard(bool show);
    void dockKeyboard();
    // The keyboard's place at the foot of an editor of this size, between the side margins.
    static juce::Rectangle<float> keyboardDock(int width, int height);
    void keyboardToFront();
    // Repaints a title-bar tab only when its state changes.
    void lightTab(int position, bool on);
    // Lights PROGRAM for mode 1 and MULTI for mode 2; any other mode leaves both.
    void showModeTabs(int mode);
    // Saves the mixer's bounds and parks it, without touching the editor's flag.
    void hideMixer();
    void refreshMixerPrograms();
    void mixerRowChanged(int row, int value);
    void appBarAction(int code);
    void mixerWords();
    void handleMidiEventWord(juce::uint32 word);
    // The connection text of the footer and, when shown, of the MIDI set-up panel.
    void showConnection(const juce::String& text);
    void loadMidiSetup();
    void choosePort(bool isInput, int position);
    // The latency part's edit, handed to the engine and its settings when the panel closes.
    void keepLatencyEdit();
    void handleEventWord(EventWord word);
    // The arrangement menu's work once its dialog picked a file: false, with the reason
    // reported, when nothing was applied or written.
    bool loadArrangementFile(const juce::File& file);
    bool saveArrangementFile(const juce::File& file);
    juce::Rectangle<int> workArea() const;
    // The work area as a relayout places the panels; the FX chain selector's place at its
    // show too, so a resize never moves its foot.
    juce::Rectangle<int> layoutArea() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MainComp)
};
