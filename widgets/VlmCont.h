#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "widgets/EventWord.h"
#include "core/ParameterAccess.h"
#include "widgets/ValueControl.h"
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
class VlmCont : public ValueControl, public juce::ChangeBroadcaster
{
public:
    using ValueTextFn = std::function<juce::String(int displayId, int value)>;
    using ValueMenuFn = std::function<ValueMenu(int displayId, int minimum, int maximum)>;
    using EditParameterFn =
        std::function<void(juce::uint8 cacheSelector, juce::uint8 kind, juce::uint8 channel,
                           juce::uint8 element, juce::uint8 a, juce::uint8 b, juce::uint8 c, int value)>;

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

    int addrB() const noexcept { return addrB_; }
    juce::uint16 group() const noexcept { return group_; }
    juce::uint8 channel() const noexcept { return channel_; }
    juce::uint8 id() const noexcept { return id_; }
    int textId() const noexcept { return textId_; }
    // The words waiting for the owner, which empties the queue once it has taken them.
    const EventQueue& events() const noexcept { return events_; }
    void clearEvents() noexcept { events_.clearQuick(); }
    int trackStart() const noexcept { return trackStart_; }
    int thumbPos() const noexcept { return thumbPos_; }

    // The owner's settings, made before InitBounds (range, address, text id, caption, flags).
    void setDragStep(float v) noexcept { dragStep_ = v; }
    void setAddrA(int v) noexcept { addrA_ = v; }
    void setAddrB(int v) noexcept { addrB_ = v; }
    void setAddrC(int v) noexcept { addrC_ = v; }
    void setSendKind(juce::uint8 v) noexcept { sendKind_ = v; }
    void setGroup(juce::uint16 v) noexcept { group_ = v; }
    void setChannel(juce::uint8 v) noexcept { channel_ = v; }
    void setElement(juce::uint8 v) noexcept { element_ = v; }
    void setId(juce::uint8 v) noexcept { id_ = v; }
    void setCacheSelector(juce::uint8 v) noexcept { cacheSelector_ = v; }
    void setNoCaption(bool v) noexcept { noCaption_ = v; }
    void setTextId(int v) noexcept { textId_ = v; }
    void setValueColour(juce::Colour c) noexcept { valueColour_ = c; }
    void setPaired(bool v) noexcept { paired_ = v; }
    void setAllElements(bool v) noexcept { allElements_ = v; }
    void setPressBroadcastsOnly(bool v) noexcept { pressBroadcastsOnly_ = v; }
    void setValueFontStyle(int v) noexcept { valueFontStyle_ = v; }
    // The owner may give its own face in the first image (the zone row's program box).
    void setImage0(const juce::Image& image) { image0_ = image; }

    // The engine's services, bound at construction; a test may put its own in their place.
    void setValueText(ValueTextFn fn) { valueText_ = std::move(fn); }
    void setValueMenu(ValueMenuFn fn) { valueMenu_ = std::move(fn); }
    void setEditParameter(EditParameterFn fn) { editParameter_ = std::move(fn); }

private:
    void updateGeometry();
    void store(int v);
    void applyMenuChoice(int v);
    void queue(EventWord w);
    void drawValueText(juce::Graphics& g, int y);
    void drawCaption(juce::Graphics& g, int x, int y);

    ParameterAccess& engine_;
    float dragStep_ = 1.0f;
    int addrA_ = 0, addrB_ = 0, addrC_ = 0;
    juce::uint8 sendKind_ = 0;
    juce::uint16 group_ = 0;
    juce::uint8 channel_ = 0;
    juce::uint8 element_ = 0;
    juce::uint8 id_ = 0;
    juce::uint8 cacheSelector_ = 0;
    int ledColour_ = 0;
    bool noCaption_ = true;
    int textId_ = 0;
    float scale_ = 1.0f;
    EventQueue events_;
    juce::Colour valueColour_{0xFFFFFFFF};
    bool paired_ = false;
    bool allElements_ = false;
    float captionFontSize_ = 13.0f, valueFontSize_ = 13.0f;
    bool pressBroadcastsOnly_ = false;
    int pressValue_ = 0;
    int trackStart_ = 0;
    int valueFontStyle_ = 0;
    int thumbPos_ = 0;
    float pixelRatio_ = 0.0f;
    int thumbSize_ = 0;
    juce::Image image0_, image1_, image2_;
    int captionJustification_ = 36, valueJustification_ = 36;
    ValueTextFn valueText_;
    ValueMenuFn valueMenu_;
    EditParameterFn editParameter_;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VlmCont)
};
