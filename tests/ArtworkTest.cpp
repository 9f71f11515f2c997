// Every built-in image must be present, decode, and have the size and frame
// layout that the widgets cut it by.
#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>
#include "widgets/VelmRes.h"

#if TRELON_HAS_DATA
#include "TrelonData.h"

namespace
{
// One built-in image: its name without ".png", its pixel size and, for an image cut into frames,
// how its cells are laid out; a single picture keeps the defaults of one cell with zero sizes.
struct ArtSpec
{
    const char* name;
    int width, height;
    // Frame layout: cols x rows cells of cellW x cellH, cell (c, r) at (firstX + c * stepX, r * stepY).
    int cols = 1, rows = 1, stepX = 0, stepY = 0, cellW = 0, cellH = 0, firstX = 0;
};

// Sizes must match exactly, and a framed layout must fit inside its image. The mod-wheel strip's
// last cell, 34, starts at 1 + 34 * 68 = 2313 and ends at 2313 + 65 = 2378, the full width; the 66
// cells of the 108 knob end at 66 * 108 = 7128 of its 7133.
const ArtSpec kArt[] = {
    {"Screenshadow", 1440, 78},
    {"QelResor_r57_knob_25pix_", 1651, 25, 64, 1, 25, 0, 25, 25},
    {"QelResor_thumb_sm", 8, 4},
    {"QelResor_kontrol_240", 240, 79},
    {"QelResor_labelBoxL", 200, 22},
    {"QelResor_labelBoxR", 14, 22},
    {"LabelGlass_lableGlass", 113, 17},
    {"QelResor_r57_knob_108", 7133, 108, 66, 1, 108, 0, 108, 108},
    {"knob_quibo_x4xshadow", 48, 48},
    {"QelResor_keyWhiteUp", 25, 152},
    {"QelResor_keyWhiteDn", 25, 152},
    {"QelResor_keyBlackUp", 16, 100},
    {"QelResor_keyBlackDn", 16, 100},
    {"FeelAndLook_r57_color_panel", 200, 200},
    {"FeelAndLook_r57_color_ribbon", 200, 200},
    {"FeelAndLook_r57_color_slider", 200, 200},
    {"FeelAndLook_r5_color_orange", 200, 60},
    {"kontrols_recessedPad", 120, 120},
    {"FeelAndLook_gridFrame_tl", 10, 10},
    {"FeelAndLook_gridFrame_tr", 10, 10},
    {"FeelAndLook_gridFrame_br", 10, 10},
    {"FeelAndLook_gridFrame_bl", 10, 10},
    {"FeelAndLook_gridFrame_t", 267, 4},
    {"FeelAndLook_gridFrame_b", 267, 4},
    {"FeelAndLook_gridFrame_l", 4, 425},
    {"FeelAndLook_gridFrame_r", 4, 425},
    {"BrushedAl_topPortion_noGloss", 980, 120},
    {"FeelAndLook_mvpanel_gloss", 246, 170},
    {"FeelAndLook_mvpanel_t_movan", 64, 7},
    {"FeelAndLook_mvpanel_b_movan", 64, 7},
    {"FeelAndLook_mvpanel_l_movan", 7, 64},
    {"FeelAndLook_mvpanel_r_movan", 7, 64},
    {"FeelAndLook_mvpanel_tl_movan", 7, 7},
    {"FeelAndLook_mvpanel_tr_movan", 7, 7},
    {"FeelAndLook_mvpanel_bl_movan", 7, 7},
    {"FeelAndLook_mvpanel_br_movan", 7, 7},
    {"VelmRes_bankBkgrnd", 246, 360},
    {"VelmRes_velmarck_logo", 500, 72},
    {"QelBut_button_up_l", 200, 40},
    {"QelBut_button_dn_l", 200, 40},
    {"QelBut_button_up_r", 10, 40},
    {"QelBut_button_dn_r", 10, 40},
    {"QelBut_iLed_round_off", 19, 12},
    {"QelBut_iLed_round_white", 19, 12},
    {"QelResor_r5_button_200x50", 200, 50},
    {"QelResor_r5_button_200x50_on", 200, 50},
    {"QelCont_fxslotSm", 54, 13},
    {"QelCont_comButUp", 34, 11},
    {"QelCont_comButDn", 34, 11},
    {"Com_But_com_butUp", 34, 11},
    {"Com_But_com_butDn", 34, 11},
    {"VlmCont_comButUp", 34, 11},
    {"VlmCont_comButDn", 34, 11},
    {"Check_But_ch_on", 20, 11},
    {"Check_But_ch_off", 20, 11},
    {"Check_But_ch_dn", 20, 11},
    // Window buttons: close, minimise and full screen faces of 16 x 17 at x 0, 18 and 34.
    {"buttonsOff_mac", 53, 17},
    {"buttonsOn_mac", 53, 17},
    {"LibBut_briso_button_up_l_noShadow_i", 200, 48},
    {"LibBut_briso_button_up_r_noShadow_i", 10, 48},
    {"BigKnob_knob_large_filmstrip_s1", 908, 100, 9, 1, 101, 0, 100, 100},
    {"BigKnob_knob_large_filmstrip_s2", 908, 100, 9, 1, 101, 0, 100, 100},
    {"BigKnob_knob_large_filmstrip_s3", 908, 100, 9, 1, 101, 0, 100, 100},
    {"BigKnob_knob_large_filmstrip_s4", 908, 100, 9, 1, 101, 0, 100, 100},
    {"WheelCnt_modWheelfilmstrip", 2378, 260, 35, 1, 68, 0, 65, 260, 1},
    // Slider thumbs: three sprites of 86 x 44 at x 200, 100 and 0.
    {"QelResor_r57_slid_v_thumbs", 300, 128, 3, 1, 100, 0, 86, 44},
    {"RateSlider_rateSlider_up", 200, 18},
    {"RateSlider_rateSlider_dn", 200, 18},
    {"Vu_Meter_vuind", 3, 107},
    {"QelResor_RightEdge", 22, 768},
    {"QelResor_drawbar_brown", 32, 151},
    {"QelResor_drawbar_white", 32, 151},
    {"QelResor_drawbar_black", 32, 151},
    {"QelResor_suv_thumb_h", 41, 19},
    {"ChannelCntrClass_wheel_thumb", 13, 17},
    {"QelResor_box_l", 200, 18},
    {"QelResor_box_r", 14, 18},
    {"QelResor_boxBlue_obj_180", 180, 24},
    {"VlmCont_newFace_l", 10, 24},
    {"VlmCont_newFace_m", 10, 24},
    {"VlmCont_newFace_r", 10, 24},
    {"QelResor_suvGridTmb", 25, 43},
    {"QelResor_moLcd", 290, 58},
    {"QelResor_moLcd_on", 290, 58},
    {"QelResor_lcd_briso_stp_49x24", 49, 24},
    // Category pictures: 21 columns by 5 rows.
    {"LCD_Comp_lcd_cat", 4453, 520, 21, 5, 212, 103, 212, 103},
    {"LCD_Comp_lcd_pic", 216, 48},
    {"LCD_Cat_sm_lcd_catSm", 1054, 126, 21, 5, 50, 25, 49, 24},
    {"NameSlot_mixCat", 58, 18},
    {"NameSlot_mixLab", 58, 44},
    {"ZonesArray_uOct127_341x14", 341, 14},
    {"OctaveKeyClass_uOct127", 269, 18},
    {"KeyBrd_pianoFrame", 1216, 24},
    {"KeyBrd_wheelShadow_bevel", 81, 206},
    {"VelIndClass_lab", 27, 13},
    {"AboutPanel_r57_1024x768", 1024, 768},
    {"PrgSelClass_hm5_panel_w_shadow", 976, 221},
    {"PrgSelClass_piano_panel_w_shadow", 1006, 604},
};

// Looks an image up under the resource table's name for it: the ".png" file name with each dot
// turned into an underscore, so "Screenshadow" becomes "Screenshadow_png". A missing entry or a
// non-positive size gives an invalid image, which the tests assert against.
juce::Image loadEmbedded(const char* name)
{
    int size = 0;
    const auto resource = juce::String(name) + ".png";
    const auto flattened = resource.replaceCharacter('.', '_');
    const char* data = TrelonData::getNamedResource(flattened.toRawUTF8(), size);
    if (data == nullptr || size <= 0) return {};
    return juce::ImageFileFormat::loadFrom(data, (size_t)size);
}

// Compares two areas of one image pixel by pixel over a's size, stopping at the first difference;
// b is read over that same size.
bool framesDiffer(const juce::Image& img, juce::Rectangle<int> a, juce::Rectangle<int> b)
{
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (img.getPixelAt(a.getX() + x, a.getY() + y) != img.getPixelAt(b.getX() + x, b.getY() + y))
                return true;
    return false;
}

// The same compare over a whole image, read over a's size; callers check that the bounds match
// first.
bool imagesDiffer(const juce::Image& a, const juce::Image& b)
{
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt(x, y) != b.getPixelAt(x, y)) return true;
    return false;
}

