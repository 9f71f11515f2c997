// The performance-controls panel on its own: which row each control of each channel is
// bound to, what a move sends to the host and the instrument, what it shows of changes made
// elsewhere, its layout at several widths, and the channel miniatures' pictures.
#include "support/ParamRig.h"
#include "support/WidgetEvents.h"
#include "support/Threaded.h"
#include "panels/ChannelCntrClass.h"
#include "panels/kontrols.h"
#include "widgets/QelBut.h"
#include "widgets/QelCont.h"
#include "widgets/QelLabel.h"

using R = juce::Rectangle<int>;

namespace
{
// The controllers of the 27 controls: sliders, knobs, switches, by column.
constexpr int kControllers[27] = {12, 13, 22, 23, 24, 25, 26, 27, 28, 71, 73, 72, 79, 14,
                                  17, 18, 3,  9,  80, 81, 82, 83, 85, 86, 87, 89, 90};

// Fixture: a kontrols panel over the rig's processor, showing channel 0, laid out 996 wide at (16,
// 64) and filled from the table, so each test starts from the same layout and values.
struct ControlsPanel : ParamRig
{
    std::unique_ptr<kontrols> panel;

    ControlsPanel()
    {
        panel = std::make_unique<kontrols>(p.get());
        // Channel 0 is made current before the first fill, so the sliders, knobs and switches
        // start out showing channel 0's rows.
        panel->ChangeChannel(0);
        panel->SetPosition(16, 64, 996, 666);
        // Fills the controls and every miniature from the table; without it the miniatures show
        // only what Kontrol_Change and the wheel calls have told them.
        panel->Get_GUI();
    }
    // The panel is released in the body, before the ParamRig base is destroyed.
    ~ControlsPanel() override { panel.reset(); }

    // Each kind has nine controls, 0-8; through control(e) they are entries 0-8, 9-17 and 18-26,
    // in the order of kControllers.
    QelCont& slider(int k) { return *panel->sliders[k]; }
    QelCont& knob(int k) { return *panel->knobs[k]; }
    QelCont& toggle(int k) { return *panel->switches[k]; }
    ChannelCntrClass& miniature(int c) { return *panel->miniatures[c]; }
    // Clicks at (25, 18), inside the 50 by 36 button, as a user would; the panel then makes that
    // channel current.
    void chooseChannel(int c) { click(*panel->channelButtons[c], 25, 18); }
    // Channels whose button shows on; the tests expect exactly the current one, so the buttons
    // behave as a single choice.
    std::vector<int> buttonsOn()
    {
        std::vector<int> on;
        for (int c = 0; c < 16; ++c)
            if (panel->channelButtons[c]->on()) on.push_back(c);
        return on;
    }
    // What one move sent to the instrument and told the host.
    std::pair<std::vector<Bytes>, std::vector<HostRecorder::Change>> moved(const std::function<void()>& move)
    {
        midi.devices.clearSent(kOut);
        host.takeChanges();
        move();
        return {sent(1), host.takeChanges()};
    }
};

// Presses at y 80 and releases at toY; the steps below expect the value to follow the release
// height alone, y 6 giving 127 and y 35 giving 100.
void dragSlider(QelCont& s, int toY)
{
    press(s, 20, 80);
    drag(s, 20, toY);
    release(s, 20, toY);
}
// Drags straight up by up pixels; the steps expect a knob at 0 to reach exactly up, so 64 pixels
// give 64.
void dragKnob(QelCont& k, int up)
{
    press(k, 30, 30);
    drag(k, 30, 30 - up);
    release(k, 30, 30 - up);
}
} // namespace

THREADED_SUITE(ControlsPanel);

