#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "widgets/EventWord.h"

// The looks of a QelBut, chosen at construction.
struct QelButStyle
{
    enum : int
    {
        ImageWithLed = 6, // two-part image face along the bottom edge, a status LED at the right
        FlatAlias = 7,    // taken as Flat
        Tab = 11,         // dark rounded bar with a coloured outline (the title-bar tabs)
        Flat = 12,        // flat rounded face of the face height
        WideImage = 20,   // 200x50 image face, off and on images
        Text = 140,       // an inner text button with the caption painted over it
    };
};

// The skinned push button; reports a press (on mouse down) to its listeners with its id.
class QelBut : public juce::Component, public juce::Button::Listener
{
public:
    QelBut(juce::String caption, int id, int style, bool noPressedLook, float fontSize, int faceHeight);
    ~QelBut() override;

    void addListener(qelbutListener* l) { listeners_.add(l); }
    // Tells every listener, last added first, that the button was pressed.
    void notifyListeners();

    void SetButtonBounds(int x, int y, int width, int height);
    void DropShadow(juce::Graphics& g, int dx, int dy);

    void paint(juce::Graphics& g) override;
    void paintOverChildren(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent&) override;
    void mouseUp(const juce::MouseEvent&) override;
    void resized() override {}
    void buttonClicked(juce::Button* b) override;

    int id() const noexcept { return id_; }
    bool on() const noexcept { return on_; }
    const juce::String& caption() const noexcept { return caption_; }
    juce::Colour textColour() const noexcept { return textColour_; }
    int style() const noexcept { return style_; }
    // The inner text button of the Text style; none for the other styles.
    juce::TextButton* innerButton() const noexcept { return innerButton_.get(); }
    bool hasLed() const noexcept { return hasLed_; }
    // The bounds last given through SetButtonBounds; painting and the shadow use these.
    int x() const noexcept { return x_; }
    int y() const noexcept { return y_; }
    int width() const noexcept { return width_; }
    int height() const noexcept { return height_; }
    // The resting place inside an owner's fixed, centred layout area; the button never reads it.
    int homeX() const noexcept { return homeX_; }
    int homeY() const noexcept { return homeY_; }
    bool pressed() const noexcept { return pressed_; }

    // The owner keeps the on state in step with what the button stands for, and repaints.
    void setOn(bool v) noexcept { on_ = v; }
    // The owner sets these before the button is first shown.
    void setTextColour(juce::Colour c) noexcept { textColour_ = c; }
    void setFontSize(float size) noexcept { fontSize_ = size; }
    void setHasLed(bool v) noexcept { hasLed_ = v; }
    void setHome(int hx, int hy) noexcept
    {
        homeX_ = hx;
        homeY_ = hy;
    }
    // The look of a held press, as a paint while the mouse is down shows it.
    void setPressed(bool v) noexcept { pressed_ = v; }

private:
    void drawCaption(juce::Graphics& g, juce::Colour colour, int rx, int ry, int rw, int rh) const;

    int id_;
    MessageThreadListeners<qelbutListener> listeners_;
    bool on_ = false;
    int faceHeight_;
    juce::String caption_;
    juce::Colour textColour_{0xFFFFFFFF};
    int style_;
    float fontSize_;
    std::unique_ptr<juce::TextButton> innerButton_;
    bool hasLed_ = false;
    bool noPressedLook_;
    int x_ = 0, y_ = 0, width_ = 0, height_ = 0;
    int homeX_ = 0, homeY_ = 0;
    bool pressed_ = false;
    // face up left/right (or off/on 200x50), face down left/right, LED off, LED on
    juce::Image images_[6];

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QelBut)
};
