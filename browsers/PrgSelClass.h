#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "browsers/PrgSelListener.h"
#include "widgets/EventWord.h"
#include <array>

class TrelonAudioProcessor;
class MidiCntrState;
class ProgPanel;
class QelCont;
class QelLabel;
class LCD_Comp;

// The program panel of one MIDI channel: an LCD line with the program, the program browser
// that a click on the LCD opens, and a front panel of value controls bound to the channel's
// automation rows, laid out for the program's mode (organ or synthesis).
class PrgSelClass : public juce::Component,
                    public QelContListener,
                    public juce::ChangeListener,
                    public qelbutListener,
                    public juce::Timer
{
public:
    static constexpr int kNumControls = 50;
    static constexpr int kOrganMode = 99; // panelMode while the organ panel is shown
    static constexpr int kRedisplayMs = 50;
    static constexpr int kNumMixerControls = 7;
    static constexpr int kNumDrawbars = 9;
    // Where the LCD rests while the browser is closed and while it is open.
    static constexpr juce::Point<int> kLcdHome{10, 10}, kLcdOverBrowser{360, 22};

    explicit PrgSelClass(TrelonAudioProcessor* processor);
    ~PrgSelClass() override;

    // Adds a receiver of the browser's words, once (message thread).
    void addListener(PrgSelListener* l) { listeners_.add(l); }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void Value_Changed(QelCont* control, unsigned long long word) override;
    void timerCallback() override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;
    void Action_Button(QelBut* button, int id) override;

    // The browser lists every present program for the channel (bank mode 4, parameter 0)
    // and selects selectedProgram.
    void Populate(int channel, int kind, int selectedProgram);
    void ShowMePrgSel(int channel, int x, int y, int width, int height);
    // Shows a program of the panel's channel on the LCD and builds its front panel.
    void DisplayMePrgSel(int channel, int programId);
    // An automation row changed: its controls follow; a program row of the channel
    // redisplays after the short delay.
    void Prg_Parameter_Changed(int row, int value);
    // A word of a front-panel control: a value, a hover report, or a request for the row's
    // value menu (MidiCntrState::ParameterMenus), whose choice is applied as a value.
    void Action(unsigned long long word);
    // (Re)arms the one-shot redisplay of a channel's program.
    void armRedisplay(int channel, int program);
    // Returns the LCD to its resting place; the number belongs to the call's form only.
    void GetPositions(int spare = 0);
    void SetBackdrop();

    // The two front panels.
    void Arrange_HM5();
    void Arrange_PRAX();
    // The controllers that the fixed organ controls already carry.
    static bool HM5ControlExist(int controller);
    // The control style of a front-panel control bound to a controller.
    static int styleForController(int controller);

    MidiCntrState& engine() const;

    ProgPanel* browser() const noexcept { return browser_.get(); }
    bool browserOpen() const noexcept { return browserOpen_; }
    bool timerArmed() const noexcept { return timerArmed_; }
    int channel() const noexcept { return channel_; }
    int programId() const noexcept { return programId_; }
    QelLabel* captionLabel() const noexcept { return captionLabel_.get(); }
    const juce::OwnedArray<QelCont>& controls() const noexcept { return controls_; }
    const juce::Image& backdrop() const noexcept { return backdrop_; }
    int controlCount() const noexcept { return controlCount_; }
    int drawbarEnd() const noexcept { return drawbarEnd_; }
    int panelMode() const noexcept { return panelMode_; }
    const juce::Array<int>& slotY() const noexcept { return slotY_; }
    LCD_Comp* lcd() const noexcept { return lcd_.get(); }

    // The main component's bookkeeping, kept on every panel it shows and hides.
    bool shown = false;
    juce::Rectangle<int> savedBounds;

private:
    void toggleBrowser();
    void closeBrowser();
    // Shows the value on the panel when the word is of its channel, then hands it to the
    // processor, which tells the host and the instrument.
    void applyValue(int row, int wordChannel, int value);
    void showValueMenu(int row, int wordChannel);
    void moveLcd(juce::Point<int> place);
    void lcdToFront();
    // Writes slot i and configures control i for a row; the control is shown.
    void bindControl(int i, const juce::String& caption, juce::Rectangle<int> slot, int minimum, int maximum,
                     int style, int row);
    void paintOrganBackdrop(juce::Graphics& g);
    // The controllers the program assigns to virtual parameters, in list order, into the
    // free slots; organ mode skips those its fixed controls carry.
    void addVirtualParameterControls(bool organ);

    TrelonAudioProcessor* processor_;
    MessageThreadListeners<PrgSelListener> listeners_;
    std::unique_ptr<ProgPanel> browser_;
    bool browserOpen_ = false;
    bool timerArmed_ = false;
    int timerChannel_ = 0, timerProgram_ = 0;
    int channel_ = 0;
    int programId_ = 0;
    std::unique_ptr<QelLabel> captionLabel_;
    juce::OwnedArray<QelCont> controls_;
    juce::Image backdrop_;
    int storedWidth_ = 0; // the width last given to ShowMePrgSel
    int controlCount_ = 0;
    int drawbarEnd_ = 0;
    int panelMode_ = 0;
    int drawnMode_ = -1;
    juce::Array<int> slotX_, slotY_, slotW_, slotH_;
    std::array<juce::uint8, 128> controllerStyle_{};
    juce::Image panelPicture_;
    std::unique_ptr<LCD_Comp> lcd_;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PrgSelClass)
};