// For channel 2, entry 0, the row is 256 + 128 * 2 + 12 = 524, the same row that the first step of
// the next test moves.
TEST_F(ControlsPanel, EveryControlOfEveryChannelIsBoundToItsControllerRow)
{
    for (int c = 0; c < 16; ++c)
    {
        chooseChannel(c);
        ASSERT_EQ(panel->currentChannel, c);
        EXPECT_EQ(buttonsOn(), std::vector<int>{c});
        for (int e = 0; e < 27; ++e)
        {
            const auto& control = panel->control(e);
            EXPECT_EQ(control.id(), 256 + 128 * c + kControllers[e]) << "entry " << e << " channel " << c;
            EXPECT_EQ(table().getController(control.id()), kControllers[e]);
            EXPECT_EQ(table().getChannel(control.id()), c);
            EXPECT_EQ(control.group(), 17);
            EXPECT_EQ(control.channel(), c);
        }
    }
}

// The steps share one fixture and run in order: the wheel step starts from the 90 that the knob
// drag left and gives 91, and the second EQ click turns off what the first turned on.
TEST_F(ControlsPanel, AMoveReachesTheTableTheHostAndTheInstrument)
{
    struct Step
    {
        const char* what;
        int channel;
        std::function<void(ControlsPanel&)> move;
        int row, value;
        // Cells 0-8 are the sliders, 20-28 the knobs and 30-38 the switches.
        int cell; // of the channel's miniature
    };
    const std::vector<Step> steps = {
        // 127 - (int)((35 - 6) * 127 / 133) = 100
        {"first slider to 100 on MIDI channel 3", 2, [](ControlsPanel& t) { dragSlider(t.slider(0), 35); },
         524, 100, 0},
        {"last slider to the top on channel 8", 7, [](ControlsPanel& t) { dragSlider(t.slider(8), 6); },
         256 + 896 + 28, 127, 8},
        {"first knob up 64 on channel 1", 0, [](ControlsPanel& t) { dragKnob(t.knob(0), 64); }, 256 + 71, 64,
         20},
        {"last knob up 90 on channel 16", 15, [](ControlsPanel& t) { dragKnob(t.knob(8), 90); },
         256 + 1920 + 9, 90, 28},
        {"knob stepped by the mouse wheel", 15, [](ControlsPanel& t) { wheel(t.knob(8), 1.0f); },
         256 + 1920 + 9, 91, 28},
        {"EQ switch on", 4, [](ControlsPanel& t) { click(t.toggle(0), 20, 15); }, 256 + 512 + 80, 127, 30},
        {"EQ switch off again", 4, [](ControlsPanel& t) { click(t.toggle(0), 20, 15); }, 256 + 512 + 80, 0,
         30},
        {"KEY CLICK switch on channel 10", 9, [](ControlsPanel& t) { click(t.toggle(8), 20, 15); },
         256 + 1152 + 90, 127, 38},
    };
    for (const auto& s : steps)
    {
        SCOPED_TRACE(s.what);
        chooseChannel(s.channel);
        const auto [bytes, heard] = moved([&] { s.move(*this); });
        // The controller comes from the table, so the expected control-change message follows the
        // table's mapping rather than kControllers.
        const int cc = table().getController(s.row);
        // Status 0xB0 plus the channel is a MIDI control change; for channel 2 it is 0xB2, MIDI
        // channel 3.
        EXPECT_EQ(bytes, (std::vector<Bytes>{
                             {(juce::uint8)(0xB0 + s.channel), (juce::uint8)cc, (juce::uint8)s.value}}));
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0].row, s.row);
        // The host hears the value divided by 127, so 100 becomes about 0.787.
        EXPECT_FLOAT_EQ(heard[0].value, (float)s.value / 127.0f);
        EXPECT_EQ(table().getValue(s.row), s.value);
        EXPECT_EQ(miniature(s.channel).cellValue(s.cell), s.value);
        // Maps a cell back to its entry: cell 28 gives 9 + 8 = 17, the last knob, and cell 38
        // gives 18 + 8 = 26, the last switch.
        const int entry = s.cell < 20 ? s.cell : s.cell < 30 ? 9 + s.cell - 20 : 18 + s.cell - 30;
        EXPECT_EQ(panel->control(entry).value(), s.value);
        EXPECT_EQ(panel->control(entry).valueText(), juce::String(s.value));
    }
}

