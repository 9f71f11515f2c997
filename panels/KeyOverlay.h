#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

class PianoKey;

// A see-through layer over all keys that takes every mouse event of the key area and
// turns it into key presses and releases.
class KeyOverlay : public juce::Component
{
public:
    // Empty; the key area appends its keys in index order.
    KeyOverlay();

    // The key under (x, y): in the black keys' height band the key whose hit zone starts
    // left of x (key 0 left of them all), below it the white key under x; -1 for none.
    int keyAt(int x, int y) const;

    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    // Releases every key that is down.
    void mouseUp(const juce::MouseEvent& e) override;

    juce::Array<PianoKey*> keys;
    int keyCount = 0;
    int dragKey = -1;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(KeyOverlay)
};
