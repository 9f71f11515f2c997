#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <array>

// The widget images shared by every control; one copy lives in SharedArtwork.
class QelResor
{
public:
    QelResor();
    ~QelResor();

    enum Slot
    {
        screenShadow = 0,
        knobSmallStrip,
        thumbSmall,
        kontrolPiece,
        labelBoxL,
        labelBoxR,
        labelGlass,
        knobStrip,
        knobShadow,
        sliderThumbs,
        keyWhiteUp,
        keyWhiteDn,
        keyBlackUp,
        keyBlackDn,
        numSlots
    };

    static const char* const artworkNames[numSlots];

    // The slider thumb of a vertical slider; frame 0-2 picks the thumb, above 2 only the shadow.
    void Draw_Sliders(juce::Graphics& g, int x, int y, bool pressed, float scale, int frame) const;
    // A bold white caption centred in (x, y, w, 18); h does not change the rectangle.
    void FrameIt(juce::Graphics& g, int x, int y, int w, int h, juce::String text) const;

    const juce::Image& image(int slot) const;
    // Puts an image of one's own in a slot in place of its artwork.
    void setImage(int slot, juce::Image image);

private:
    std::array<juce::Image, numSlots> images_;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QelResor)
};
