#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <array>

// Painting helpers and the panel textures; one copy lives in SharedArtwork.
class FeelAndLook
{
public:
    FeelAndLook();
    ~FeelAndLook();

    enum Slot
    {
        colorPanel = 0,
        colorRibbon = 1,
        colorSlider = 2,
        colorOrange = 3,
        frameTL = 7,
        frameTR,
        frameBR,
        frameT,
        frameR,
        frameL,
        frameB,
        frameBL,
        recessedPad = 18,
        mixerTexture = 19,
        mixerGloss,
        mixerEdgeT,
        mixerEdgeB,
        mixerEdgeL,
        mixerEdgeR,
        mixerCornerTL,
        mixerCornerTR,
        mixerCornerBL,
        mixerCornerBR,
        numSlots = 30
    };

    // Fills black and tiles the panel texture over a fixed 950 x 358 area from (x, y).
    void drawColorPanel_R57(juce::Graphics& g, int x, int y, int w, int h, unsigned int colour);
    // Tiles the slider texture over a fixed 256 x 266 area from (x, y).
    void drawColorSlider_R57(juce::Graphics& g, int x, int y, int w, int h, unsigned int colour);
    // The textured panel over (x, y, w, h); a non-zero colour fills the whole clip first.
    void MakeColorPanel_R57(juce::Graphics& g, int x, int y, int w, int h, unsigned int colour);
    // The dark surround of an LCD window, centred on the inner rectangle.
    void MakeLCDFrame(juce::Graphics& g, int x, int y, int outerW, int outerH, int innerW, int innerH);
    // The eight-piece frame round (x, y, w, h); loads its pieces on first use.
    void MakeRamka(juce::Graphics& g, int x, int y, int w, int h);

    // The framed-panel images of the mixer; the first mixer loads them, later ones reuse them.
    void LoadMixerPanel();

    static constexpr int kFramePieces = 8;
    static const char* const frameNames[kFramePieces];
    static const char* const mixerPanelNames[10];

    const std::array<juce::Image, numSlots>& images() const noexcept { return images_; }
    // Puts an image of one's own in a slot in place of its artwork.
    void setImage(int slot, juce::Image image);
    // Frame pieces of one's own, in the slots' order from frameTL, in place of the artwork:
    // the frame counts as loaded and is not read.
    void setFramePieces(std::array<juce::Image, kFramePieces> pieces);
    bool frameLoaded() const noexcept { return frameLoaded_; }
    bool mixerPanelLoaded() const noexcept { return mixerPanelLoaded_; }
    // How often each set was read from the artwork.
    int frameLoads() const noexcept { return frameLoads_; }
    int mixerPanelLoads() const noexcept { return mixerPanelLoads_; }

private:
    std::array<juce::Image, numSlots> images_;
    // Each image set keeps its own flag: loading one must not pass for the other.
    bool frameLoaded_ = false;
    bool mixerPanelLoaded_ = false;
    int frameLoads_ = 0, mixerPanelLoads_ = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(FeelAndLook)
};