// An area shows something when any pixel in it has nonzero alpha, so a fully transparent area
// counts as empty.
bool hasPaint(const juce::Image& img, juce::Rectangle<int> area)
{
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (img.getPixelAt(x, y).getAlpha() > 0) return true;
    return false;
}

// In the small LCD category strip, for example, cell (20, 4) starts at 20 * 50 = 1000, 4 * 25 =
// 100 and measures 49 x 24, ending at 1049, 124 inside the 1054 x 126 image.
juce::Rectangle<int> cellArea(const ArtSpec& s, int c, int r)
{
    return {s.firstX + c * s.stepX, r * s.stepY, s.cellW, s.cellH};
}
} // namespace

TEST(Artwork, EveryImageDecodesAtItsSize)
{
    for (const auto& s : kArt)
    {
        SCOPED_TRACE(s.name);
        const auto img = loadEmbedded(s.name);
        // An ASSERT failure ends the whole test, so the images after a missing one go unchecked.
        ASSERT_TRUE(img.isValid());
        EXPECT_EQ(img.getWidth(), s.width);
        EXPECT_EQ(img.getHeight(), s.height);
        // A fully transparent image fails as well.
        EXPECT_TRUE(hasPaint(img, img.getBounds()));
    }
}

TEST(Artwork, TwoLoadsShareOnePicture)
{
    // Widgets load through loadArtwork; a second load of one image takes the first one's pixels.
    const auto a = loadArtwork("QelResor_r57_knob_108");
    // Counting decodes around the second load shows that it decodes nothing; juce::Image equality
    // compares the shared pixel data, so a and b hold the same pixels, not copies.
    const auto before = artworkDecodeCount();
    const auto b = loadArtwork("QelResor_r57_knob_108");
    ASSERT_TRUE(a.isValid());
    EXPECT_EQ(a, b);
    EXPECT_EQ(artworkDecodeCount(), before);
    // An unknown name gives an invalid image.
    EXPECT_FALSE(loadArtwork("no such picture").isValid());
}

