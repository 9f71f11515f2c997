/*
 * Checks the skinned drawing helpers by drawing into transparent ARGB images and reading pixels
 * back. FeelAndLook and QelResor get solid-colour images through setImage or setFramePieces in
 * place of artwork, so every expected pixel follows from a known colour. The load counters show
 * which image sets were read and how often. The last test checks the black pop-up look twice: as
 * ParDes::setLAF returns it, and as worn by a list that PopupList::show puts on screen, which is
 * then dismissed while the test waits for the callback to get 0.
 */
#include <gtest/gtest.h>
#include "support/TempHome.h"
#include "support/WidgetEvents.h"
#include "support/MenuAnswers.h"
#include "widgets/FeelAndLook.h"
#include "widgets/PopupList.h"
#include "objects/ParDes.h"
#include "widgets/QelResor.h"
#include "widgets/VelmRes.h"

TEST(SharedImages, MissingArtworkIsANullImage)
{
    // An unknown name and a null name both give an invalid image rather than failing.
    EXPECT_FALSE(loadArtwork("NoSuchArtwork").isValid());
    EXPECT_FALSE(loadArtwork(nullptr).isValid());
    QelResor resor;
    // Slot indices are valid only from 0 to numSlots - 1, so both one below that range and exactly
    // numSlots give an invalid image.
    EXPECT_FALSE(resor.image(-1).isValid());
    EXPECT_FALSE(resor.image(QelResor::numSlots).isValid());
}

TEST(SharedImages, SliderThumbFrames)
{
    QelResor resor;
    // A 300 x 128 red sheet stands in for the thumb artwork, so any red pixel drawn comes from it.
    resor.setImage(QelResor::sliderThumbs, solidImage(300, 128, juce::Colours::red));
    auto draw = [&](int frame)
    {
        juce::Image image(juce::Image::ARGB, 60, 40, true);
        juce::Graphics g(image);
        resor.Draw_Sliders(g, 5, 5, false, 1.0f, frame);
        return image;
    };
    // Frames 0 to 2 each put 33 x 16 = 528 red pixels. Frame 3 draws no red yet leaves something
    // non-transparent: the shadow alone.
    for (int frame : {0, 1, 2})
        EXPECT_EQ(countPixels(draw(frame), juce::Colours::red), 33 * 16) << frame;
    const auto shadowOnly = draw(3);
    EXPECT_EQ(countPixels(shadowOnly, juce::Colours::red), 0);
    EXPECT_FALSE(allTransparent(shadowOnly));
}

TEST(PanelPainting, ColorPanelCoversItsFixedArea)
{
    FeelAndLook look;
    look.setImage(FeelAndLook::colorPanel, solidImage(200, 200, juce::Colours::green));
    juce::Image image(juce::Image::ARGB, 1000, 400, true);
    {
        juce::Graphics g(image);
        // The width 500 and height 100 passed here do not limit the covered area checked below.
        look.drawColorPanel_R57(g, 10, 20, 500, 100, 0);
    }
    // Covered: 950 x 358 from (10, 20), whatever the width argument; black elsewhere.
    for (auto p : {juce::Point<int>(10, 20), juce::Point<int>(959, 377), juce::Point<int>(600, 300)})
        EXPECT_EQ(image.getPixelAt(p.x, p.y), juce::Colours::green) << p.toString();
    // (960, 100) and (100, 378) are one past the covered edges, 10 + 950 and 20 + 358, and (5, 5)
    // lies before the origin.
    for (auto p : {juce::Point<int>(960, 100), juce::Point<int>(100, 378), juce::Point<int>(5, 5)})
        EXPECT_EQ(image.getPixelAt(p.x, p.y), juce::Colours::black) << p.toString();
}

