/*
 * Holds numbered image slots for the panel textures and painting helpers that tile or stretch
 * them. Five slots load at construction. The eight frame pieces load on MakeRamka's first call,
 * and the ten mixer pieces load on LoadMixerPanel. Each set has its own flag and load counter.
 * setFramePieces sets the frame flag, so MakeRamka then keeps the images it was given. setImage
 * can replace any single slot.
 */
#include "widgets/FeelAndLook.h"
#include "widgets/VelmRes.h"

// The order must match the Slot enum from frameTL: tl, tr, br, t, r, l, b, bl.
const char* const FeelAndLook::frameNames[kFramePieces] = {
    "FeelAndLook_gridFrame_tl", "FeelAndLook_gridFrame_tr", "FeelAndLook_gridFrame_br",
    "FeelAndLook_gridFrame_t",  "FeelAndLook_gridFrame_r",  "FeelAndLook_gridFrame_l",
    "FeelAndLook_gridFrame_b",  "FeelAndLook_gridFrame_bl"};

// Fills slots mixerTexture (19) through mixerCornerBR (28), in the enum's order.
const char* const FeelAndLook::mixerPanelNames[10] = {
    "BrushedAl_topPortion_noGloss", "FeelAndLook_mvpanel_gloss",    "FeelAndLook_mvpanel_t_movan",
    "FeelAndLook_mvpanel_b_movan",  "FeelAndLook_mvpanel_l_movan",  "FeelAndLook_mvpanel_r_movan",
    "FeelAndLook_mvpanel_tl_movan", "FeelAndLook_mvpanel_tr_movan", "FeelAndLook_mvpanel_bl_movan",
    "FeelAndLook_mvpanel_br_movan"};

FeelAndLook::FeelAndLook()
{
    images_[colorPanel] = loadArtwork("FeelAndLook_r57_color_panel");
    images_[colorRibbon] = loadArtwork("FeelAndLook_r57_color_ribbon");
    images_[colorSlider] = loadArtwork("FeelAndLook_r57_color_slider");
    images_[colorOrange] = loadArtwork("FeelAndLook_r5_color_orange");
    images_[recessedPad] = loadArtwork("kontrols_recessedPad");
}

FeelAndLook::~FeelAndLook()
{
    for (auto& im : images_)
        im = juce::Image();
}

void FeelAndLook::setImage(int slot, juce::Image image)
{
    // A slot outside 0..29 is ignored.
    if (juce::isPositiveAndBelow(slot, (int)numSlots)) images_[(size_t)slot] = std::move(image);
}

void FeelAndLook::setFramePieces(std::array<juce::Image, kFramePieces> pieces)
{
    for (int i = 0; i < kFramePieces; ++i)
        images_[(size_t)(frameTL + i)] = std::move(pieces[(size_t)i]);
    frameLoaded_ = true;
}

// Stretches the whole texture into one 100 x 100 cell, whatever the texture's size.
static void drawTile(juce::Graphics& g, const juce::Image& texture, int x, int y)
{
    drawArtwork(g, texture, x, y, 100, 100, 0, 0, texture.getWidth(), texture.getHeight());
}

void FeelAndLook::drawColorPanel_R57(juce::Graphics& g, int x, int y, int, int, unsigned int)
{
    g.fillAll(juce::Colour(0xFF000000));
    // The last offsets (258 and 850) overlap the tile before them instead of leaving a gap. The w,
    // h and colour arguments are unused.
    static constexpr int rows[] = {0, 100, 200, 258};
    static constexpr int columns[] = {0, 100, 200, 300, 400, 500, 600, 700, 800, 850};
    for (int r : rows)
        for (int c : columns)
            drawTile(g, images_[colorPanel], x + c, y + r);
}

