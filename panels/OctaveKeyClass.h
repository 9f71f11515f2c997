#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

// The octave strip: the whole 127-note range with a bright 61-note window whose start
// the user picks with the mouse; it sends a change message on every press and drag.
class OctaveKeyClass : public juce::Component, public juce::ChangeBroadcaster
{
public:
    static constexpr int kImageWidth = 269, kImageHeight = 18;
    static constexpr int kWindowNotes = 61;
    static constexpr int kHighestStart = 72;

    OctaveKeyClass(int startNote, float scale);

    // Picks the window that holds the note under x (strip pixels); x off the strip is ignored.
    void pickAt(float x);
    // The left edge of note n on the unscaled strip.
    static int noteX(int note);

    void mouseDown(const juce::MouseEvent& e) override { pickAt(e.position.x); }
    void mouseDrag(const juce::MouseEvent& e) override { pickAt(e.position.x); }
    void mouseUp(const juce::MouseEvent&) override {}
    void paint(juce::Graphics& g) override;
    void resized() override {}

    float scale;
    int octave;
    int startNote;
    juce::Image strip;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(OctaveKeyClass)
};
