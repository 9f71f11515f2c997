#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

// The built-in artwork by name ("QelResor_r57_knob_108"); a null image when it is not compiled in.
// Each image is decoded once per process, on first use, and shared from then on. Message thread.
juce::Image loadArtwork(const char* name);
// How many images loadArtwork has decoded in this process so far.
int artworkDecodeCount();

// Draws the part (sx, sy, sw, sh) of an image into (dx, dy, dw, dh); nothing for a null image.
void drawArtwork(juce::Graphics& g, const juce::Image& image, int dx, int dy, int dw, int dh, int sx, int sy,
                 int sw, int sh, bool fillAlphaWithCurrentBrush = false);

// The value box of a text control: its left part, its right end and the glass over it,
// 16 high at (0, top) across `width`, all sizes times `scale`.
void drawLabelBox(juce::Graphics& g, const juce::Image& left, const juce::Image& right,
                  const juce::Image& glass, int top, int width, float scale = 1.0f);

// Groups the bank background and the maker logo; holds nothing itself.
class VelmRes : public juce::Component
{
public:
    VelmRes() = default;
    static constexpr const char* bankBackground = "VelmRes_bankBkgrnd";
    static constexpr const char* logo = "VelmRes_velmarck_logo";
};