void FeelAndLook::drawColorSlider_R57(juce::Graphics& g, int x, int y, int, int, unsigned int)
{
    // As with the panel, the last offsets overlap so the area ends exactly. The w, h and colour
    // arguments are unused.
    static constexpr int steps[] = {0, 100, 156};
    static constexpr int rows[] = {0, 100, 166};
    for (int r : rows)
        for (int c : steps)
            drawTile(g, images_[colorSlider], x + c, y + r);
}

void FeelAndLook::MakeColorPanel_R57(juce::Graphics& g, int x, int y, int w, int h, unsigned int colour)
{
    if (colour != 0) g.fillAll(juce::Colour((juce::uint32)colour));
    if (w <= 0 || h <= 0) return;
    // The offscreen image starts transparent, and tiles are laid from its origin. For w = 250,
    // tiles go at 0, 100 and 200, and the last is cut to 50 pixels by the image bounds.
    juce::Image panel(juce::Image::ARGB, w, h, true);
    {
        // The inner block ends pg's life before the panel is drawn onto g.
        juce::Graphics pg(panel);
        for (int ty = 0; ty < h; ty += 100)
            for (int tx = 0; tx < w; tx += 100)
                drawTile(pg, images_[colorPanel], tx, ty);
    }
    g.drawImageAt(panel, x, y);
}

void FeelAndLook::MakeLCDFrame(juce::Graphics& g, int x, int y, int outerW, int outerH, int innerW,
                               int innerH)
{
    if (outerW <= 0 || outerH <= 0) return;
    g.setColour(juce::Colour(0xFF000000));
    // Centres the outer box on the inner one. For example, outer 220 and inner 200 start 10 pixels
    // left of x.
    g.fillRect(x - (outerW - innerW) / 2, y - (outerH - innerH) / 2, outerW, outerH);
}

void FeelAndLook::MakeRamka(juce::Graphics& g, int x, int y, int w, int h)
{
    // Loads only once. frameLoads_ counts reads from the artwork, and setFramePieces skips this.
    if (!frameLoaded_)
    {
        for (int i = 0; i < kFramePieces; ++i)
            images_[(size_t)(frameTL + i)] = loadArtwork(frameNames[i]);
        frameLoaded_ = true;
        ++frameLoads_;
    }
    g.setColour(juce::Colours::black);
    // Each 10 x 10 corner sits 6 pixels outside the left or top edge and 4 pixels inside the right
    // or bottom edge.
    drawArtwork(g, images_[frameTL], x - 6, y - 6, 10, 10, 0, 0, 10, 10);
    drawArtwork(g, images_[frameTR], x + w - 4, y - 6, 10, 10, 0, 0, 10, 10);
    drawArtwork(g, images_[frameBR], x + w - 4, y + h - 4, 10, 10, 0, 0, 10, 10);
    drawArtwork(g, images_[frameBL], x - 6, y + h - 4, 10, 10, 0, 0, 10, 10);
    // The side edges stretch a 4 x 425 strip to h - 8, and the top and bottom stretch a 267 x 4
    // strip to w - 8. For w = 100, the top spans x + 4 to x + 96, where the top-right corner
    // starts.
    drawArtwork(g, images_[frameL], x - 6, y + 4, 4, h - 8, 0, 0, 4, 425);
    drawArtwork(g, images_[frameR], x + w + 2, y + 4, 4, h - 8, 0, 0, 4, 425);
    drawArtwork(g, images_[frameT], x + 4, y - 6, w - 8, 4, 0, 0, 267, 4);
    drawArtwork(g, images_[frameB], x + 4, y + h + 2, w - 8, 4, 0, 0, 267, 4);
}

void FeelAndLook::LoadMixerPanel()
{
    // A second call does nothing and leaves mixerPanelLoads_ at one.
    if (mixerPanelLoaded_) return;
    for (int i = 0; i < 10; ++i)
        images_[(size_t)(mixerTexture + i)] = loadArtwork(mixerPanelNames[i]);
    mixerPanelLoaded_ = true;
    ++mixerPanelLoads_;
}