TEST_F(ControlsPanel, HoverNamesTheControllerUnderThePointer)
{
    struct Case
    {
        QelCont* control;
        const char* text;
    };
    // Channel 6 is current, yet the caption names the controller, not the channel or the row.
    chooseChannel(6);
    for (const auto& c :
         {Case{&slider(3), "MIDI 23"}, Case{&knob(0), "MIDI 71"}, Case{&toggle(8), "MIDI 90"}})
    {
        // Entering shows the caption and leaving clears it, each checked before the next control
        // is tried.
        c.control->mouseEnter(mouseAt(*c.control, 5, 5));
        EXPECT_EQ(panel->caption->caption(), c.text);
        c.control->mouseExit(mouseAt(*c.control, 5, 5));
        EXPECT_EQ(panel->caption->caption(), "");
    }
    // Hovering sends nothing to anyone.
    EXPECT_TRUE(host.takeChanges().empty());
}

TEST_F(ControlsPanel, ShowsChangesMadeElsewhere)
{
    chooseChannel(1);
    // The row of the first knob, controller 71, on channel 1: 256 + 128 + 71 = 455.
    const int knobRowOn = [](int c) { return 256 + 128 * c + 71; }(1);

    // The current channel: the control and the miniature follow.
    panel->Kontrol_Change(knobRowOn, 90);
    EXPECT_EQ(knob(0).value(), 90);
    EXPECT_EQ(miniature(1).cellValue(20), 90);

    // Another channel: only that channel's miniature changes.
    panel->Kontrol_Change(256 + 128 * 5 + 71, 33);
    EXPECT_EQ(miniature(5).cellValue(20), 33);
    EXPECT_EQ(knob(0).value(), 90);
    EXPECT_EQ(miniature(1).cellValue(20), 90);

    // Rows that are no control's: a mixer row, a controller no control shows, outside the table.
    for (int row : {AutoParamTable::mixerRow(1, 10), 256 + 128 * 1 + 7, 256 + 128 * 5 + 7, -5, 99999})
        panel->Kontrol_Change(row, 77);
    for (int e = 0; e < 27; ++e)
        EXPECT_NE(panel->control(e).value(), 77) << e;
    for (int c = 0; c < 16; ++c)
        for (int cell = 0; cell < 40; ++cell)
            EXPECT_NE(miniature(c).cellValue(cell), 77) << c << " " << cell;

    // Values beyond the controls' range: the control clamps, the miniature keeps the value.
    panel->Kontrol_Change(256 + 128 + 12, 200);
    EXPECT_EQ(slider(0).value(), 127);
    EXPECT_EQ(miniature(1).cellValue(0), (int)(juce::int8)200);

    // The wheels of any channel, whichever is current; channels outside 0-15 are ignored.
    panel->Wheel_Pb_Change(5, 100);
    panel->Wheel_Md_Change(5, 30);
    EXPECT_EQ(miniature(5).cellValue(11), 100);
    EXPECT_EQ(miniature(5).cellValue(12), 30);
    panel->Wheel_Pb_Change(16, 1);
    panel->Wheel_Md_Change(-1, 1);
    // Cell 11 still holds its resting 64 and cell 12 its 0, so the calls for channels 16 and -1
    // reached no miniature.
    EXPECT_EQ(miniature(15).cellValue(11), 64);
    EXPECT_EQ(miniature(0).cellValue(12), 0);
}

