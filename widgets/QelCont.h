#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "widgets/EventWord.h"
#include "widgets/SharedArtwork.h"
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
class QelCont : public juce::Component
{
public:
    explicit QelCont(TrelonAudioProcessor* processor);
    ~QelCont() override = default;

    void InitializeMe(int id, juce::String caption, int x, int y, int width, int height, int minimum,
                      int maximum, int style);
    void ValueHasChanged(int value, juce::String text);
    void SetBackground(juce::Image& parentBackground);
    void addListener(QelContListener* l) { listeners.add(l); }

    void paint(juce::Graphics& g) override;
    void mouseEnter(const juce::MouseEvent&) override;
    void mouseExit(const juce::MouseEvent&) override;
    void mouseDown(const juce::MouseEvent&) override;
    void mouseDrag(const juce::MouseEvent&) override;
    void mouseUp(const juce::MouseEvent&) override;
    void mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails&) override;

    // The word this control sends for a command and a value.
    EventWord wordFor(int command, int v) const { return makeEventWord(command, id, group, channel, v); }

    TrelonAudioProcessor* processor;
    // A control inside an editor holds the shared artwork; a bare one draws without it.
    std::optional<Artwork> artwork;
    const QelResor* resor = nullptr;
    WidgetListeners<QelContListener> listeners;
    bool hoverReport = false;
    juce::Image background;
    int id = 0;
    int group = 0;
    int channel = 0;
    int value = -9;
    int requestedValue = 0;
    int minimum = 0, maximum = 0;
    int style = 0;
    juce::Image images[4];
    float boundsX = 0, boundsY = 0, boundsW = 0, boundsH = 0;
    juce::StringArray itemTexts;
    juce::Colour captionColour{0xDDFFFFFF};
    juce::String caption;
    juce::String faceText;
    int thumbFrame = 0;
    juce::String valueText;
    bool hasCaption = false;
    int trackX = 0;
    juce::Colour valueTextColour{0xFFFFFFFF};
    int dragStartValue = 0;
    bool opaqueBackground = false;
    int width = 0, height = 0;
    bool dragging = false, pressed = false;
    int knobFrame = 0;
    int pressX = 0, pressY = 0;
    int thumbPosition = 0;
    float valuePerPixel = 0.0f;
    int thumbHeight = 0;

private:
    // Returns false when a listener deleted the control.
    bool notify(int command, int value);
    void requestIfDifferent(int command, int requested);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QelCont)
};
