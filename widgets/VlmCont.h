#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "widgets/EventWord.h"
#include "core/ParameterAccess.h"
#include <functional>

// The looks of a VlmCont, given to InitBounds. Other numbers draw nothing and answer the
// wheel only.
struct VlmContStyle
{
    enum : int
    {
        LabelBox = 0,
        Led = 1, // LED with the caption to its right
        Knob = 3,
        Slider = 4,         // vertical slider
        GreyLabelBox = 8,   // a label box with a grey value text that steps on release
        WheelOnly = 9,      // invisible; only the wheel changes it
        ClickStep = 13,     // invisible; a click steps it
        HSlider = 40,       // horizontal slider
        ValueBox = 50,      // a box dragged (or stepped when the range is small)
        ABButton = 51,      // "A"/"B"
        PrePostButton = 52, // "PRE"/"POST"
        Invisible = 53,
        ObjectBox = 54, // the left part of a label box; a release asks for an object
        NewFaceBox = 55,
        CentredLed = 101,
        ComButton = 203, // invisible button that steps on release
    };
};

// A small control bound to one instrument parameter: shows the instrument's value text,
// writes every change to the instrument and reports it as words in its queue.
class VlmCont : public juce::Component, public juce::ChangeBroadcaster
{
public:
    explicit VlmCont(ParameterAccess& engine);
    ~VlmCont() override = default;

    void InitBounds(int x, int y, int w, int h, int style);
    void setValue(int value, bool = false, bool = false);
    void ValueChanged(int value);
    void Send_Change(int value);
    void Toggle();
    // Shows the value menu through the editor's pop-up lists; the choice arrives later.
    void setPopUpMenu();
    void setPopObject();
    void setiPadCntr();
    void UpdateSTATE();
    void Format_Message();

    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails& wheel) override;
    void paint(juce::Graphics& g) override;

    // The words this control queues.
    EventWord changedWord() const;
    EventWord plainWord(int command) const;
    // The value after one click-step: minimum, +1, ..., maximum, back to minimum.
    int steppedValue() const;
    // A value menu as a pop-up list: item i under id i + 1, each enabled.
    static juce::PopupMenu popupOf(const ValueMenu& menu);

    ParameterAccess& engine;
    float dragStep = 1.0f;
    int addrA = 0, addrB = 0, addrC = 0;
    juce::uint8 sendKind = 0;
    juce::uint16 group = 0;
    juce::uint8 channel = 0;
    juce::uint8 element = 0;
    juce::uint8 id = 0;
    int value = 0;
    juce::uint8 cacheSelector = 0;
    int minimum = 0, maximum = 0;
    int ledColour = 0;
    int style = 0;
    juce::String caption;
    bool noCaption = true;
    int textId = 0;
    float boundsX = 0, boundsY = 0, boundsW = 0, boundsH = 0;
    float scale = 1.0f;
    EventQueue events;
    juce::Colour captionColour{0xDDFFFFFF}, valueColour{0xFFFFFFFF};
    bool paired = false;
    bool allElements = false;
    float captionFontSize = 13.0f, valueFontSize = 13.0f;
    bool pressBroadcastsOnly = false;
    int pressValue = 0;
    int trackStart = 0;
    bool dragging = false, pressed = false;
    int valueFontStyle = 0;
    int knobFrame = 0;
    int pressY = 0, pressX = 0;
    int thumbPos = 0;
    float pixelRatio = 0.0f;
    int thumbSize = 0;
    juce::Image image0, image1, image2;
    int captionJustification = 36, valueJustification = 36;

    // The engine's services, bound at construction; a test may put its own in their place.
    std::function<juce::String(int displayId, int value)> valueText;
    std::function<ValueMenu(int displayId, int minimum, int maximum)> valueMenu;
    std::function<void(juce::uint8 cacheSelector, juce::uint8 kind, juce::uint8 channel, juce::uint8 element,
                       juce::uint8 a, juce::uint8 b, juce::uint8 c, int value)>
        editParameter;

private:
    int range() const noexcept { return maximum - minimum; }
    int clamp(int v) const noexcept { return juce::jlimit(minimum, juce::jmax(minimum, maximum), v); }
    void updateGeometry();
    void store(int v);
    void applyMenuChoice(int v);
    void queue(EventWord w);
    void drawValueText(juce::Graphics& g, int y);
    void drawCaption(juce::Graphics& g, int x, int y);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VlmCont)
};