TEST_F(ControlsPanel, ChangingChannelShowsItsValuesAndKeepsTheMiniatures)
{
    // Values the host set while the panel showed channel 0.
    table().setValue(256 + 128 * 3 + 13, 45);  // second slider
    table().setValue(256 + 128 * 3 + 9, 120);  // last knob
    table().setValue(256 + 128 * 3 + 85, 127); // fifth switch
    // This one goes through Kontrol_Change, so miniature 2 takes 66 at once while channel 0 is
    // current.
    panel->Kontrol_Change(256 + 128 * 2 + 12, 66);
    const int before = miniature(3).cellValue(1);

    chooseChannel(3);
    EXPECT_EQ(buttonsOn(), std::vector<int>{3});
    EXPECT_EQ(slider(1).value(), 45);
    EXPECT_EQ(slider(1).valueText(), "45");
    EXPECT_EQ(knob(8).value(), 120);
    EXPECT_EQ(toggle(4).value(), 127);
    // The first slider on channel 3 was never set, so it shows 0 and not the value given to
    // channel 2.
    EXPECT_EQ(slider(0).value(), 0);
    EXPECT_EQ(miniature(3).cellValue(1), before); // a channel change leaves the miniatures alone
    EXPECT_EQ(miniature(2).cellValue(0), 66);

    // Get_GUI fills every miniature from the table.
    panel->Get_GUI();
    // Cells 1, 28 and 34 are the second slider, the last knob and the fifth switch set above.
    EXPECT_EQ(miniature(3).cellValue(1), 45);
    EXPECT_EQ(miniature(3).cellValue(28), 120);
    EXPECT_EQ(miniature(3).cellValue(34), 127);

    // A click on a miniature chooses its channel on the next message turn.
    click(miniature(9), 100, 40);
    EXPECT_EQ(panel->currentChannel, 3);
    miniature(9).dispatchPendingMessages();
    EXPECT_EQ(panel->currentChannel, 9);
    EXPECT_EQ(buttonsOn(), std::vector<int>{9});

    // Channels outside 0-15 change nothing.
    panel->ChangeChannel(16);
    panel->ChangeChannel(-1);
    EXPECT_EQ(panel->currentChannel, 9);
    EXPECT_EQ(buttonsOn(), std::vector<int>{9});
}

TEST_F(ControlsPanel, LaysOutTheContentCentredInTheWidth)
{
    struct Case
    {
        int width, offX;
    };
    // offX is (width - 950) / 2 with the fraction dropped toward zero: 996 gives 23, 951 and 949
    // give 0, 948 gives -1 and 1400 gives 225.
    for (const auto c : {Case{996, 23}, Case{951, 0}, Case{950, 0}, Case{949, 0}, Case{948, -1},
                         Case{900, -25}, Case{1400, 225}})
    {
        SCOPED_TRACE(c.width);
        panel->SetPosition(16, 64, c.width, 646);
        const int x = c.offX;
        EXPECT_EQ(panel->offX, x);
        EXPECT_EQ(panel->getBounds(), R(16, 64, c.width, 646));
        // Only x moves with the width; sliders, knobs and switches are 66 apart (528 = 8 * 66, 330
        // = 5 * 66), and their y stays fixed.
        EXPECT_EQ(slider(0).getBounds(), R(x + 70, 108, 40, 162));
        EXPECT_EQ(slider(8).getBounds(), R(x + 70 + 528, 108, 40, 162));
        EXPECT_EQ(knob(0).getBounds(), R(x + 56, 34, 62, 56));
        EXPECT_EQ(knob(5).getBounds(), R(x + 56 + 330, 34, 62, 56));
        EXPECT_EQ(toggle(0).getBounds(), R(x + 68, 286, 40, 30));
        EXPECT_EQ(toggle(8).getBounds(), R(x + 68 + 528, 286, 40, 30));
        // The channel buttons sit four to a row, 60 apart across and 50 apart down: button 6 is
        // column 2, row 1, and button 15 is column 3, row 3.
        EXPECT_EQ(panel->channelButtons[0]->getBounds(), R(x + 694, 64, 50, 36));
        EXPECT_EQ(panel->channelButtons[6]->getBounds(), R(x + 694 + 120, 64 + 50, 50, 36));
        EXPECT_EQ(panel->channelButtons[15]->getBounds(), R(x + 694 + 180, 64 + 150, 50, 36));
        // The miniatures also sit four to a row, 244 apart across and 82 apart down, at half
        // scale; the first starts 8 left of offX.
        EXPECT_EQ(miniature(0).getBounds(), R(x - 8, 372, 240, 79));
        EXPECT_EQ(miniature(6).getBounds(), R(x - 8 + 488, 372 + 82, 240, 79));
        EXPECT_EQ(miniature(15).getBounds(), R(x - 8 + 732, 372 + 246, 240, 79));
        EXPECT_EQ(miniature(15).scale, 0.5f);
        // The caption line sits in the channel column, clear of the buttons above it.
        const auto captionAt = panel->caption->getBounds();
        EXPECT_EQ(captionAt, R(x + 728, 254, 160, 24));
        // Button 13 is in row 3, from y 214 to 250, so the caption starting at 254 stays clear of
        // it.
        EXPECT_FALSE(captionAt.intersects(panel->channelButtons[13]->getBounds()));
    }
}

