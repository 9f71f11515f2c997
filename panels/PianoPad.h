#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <array>

class MidiCntrState;
class PianoKey;
class KeyOverlay;

// The key area of the on-screen keyboard: 127 keys from C upward under one mouse overlay.
class PianoPad : public juce::Component
{
public:
    static constexpr int kKeyCount = 127;
    static constexpr int kTableSize = 144;
    // The area starts this far right in the keyboard panel.
    static constexpr int kLeft = 180;

    // Builds the tables, the overlay and the keys; the keys play on the engine with the
    // editor's octave and fixed velocity.
    PianoPad(MidiCntrState& engine, const int& octave, const int& fixedVelocity, float scale);
    ~PianoPad() override;

    // Lays out the pad, the keys and the overlay at a scale factor.
    void ScaleMe(float scale);
    // Places the pad and shows the keys that fit whole in the width; the last argument
    // is accepted and has no effect.
    void setPosition(int y, int width, int height, int = 0);
    // Lets go of every key that is down.
    void releaseAll();

    void paint(juce::Graphics& g) override;

    MidiCntrState& engine;
    float rectX = 0, rectY = 0, rectW = 0, rectH = 0;
    juce::OwnedArray<PianoKey> keys;
    float scale = 1.0f;
    std::unique_ptr<KeyOverlay> overlay;
    // Key type (0 white, 1 black) and black-key left edge within its octave, by key index.
    std::array<int, kTableSize> keyType{}, blackOffset{};

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PianoPad)
};