TEST(PanelPainting, ColourPanelFillsTheClipOnlyWithAColour)
{
    FeelAndLook look;
    look.setImage(FeelAndLook::colorPanel, solidImage(200, 200, juce::Colours::green));
    // Two fills are tried, a zero colour and an opaque grey. Inside the 250 x 130 panel at (50,
    // 40) stays green up to (290, 160), while (300, 170), just past 50 + 250 and 40 + 130, and (0,
    // 0) take the fill colour.
    for (unsigned int colour : {0u, 0xFF161616u})
    {
        juce::Image image(juce::Image::ARGB, 400, 300, true);
        {
            juce::Graphics g(image);
            look.MakeColorPanel_R57(g, 50, 40, 250, 130, colour);
        }
        EXPECT_EQ(image.getPixelAt(50, 40), juce::Colours::green);
        EXPECT_EQ(image.getPixelAt(290, 160), juce::Colours::green);
        EXPECT_EQ(image.getPixelAt(300, 170), juce::Colour(colour)) << colour;
        EXPECT_EQ(image.getPixelAt(0, 0), juce::Colour(colour)) << colour;
    }
    juce::Image image(juce::Image::ARGB, 10, 10, true);
    juce::Graphics g(image);
    look.MakeColorPanel_R57(g, 0, 0, 0, -5, 0); // an empty panel draws nothing
    // Zero sizes here must draw without failing; nothing is checked afterwards.
    look.MakeLCDFrame(g, 0, 0, 0, 0, 10, 10);
}

TEST(PanelPainting, LcdFrameIsCentredOnTheWindow)
{
    FeelAndLook look;
    juce::Image image(juce::Image::ARGB, 400, 200, true);
    {
        juce::Graphics g(image);
        // The 320 x 150 frame is centred on the 280 x 130 window at (100, 50), whose centre is
        // (240, 115). It therefore covers x 80..399 and y 40..189, and the four pixels below sit
        // on and just outside those edges.
        look.MakeLCDFrame(g, 100, 50, 320, 150, 280, 130);
    }
    EXPECT_EQ(image.getPixelAt(80, 40), juce::Colours::black);
    EXPECT_EQ(image.getPixelAt(399, 189), juce::Colours::black);
    EXPECT_EQ(image.getPixelAt(79, 40).getAlpha(), 0);
    EXPECT_EQ(image.getPixelAt(100, 190).getAlpha(), 0);
}

TEST(PanelPainting, EachImageSetHasItsOwnLoadedFlag)
{
    FeelAndLook look;
    EXPECT_FALSE(look.frameLoaded());
    EXPECT_FALSE(look.mixerPanelLoaded());

    // Reading the mixer panel leaves the frame pieces unread; each set keeps its own flag.
    look.LoadMixerPanel();
    EXPECT_TRUE(look.mixerPanelLoaded());
    EXPECT_FALSE(look.frameLoaded()); // the frame pieces are still to be read

    juce::Image image(juce::Image::ARGB, 300, 300, true);
    juce::Graphics g(image);
    // The first MakeRamka reads the frame pieces. The second call and the second LoadMixerPanel
    // read nothing more, so each counter ends at 1.
    look.MakeRamka(g, 20, 20, 200, 200);
    look.MakeRamka(g, 20, 20, 200, 200);
    look.LoadMixerPanel();
    EXPECT_TRUE(look.frameLoaded());
    EXPECT_EQ(look.frameLoads(), 1);
    EXPECT_EQ(look.mixerPanelLoads(), 1);

    FeelAndLook other;
    // A fresh look reads its frame pieces on the first frame drawn, even one this small, and
    // leaves the mixer panel unread.
    other.MakeRamka(g, 20, 20, 4, 4); // a frame smaller than its corners
    EXPECT_TRUE(other.frameLoaded());
    EXPECT_FALSE(other.mixerPanelLoaded());
}