TEST_F(ControlsPanel, SlidersCarryTheBackDropUnderThem)
{
    // A 950 by 358 picture, the same width that the layout centres.
    const auto backDrop = panel->BackDrop();
    ASSERT_EQ(backDrop.getBounds(), R(0, 0, 950, 358));
    for (int k : {0, 4, 8})
    {
        auto& s = slider(k);
        EXPECT_TRUE(s.isOpaque());
        ASSERT_TRUE(s.background().isValid());
        // Slider k's background must equal the backdrop from x 70 + 66 k, y 104, checked at both
        // corners and near the middle of the 40 by 162 slider.
        for (auto [x, y] : {std::pair{0, 0}, std::pair{39, 161}, std::pair{20, 90}})
            EXPECT_EQ(s.background().getPixelAt(x, y), backDrop.getPixelAt(70 + 66 * k + x, 104 + y)) << k;
    }
}

// --- the miniature --------------------------------------------------------------------

struct Miniature : HomeTest
{
    ChannelCntrClass mini{4};
    // A lone miniature at half scale in the 240 by 79 bounds the panel gives each one, so its
    // pictures match the panel's.
    Miniature()
    {
        mini.scale = 0.5f;
        mini.setBounds(0, 0, 240, 79);
    }
    // Paints the miniature into an image, used as a before-and-after picture.
    juce::Image picture() { return paintToImage(mini); }
};

TEST_F(Miniature, StartsWithEverythingAtRest)
{
    // Cell 11, which Wheel_Pb_Change feeds, rests at 64; every other cell rests at 0.
    for (int cell = 0; cell < 40; ++cell)
        EXPECT_EQ(mini.cellValue(cell), cell == 11 ? 64 : 0) << cell;
    EXPECT_TRUE(mini.isOpaque());
}

TEST_F(Miniature, MarksStandWhereTheValuesPutThem)
{
    struct Case
    {
        int value, sliderY, wheelY, knobFrame;
    };
    // At half scale: slider marks from 52 down to 25, wheel thumbs from 61 up to 31.
    for (const auto c : {Case{0, 52, 61, 0}, Case{1, 51, 60, 0}, Case{64, 38, 45, 31}, Case{126, 25, 31, 62},
                         Case{127, 25, 31, 62}, Case{-1, 52, 61, 0}, Case{-128, 79, 91, 0}})
    {
        // The cases pin both ends and their neighbours, 0 and 1, 126 and 127; -1 draws like 0,
        // while -128 gives marks further down than 0 does.
        EXPECT_EQ(ChannelCntrClass::sliderMarkY(c.value, 0.5f), c.sliderY) << c.value;
        EXPECT_EQ(ChannelCntrClass::wheelThumbY(c.value, 0.5f), c.wheelY) << c.value;
        EXPECT_EQ(ChannelCntrClass::knobFrame(c.value), c.knobFrame) << c.value;
    }
    // 3 gives frame 1 while 1 gives frame 0, so the frames are not one per value.
    EXPECT_EQ(ChannelCntrClass::knobFrame(3), 1);
}

