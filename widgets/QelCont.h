#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "widgets/EventWord.h"
#include "widgets/SharedArtwork.h"
#include "widgets/ValueControl.h"
#include <optional>

class TrelonAudioProcessor;

// The looks of a QelCont, given to InitializeMe.
struct QelContStyle
{
    enum : int
    {
        LabelBox = 0,     // caption strip over a framed box with the value text; a click asks for a menu
        Led = 1,          // LED toggle, caption to its right
        Knob = 3,         // rotary knob from the shared film strip
        Slider = 4,       // vertical slider with ticks
        ImageToggle = 13, // 200x50 image toggle
        Drawbar = 77,     // organ drawbar; the owner gives the bar image
        CentredLed = 101, // LED toggle centred at the top
        FxSlot = 202,     // FX slot box; no mouse
        ComButton = 203,  // small button stepping through the item texts
    };
};

// The multi-style value control: reports what the user asks for; shows only what its owner gives it.
class QelCont : public ValueControl
{
public:
    explicit QelCont(TrelonAudioProcessor* processor);
    ~QelCont() override = default;

    void InitializeMe(int id, juce::String caption, int x, int y, int width, int height, int minimum,
                      int maximum, int style);
    void ValueHasChanged(int value, juce::String text);
    void SetBackground(juce::Image& parentBackground);
    // Listeners are added on the message thread only; the list takes no lock.
    void addListener(QelContListener* l);

    void paint(juce::Graphics& g) override;
    void mouseEnter(const juce::MouseEvent&) override;
    void mouseExit(const juce::MouseEvent&) override;
    void mouseDown(const juce::MouseEvent&) override;
    void mouseDrag(const juce::MouseEvent&) override;
    void mouseUp(const juce::MouseEvent&) override;
    void mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails&) override;

    // The word this control sends for a command and a value.
    EventWord wordFor(int command, int v) const { return makeEventWord(command, id_, group_, channel_, v); }

    const MessageThreadListeners<QelContListener>& listeners() const noexcept { return listeners_; }
    bool hoverReport() const noexcept { return hoverReport_; }
    const juce::Image& background() const noexcept { return background_; }
    int id() const noexcept { return id_; }
    int group() const noexcept { return group_; }
    int channel() const noexcept { return channel_; }
    int requestedValue() const noexcept { return requestedValue_; }
    const juce::StringArray& itemTexts() const noexcept { return itemTexts_; }
    const juce::String& valueText() const noexcept { return valueText_; }
    int thumbPosition() const noexcept { return thumbPosition_; }

    // What the owner sets after InitializeMe, as the style needs.
    void setHoverReport(bool on) noexcept { hoverReport_ = on; }
    void setId(int v) noexcept { id_ = v; }
    void setGroup(int v) noexcept { group_ = v; }
    void setChannel(int v) noexcept { channel_ = v; }
    // The owner may put its own image in the first slot (the drawbar's bar).
    void setImage(int slot, const juce::Image& image) { images_[slot] = image; }
    void setItemTexts(const juce::StringArray& texts) { itemTexts_ = texts; }
    void setFaceText(const juce::String& text) { faceText_ = text; }
    void setThumbFrame(int frame) noexcept { thumbFrame_ = frame; }
    // A bare control (built without a processor) draws its knob and slider with these.
    void setResor(const QelResor* r) noexcept { resor = r; }

private:
    // Returns false when a listener deleted the control.
    bool notify(int command, int value);
    void requestIfDifferent(int command, int requested);
    // A toggle's press: reports the state asked for, then shows the press.
    void pressToggle(int requested);
    void text(juce::Graphics& g, const juce::String& s, juce::Colour c, float size, int x, int y, int w,
              int h, juce::Justification j = juce::Justification::centred) const;

    TrelonAudioProcessor* processor_;
    // A control inside an editor holds the shared artwork; a bare one draws without it.
    std::optional<Artwork> artwork;
    const QelResor* resor = nullptr;
    MessageThreadListeners<QelContListener> listeners_;
    bool hoverReport_ = false;
    juce::Image background_;
    int id_ = 0;
    int group_ = 0;
    int channel_ = 0;
    int requestedValue_ = 0;
    juce::Image images_[4];
    juce::StringArray itemTexts_;
    juce::String faceText_;
    int thumbFrame_ = 0;
    juce::String valueText_;
    bool hasCaption_ = false;
    int trackX_ = 0;
    juce::Colour valueTextColour_{0xFFFFFFFF};
    int dragStartValue_ = 0;
    bool opaqueBackground_ = false;
    int width_ = 0, height_ = 0;
    int thumbPosition_ = 0;
    float valuePerPixel_ = 0.0f;
    int thumbHeight_ = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QelCont)
};
