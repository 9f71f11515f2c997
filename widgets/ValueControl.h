#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "widgets/Gesture.h"

// What the two value controls (QelCont and VlmCont) share: the range, the shown value, the
// style, the caption, the bounds given when configured and the state of a press, with the
// steps of a gesture and the drawing both make. Each control keeps its own words and looks.
class ValueControl : public juce::Component
{
public:
    int value() const noexcept { return value_; }
    int minimum() const noexcept { return minimum_; }
    int maximum() const noexcept { return maximum_; }
    int style() const noexcept { return style_; }
    const juce::String& caption() const noexcept { return caption_; }
    bool dragging() const noexcept { return dragging_; }
    bool pressed() const noexcept { return pressed_; }
    int knobFrame() const noexcept { return knobFrame_; }

    // The owner sets these before it configures the control; a change shows at the next paint.
    void setMinimum(int v) noexcept { minimum_ = v; }
    void setMaximum(int v) noexcept { maximum_ = v; }
    void setCaption(juce::String text) { caption_ = std::move(text); }
    void setCaptionColour(juce::Colour c) noexcept { captionColour_ = c; }
    // The look of a held press, as a paint in the middle of a gesture shows it.
    void setPressed(bool on) noexcept { pressed_ = on; }
    void setDragging(bool on) noexcept { dragging_ = on; }

protected:
    ValueControl() = default;

    // The state a control's own words and looks read and set.
    juce::Colour captionColour() const noexcept { return captionColour_; }
    float boundsW() const noexcept { return boundsW_; }
    float boundsH() const noexcept { return boundsH_; }
    int pressX() const noexcept { return pressX_; }
    int pressY() const noexcept { return pressY_; }
    // Stores the value as it is; each control clamps and redraws itself.
    void storeValue(int v) noexcept { value_ = v; }
    void setStyle(int v) noexcept { style_ = v; }
    void setKnobFrame(int frame) noexcept { knobFrame_ = frame; }
    // A press's x as the control measures it (from its track, not its edge).
    void setPressX(int x) noexcept { pressX_ = x; }

    int range() const noexcept { return maximum_ - minimum_; }
    int clampToRange(int v) const noexcept
    {
        return juce::jlimit(minimum_, juce::jmax(minimum_, maximum_), v);
    }
    void storeBounds(int x, int y, int w, int h) noexcept;
    void recordPress(const juce::MouseEvent& e) noexcept;
    // A release ends every gesture.
    void endGesture() noexcept { dragging_ = pressed_ = false; }
    // The knob's film-strip frame for the value, 0 to 63, rounded as each control's look asks;
    // an empty range shows the first frame.
    template <typename Round> void updateKnobFrame(Round round)
    {
        knobFrame_ = range() > 0 ? (int)round(knobFramePosition()) : 0;
    }

    // The drawing colour that dims an LED: lit 90 %, unlit 40 %.
    static void setLedOpacity(juce::Graphics& g, bool lit);
    // The slider's track: black with rounded corners, outlined in dark grey.
    static void drawSliderTrack(juce::Graphics& g, juce::Rectangle<float> track, float lineWidth);
    // Text of a control in "Arial", not shortened; nothing for an empty text.
    static void drawControlText(juce::Graphics& g, const juce::String& text, juce::Colour colour, float size,
                                int fontStyle, juce::Rectangle<int> area, juce::Justification justification);

private:
    double knobFramePosition() const noexcept;

    int value_ = 0;
    int minimum_ = 0, maximum_ = 0;
    int style_ = 0;
    juce::String caption_;
    juce::Colour captionColour_{0xDDFFFFFF};
    float boundsX_ = 0, boundsY_ = 0, boundsW_ = 0, boundsH_ = 0;
    bool dragging_ = false, pressed_ = false;
    int knobFrame_ = 0;
    int pressX_ = 0, pressY_ = 0;

    JUCE_DECLARE_NON_COPYABLE(ValueControl)
};