TEST_F(Miniature, AValueChangesThePictureOnlyInsideItsCell)
{
    struct Case
    {
        int cell, value;
    };
    // The resting picture, taken from the fixture's untouched miniature.
    const auto rest = picture();
    for (const auto c : {Case{0, 127}, Case{8, 64}, Case{11, 127}, Case{11, 0}, Case{12, 127}, Case{20, 127},
                         Case{28, 40}, Case{30, 1}, Case{38, 127}})
    {
        SCOPED_TRACE(c.cell);
        // A fresh miniature for each case, so only this case's cell can differ from the resting
        // picture.
        ChannelCntrClass m(4);
        m.scale = 0.5f;
        m.setBounds(0, 0, 240, 79);
        m.ChanCnt_Change(c.cell, c.value);
        EXPECT_EQ(m.cellValue(c.cell), c.value);
        const auto now = paintToImage(m);
        const auto area = ChannelCntrClass::cellArea(c.cell, 0.5f);
        int changed = 0, outside = 0;
        // Every pixel is compared: at least one must differ, and none may lie outside the cell's
        // area.
        for (int y = 0; y < 79; ++y)
            for (int x = 0; x < 240; ++x)
                if (now.getPixelAt(x, y) != rest.getPixelAt(x, y))
                {
                    ++changed;
                    if (!area.contains(x, y)) ++outside;
                }
        EXPECT_GT(changed, 0);
        EXPECT_EQ(outside, 0);
    }
}

TEST_F(Miniature, SwitchBarsAreCyanForAnyValueAboveZero)
{
    struct Case
    {
        int value;
        juce::uint32 colour;
    };
    for (const auto c :
         {Case{0, 0xFFEEEEEE}, Case{1, 0xFF00FFFF}, Case{127, 0xFF00FFFF}, Case{-3, 0xFFEEEEEE}})
    {
        // Cell 32 is the third switch, in column 2; on row 63, x from one left of the column to
        // five right must all take the expected colour.
        mini.ChanCnt_Change(32, c.value);
        const auto image = picture();
        const int x = ChannelCntrClass::columnX(2);
        for (int dx = -1; dx < 6; ++dx)
            EXPECT_EQ(image.getPixelAt(x + dx, 63).getARGB(), c.colour) << c.value << " at " << dx;
    }
}

TEST_F(Miniature, CellsThatShowNothingAreIgnored)
{
    const auto before = picture();
    // 9, 10, 13, 19, 29 and 39 lie between or after the cell groups; the rest fall outside 0-39.
    for (int cell : {9, 10, 13, 19, 29, 39, 40, 99, 100, 1000, -1})
    {
        mini.ChanCnt_Change(cell, 55);
        // The value is not stored and the cell has no area, so nothing can be drawn for it.
        EXPECT_EQ(mini.cellValue(cell), 0) << cell;
        EXPECT_TRUE(ChannelCntrClass::cellArea(cell, 0.5f).isEmpty()) << cell;
    }
    const auto after = picture();
    int changed = 0;
    for (int y = 0; y < 79; ++y)
        for (int x = 0; x < 240; ++x)
            changed += after.getPixelAt(x, y) != before.getPixelAt(x, y) ? 1 : 0;
    EXPECT_EQ(changed, 0);
}

TEST_F(Miniature, AClickAsksForItsChannelOnTheNextTurn)
{
    // The press counts nothing until the counter delivers the pending messages, matching the
    // panel's channel change on the next turn.
    ChangeCounter counter(mini);
    press(mini, 120, 40);
    EXPECT_EQ(counter.count, 0);
    EXPECT_EQ(counter.deliver(), 1);
}
