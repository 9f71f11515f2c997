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

    void addListener(qelbutListener* l) { listeners.add(l); }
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

    int id;
    MessageThreadListeners<qelbutListener> listeners;
    bool on = false;
    int faceHeight;
    juce::String caption;
    juce::Colour textColour{0xFFFFFFFF};
    int style;
    float fontSize;
    std::unique_ptr<juce::TextButton> innerButton;
    bool hasLed = false;
    bool noPressedLook;
    int x = 0, y = 0, width = 0, height = 0;
    int homeX = 0, homeY = 0;
    bool pressed = false;
    // face up left/right (or off/on 200x50), face down left/right, LED off, LED on
    juce::Image images[6];

private:
    void drawCaption(juce::Graphics& g, juce::Colour colour, int rx, int ry, int rw, int rh) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QelBut)
};
