/*
 * Drives widget handlers by calling them directly with made-up mouse and wheel events, so
 * components never put on the desktop can be pressed, dragged and scrolled. ChangeCounter listens
 * to one broadcaster from construction to destruction and counts its callbacks. The image helpers
 * paint a component offscreen and then compare or count its pixels.
 */
#pragma once
// Mouse events and change-message counting for widgets built off the desktop.
#include <juce_gui_basics/juce_gui_basics.h>
#include <vector>

inline juce::MouseEvent mouseAt(juce::Component& c, int x, int y, juce::ModifierKeys mods = {})
{
    const auto now = juce::Time::getCurrentTime();
    // The down position and time equal this event's, with one click and no drag, so each event
    // reads as a fresh single press at (x, y) in the component's own coordinates.
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), {(float)x, (float)y}, mods,
                            1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c, now, {(float)x, (float)y}, now, 1, false);
}

inline void press(juce::Component& c, int x, int y, juce::ModifierKeys mods = {})
{
    // Goes straight to the handler with no hit test, so children never see the event.
    c.mouseDown(mouseAt(c, x, y, mods));
}
inline void drag(juce::Component& c, int x, int y)
{
    c.mouseDrag(mouseAt(c, x, y));
}
inline void release(juce::Component& c, int x, int y)
{
    c.mouseUp(mouseAt(c, x, y));
}
inline void click(juce::Component& c, int x, int y)
{
    press(c, x, y);
    release(c, x, y);
}

inline void wheel(juce::Component& c, float deltaY)
{
    juce::MouseWheelDetails d{};
    d.deltaY = deltaY;
    // The wheel event lands at (1, 1), and only deltaY is set.
    c.mouseWheelMove(mouseAt(c, 1, 1), d);
}

// Counts the change messages of one broadcaster, delivered at once.
class ChangeCounter : public juce::ChangeListener
{
public:
    explicit ChangeCounter(juce::ChangeBroadcaster& b) : broadcaster(b) { b.addChangeListener(this); }
    ~ChangeCounter() override { broadcaster.removeChangeListener(this); }
    void changeListenerCallback(juce::ChangeBroadcaster*) override { ++count; }
    // Delivers a pending message now and returns the count so far.
    int deliver()
    {
        // Runs a queued callback now instead of waiting for the message loop.
        broadcaster.dispatchPendingMessages();
        return count;
    }
    int count = 0;

private:
    juce::ChangeBroadcaster& broadcaster;
};

// Paints a component into an image of its size.
inline juce::Image paintToImage(juce::Component& c, int w = -1, int h = -1)
{
    // Defaults to the component's size, at least 1 x 1 so a component not yet laid out still
    // yields an image; the image starts cleared to transparent.
    juce::Image image(juce::Image::ARGB, w > 0 ? w : juce::jmax(1, c.getWidth()),
                      h > 0 ? h : juce::jmax(1, c.getHeight()), true);
    juce::Graphics g(image);
    // Draws only this component's own paint(); its children are not drawn.
    c.paint(g);
    return image;
}

inline juce::Image solidImage(int w, int h, juce::Colour colour)
{
    juce::Image image(juce::Image::ARGB, w, h, false);
    image.clear(image.getBounds(), colour);
    return image;
}

inline int countPixels(const juce::Image& image, juce::Colour colour)
{
    int n = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt(x, y) == colour) ++n;
    return n;
}

// Same size and the same colour at every pixel.
inline bool sameImage(const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds()) return false;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt(x, y) != b.getPixelAt(x, y)) return false;
    return true;
}

inline bool allTransparent(const juce::Image& image)
{
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt(x, y).getAlpha() != 0) return false;
    return true;
}
