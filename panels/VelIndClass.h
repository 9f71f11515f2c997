#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

// The velocity strip: a vertical bar from 0 to 127 that sets the keys' fixed velocity;
// at 4 or less it shows "KBD" and the press height sets each note's velocity.
class VelIndClass : public juce::Component
{
public:
    static constexpr int kHomeX = 15, kHomeY = 32, kHomeWidth = 70, kHomeHeight = 120;
    static constexpr int kHighest = 127;

    // fixedVelocity is the editor's choice that the keys read; the strip writes it.
    VelIndClass(int& fixedVelocity, float scale);

    // Shows a value without writing it anywhere.
    void setValue(int newValue);
    // The text under the label: the value, or "KBD" while the press height decides.
    juce::String valueText() const;

    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;

    int& fixedVelocity;
    int rectX = kHomeX, rectY = kHomeY, rectW = kHomeWidth, rectH = kHomeHeight;
    bool dragging = false;
    float scale = 1.0f;
    int value = -1;
    juce::Image label;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VelIndClass)
};