TEST(Artwork, FramesLieInsideTheirImageAndEachShowsSomething)
{
    for (const auto& s : kArt)
    {
        // Single-cell images have zero cell sizes, so only framed images are cut.
        if (s.cols * s.rows < 2) continue;
        SCOPED_TRACE(s.name);
        const auto img = loadEmbedded(s.name);
        ASSERT_TRUE(img.isValid());
        for (int r = 0; r < s.rows; ++r)
            for (int c = 0; c < s.cols; ++c)
            {
                const auto area = cellArea(s, c, r);
                // Containment is checked first so that a misplaced cell is reported before any
                // pixel is read outside the image.
                ASSERT_TRUE(img.getBounds().contains(area)) << "cell " << c << ", " << r;
                EXPECT_TRUE(hasPaint(img, area)) << "cell " << c << ", " << r;
            }
    }
}

TEST(Artwork, FilmStripFramesMoveFromOneToTheNext)
{
    // Knob and wheel frames used for distinct values must show distinct pictures,
    // or a control would look frozen over part of its range.
    struct Strip
    {
        const char* name;
        int frameX, frameW, height, firstX, usedFrames;
    };
    // frameX is the step from one frame to the next, frameW a frame's width and usedFrames how
    // many leading frames are compared; the 108 knob has 66 cells but only its first 64 are
    // compared, and the large knobs step by 101 to draw 100-pixel frames.
    const Strip strips[] = {
        {"QelResor_r57_knob_108", 108, 108, 108, 0, 64},
        {"QelResor_r57_knob_25pix_", 25, 25, 25, 0, 64},
        {"BigKnob_knob_large_filmstrip_s1", 101, 100, 100, 0, 9},
        {"BigKnob_knob_large_filmstrip_s2", 101, 100, 100, 0, 9},
        {"BigKnob_knob_large_filmstrip_s3", 101, 100, 100, 0, 9},
        {"BigKnob_knob_large_filmstrip_s4", 101, 100, 100, 0, 9},
        {"WheelCnt_modWheelfilmstrip", 68, 65, 260, 1, 35},
    };
    for (const auto& s : strips)
    {
        SCOPED_TRACE(s.name);
        const auto img = loadEmbedded(s.name);
        ASSERT_TRUE(img.isValid());
        // Only neighbouring frames are compared, so a frame repeated at any step is caught, but a
        // later frame that matches an earlier one is not.
        for (int i = 1; i < s.usedFrames; ++i)
        {
            const juce::Rectangle<int> prev(s.firstX + (i - 1) * s.frameX, 0, s.frameW, s.height);
            const juce::Rectangle<int> cur(s.firstX + i * s.frameX, 0, s.frameW, s.height);
            EXPECT_TRUE(framesDiffer(img, prev, cur)) << "frames " << i - 1 << " and " << i;
        }
    }
}