TEST(PanelPainting, FramePiecesGoRoundTheRectangle)
{
    FeelAndLook look;
    const juce::Colour tl(0xFF000001), tr(0xFF000002), br(0xFF000003), t(0xFF000004), r(0xFF000005),
        l(0xFF000006), b(0xFF000007), bl(0xFF000008);
    // Pieces of our own in place of the artwork.
    std::array<juce::Image, FeelAndLook::kFramePieces> pieces;
    // Slots are stored from frameTL on, so frameTL lands at index 0 of pieces.
    const auto piece = [&](int slot, juce::Image image)
    { pieces[(size_t)(slot - FeelAndLook::frameTL)] = image; };
    piece(FeelAndLook::frameTL, solidImage(10, 10, tl));
    piece(FeelAndLook::frameTR, solidImage(10, 10, tr));
    piece(FeelAndLook::frameBR, solidImage(10, 10, br));
    piece(FeelAndLook::frameBL, solidImage(10, 10, bl));
    piece(FeelAndLook::frameT, solidImage(267, 4, t));
    piece(FeelAndLook::frameB, solidImage(267, 4, b));
    piece(FeelAndLook::frameL, solidImage(4, 425, l));
    piece(FeelAndLook::frameR, solidImage(4, 425, r));
    // Installed pieces replace the artwork, so the drawing below reads nothing and frameLoads
    // stays 0.
    look.setFramePieces(pieces);
    juce::Image image(juce::Image::ARGB, 200, 150, true);
    {
        juce::Graphics g(image);
        look.MakeRamka(g, 20, 20, 100, 60);
    }
    struct Case
    {
        int x, y;
        juce::Colour colour;
    };
    // Corners and edges land just outside the 100 x 60 rectangle at (20, 20). Its inside, sampled
    // at (60, 50), stays transparent, and juce::Colour() is transparent black.
    const Case cases[] = {{14, 14, tl}, {125, 14, tr}, {125, 85, br},
                          {14, 85, bl}, {60, 14, t},   {60, 83, b},
                          {15, 50, l},  {123, 50, r},  {60, 50, juce::Colour()}};
    for (const auto& c : cases)
        EXPECT_EQ(image.getPixelAt(c.x, c.y), c.colour) << c.x << "," << c.y;
    EXPECT_EQ(look.frameLoads(), 0);
}

// ParDes gives the look of every pop-up list: black, white text, grey under the mouse; a
// fresh one for every caller, and the one a list shown on the screen wears.
TEST(PopupLook, BlackMenuColours)
{
    // setLAF hands back an owning pointer to a look based on LookAndFeel_V2.
    auto look = ParDes::setLAF();
    ASSERT_NE(look, nullptr);
    EXPECT_NE(dynamic_cast<juce::LookAndFeel_V2*>(look.get()), nullptr);
    EXPECT_EQ(look->findColour(juce::PopupMenu::backgroundColourId), juce::Colour(0xFF000000));
    EXPECT_EQ(look->findColour(juce::PopupMenu::textColourId), juce::Colour(0xFFFFFFFF));
    EXPECT_EQ(look->findColour(juce::PopupMenu::headerTextColourId), juce::Colour(0xFFFFFFFF));
    EXPECT_EQ(look->findColour(juce::PopupMenu::highlightedBackgroundColourId), juce::Colour(0xFF808080));
    EXPECT_EQ(look->findColour(juce::PopupMenu::highlightedTextColourId), juce::Colour(0xFFFFFFFF));
    EXPECT_NE(ParDes::setLAF().get(), look.get()); // a fresh look for every caller

    // lists watches for a pop-up window so that the colours of the one shown can be read.
    const OnScreenLists lists;
    juce::PopupMenu menu;
    menu.addItem(1, "One");
    int answered = -1;
    // No target component is given; the callback stores the item number the list reports.
    PopupList::show(std::move(menu), nullptr, [&answered](int chosen) { answered = chosen; });
    auto* shown = lists.waitForWindow();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->findColour(juce::PopupMenu::backgroundColourId), juce::Colour(0xFF000000));
    EXPECT_EQ(shown->findColour(juce::PopupMenu::highlightedBackgroundColourId), juce::Colour(0xFF808080));
    // Dismissing the open menu reports 0, no item chosen, to the callback, which may come later,
    // hence the wait.
    EXPECT_TRUE(juce::PopupMenu::dismissAllActiveMenus());
    ASSERT_TRUE(waitFor([&] { return answered == 0; }));
}
