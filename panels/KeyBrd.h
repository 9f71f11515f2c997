#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "panels/OctaveKeyClass.h"

class MidiCntrState;
class WheelCnt;
class VelIndClass;
class PianoPad;

// The on-screen keyboard panel along the bottom of the editor: header bar, velocity
// strip, pitch and modulation wheels, octave strip and the key area. Its top strip drags
// it up and down.
class KeyBrd : public juce::Component, public juce::ChangeBroadcaster
{
public:
    static constexpr float kOctaveStripScale = 0.7f;
    static constexpr int kHeight = 172, kHeaderHeight = 20;
    // Where the wheels sit at scale 1.
    static constexpr int kPitchWheelX = 86, kModWheelX = 136, kWheelY = 45, kWheelWidth = 31,
                         kWheelHeight = 112;
    // The key area needs this much of the panel's width beside it before it is laid out again.
    static constexpr int kPadMargin = 180, kPadMinWidth = 101, kPadHeight = 156;

    // The keys play on the engine's keyboard channel with the editor's octave and fixed
    // velocity; the velocity strip writes the fixed velocity (limited to 0 to 127 first).
    KeyBrd(MidiCntrState& engine, int& octave, int& fixedVelocity);
    ~KeyBrd() override;

    // Stores the rectangle, centres the octave strip in it, lays the key area out for its
    // width and takes it as bounds.
    void placeAt(juce::Rectangle<float> area);
    // Back to scale 1: the stored rectangle again, the octave strip, the wheels, the key
    // area and the velocity strip at home.
    void rescaleToOne();
    // Lets go of every key that is down.
    void releaseKeys();

    void mouseMove(const juce::MouseEvent& e) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;
    void resized() override {}
    void visibilityChanged() override;

    MidiCntrState& engine;
    float scale = 1.0f;
    std::unique_ptr<OctaveKeyClass> octaveStrip;
    std::unique_ptr<WheelCnt> modWheel, pitchWheel;
    std::unique_ptr<VelIndClass> velocityStrip;
    std::unique_ptr<PianoPad> keyPad;
    float areaX = 0, areaY = 0, areaW = 0, areaH = 0;
    juce::Image header, wheelShadow;
    bool dragging = false;
    int pressY = 0, pressPanelX = 0;

private:
    void placeSides();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(KeyBrd)
};