TEST(Artwork, KnobPointerTurnsClockwiseFromLowerLeftToLowerRight)
{
    // The brightest pixels of a frame belong to the pointer: at the minimum it
    // points down-left, at the middle up, at the maximum down-right.
    const auto img = loadEmbedded("QelResor_r57_knob_108");
    ASSERT_TRUE(img.isValid());
    // Averages the offsets from the frame centre (54, 54) of pixels brighter than 0.9; image y
    // grows downward, so a positive y lies below the centre. A frame with no such pixel gives (0,
    // 0), which fails every check below.
    auto pointerCentre = [&](int frame)
    {
        juce::Point<float> sum;
        int count = 0;
        for (int y = 0; y < 108; ++y)
            for (int x = 0; x < 108; ++x)
                if (img.getPixelAt(frame * 108 + x, y).getBrightness() > 0.9f)
                {
                    sum += juce::Point<float>((float)x - 54.0f, (float)y - 54.0f);
                    ++count;
                }
        return count > 0 ? sum / (float)count : juce::Point<float>();
    };
    // Frames 0, 31 and 63 are the first, a middle and the last of the 64 frames used.
    const auto low = pointerCentre(0), mid = pointerCentre(31), high = pointerCentre(63);
    EXPECT_LT(low.x, -5.0f);
    EXPECT_GT(low.y, 5.0f);
    EXPECT_LT(mid.y, -10.0f);
    EXPECT_GT(high.x, 5.0f);
    EXPECT_GT(high.y, 5.0f);
}

TEST(Artwork, PressedAndLitFacesDifferFromTheirRestingFaces)
{
    // Each resting face is paired with its pressed, lit or on face; the check button's off face is
    // compared with both its on face and its down face.
    const std::pair<const char*, const char*> pairs[] = {
        {"QelResor_keyWhiteUp", "QelResor_keyWhiteDn"},
        {"QelResor_keyBlackUp", "QelResor_keyBlackDn"},
        {"QelBut_button_up_l", "QelBut_button_dn_l"},
        {"QelBut_button_up_r", "QelBut_button_dn_r"},
        {"QelBut_iLed_round_off", "QelBut_iLed_round_white"},
        {"QelResor_r5_button_200x50", "QelResor_r5_button_200x50_on"},
        {"QelCont_comButUp", "QelCont_comButDn"},
        {"Com_But_com_butUp", "Com_But_com_butDn"},
        {"VlmCont_comButUp", "VlmCont_comButDn"},
        {"Check_But_ch_off", "Check_But_ch_on"},
        {"Check_But_ch_off", "Check_But_ch_dn"},
        {"buttonsOff_mac", "buttonsOn_mac"},
        {"RateSlider_rateSlider_up", "RateSlider_rateSlider_dn"},
        {"QelResor_moLcd", "QelResor_moLcd_on"},
    };
    for (const auto& [rest, active] : pairs)
    {
        SCOPED_TRACE(active);
        const auto a = loadEmbedded(rest), b = loadEmbedded(active);
        ASSERT_TRUE(a.isValid() && b.isValid());
        // The bounds are checked first because imagesDiffer reads b over a's size.
        ASSERT_EQ(a.getBounds(), b.getBounds());
        EXPECT_TRUE(imagesDiffer(a, b));
    }
}

TEST(Artwork, WindowButtonFacesSitWhereTheRowCutsThem)
{
    // Each 16 x 17 face is painted, and the gaps between them are clear.
    for (const char* name : {"buttonsOff_mac", "buttonsOn_mac"})
    {
        SCOPED_TRACE(name);
        const auto img = loadEmbedded(name);
        ASSERT_TRUE(img.isValid());
        // The faces are 16 wide at 0, 18 and 34; the faces at 18 and 34 touch, since 18 + 16 = 34,
        // so the two-pixel column at x 16-17 is the only gap checked.
        for (int x : {0, 18, 34})
            EXPECT_TRUE(hasPaint(img, {x, 0, 16, 17})) << "face at " << x;
        EXPECT_FALSE(hasPaint(img, {16, 0, 2, 17}));
    }
}
#endif
