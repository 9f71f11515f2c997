#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

class MidiCntrState;
class WheelCnt;

// The octave strip: chooses the octave of the keyboard's leftmost key.
class OctaveKeyClass : public juce::Component, public juce::ChangeBroadcaster
{
public:
    OctaveKeyClass(int startNote, float scale);
    void paint(juce::Graphics& g) override;
    void resized() override {}

    float scale;
    int octave = 3;
    int startNote;
    juce::Image strip;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(OctaveKeyClass)
};

// The on-screen keyboard panel: header, octave strip and the two wheels
// (the keys and the velocity strip join with the keyboard itself).
class KeyBrd : public juce::Component, public juce::ChangeBroadcaster
{
public:
    static constexpr float kOctaveStripScale = 0.7f;

    explicit KeyBrd(MidiCntrState& engine);
    ~KeyBrd() override;

    // Stores the rectangle, centres the octave strip in it and takes it as bounds.
    void placeAt(juce::Rectangle<float> area);
    // Back to scale 1: the stored rectangle again, the octave strip and the wheels at home.
    void rescaleToOne();

    void paint(juce::Graphics& g) override;
    void resized() override {}

    MidiCntrState& engine;
    float scale = 1.0f;
    std::unique_ptr<OctaveKeyClass> octaveStrip;
    std::unique_ptr<WheelCnt> modWheel, pitchWheel;
    float areaX = 0, areaY = 0, areaW = 0, areaH = 0;
    juce::Image header, wheelShadow;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(KeyBrd)
};
