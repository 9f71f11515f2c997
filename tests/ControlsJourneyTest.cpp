// The performance-controls panel as a user meets it in the editor: the CONTROLS tab shows
// it, a channel button chooses the channel, a slider and a switch reach the instrument and
// the host, and what the instrument and the host change comes back onto the panel.
#include "support/EditorProbe.h"
#include "support/ParamRig.h"
#include "support/WidgetEvents.h"
#include "support/Threaded.h"
#include "core/PluginEditor.h"
#include "editor/AboutPanel.h"
#include "editor/AppBar.h"
#include "editor/MainComp.h"
#include "panels/ChannelCntrClass.h"
#include "panels/kontrols.h"
#include "widgets/QelBut.h"
#include "widgets/QelCont.h"
#include "widgets/WheelCnt.h"
#include "panels/KeyBrd.h"

namespace
{
struct ControlsJourney : EditorRig
{
    ControlsJourney() : EditorRig(Opening::Later)
    {
        p->setRateAndBufferSizeDetails(48000.0, 256);
        p->prepareToPlay(48000.0, 256);
    }

    // What one user action sent to the instrument and told the host.
    std::pair<std::vector<Bytes>, std::vector<HostRecorder::Change>>
    after(const std::function<void()>& action)
    {
        midi.devices.clearSent(kOut);
        host.takeChanges();
        action();
        return {sent(1), host.takeChanges()};
    }
};

int controllerRow(int channel, int cc)
{
    return AutoParamTable::controllerRow(channel, cc);
}
} // namespace

THREADED_SUITE(ControlsJourney);

TEST_F(ControlsJourney, FromTheControlsTabToTheInstrumentAndTheHostAndBack)
{
    openEditor(*p);
    dismissSplash();
    auto& m = main();

    pressTab(AppBar::kControls);
    ASSERT_NE(m.getPanel<kontrols>(PanelId::Controls), nullptr);
    auto& panel = *m.getPanel<kontrols>(PanelId::Controls);
    ASSERT_TRUE(panel.isVisible());
    EXPECT_EQ(panel.getBounds(), juce::Rectangle<int>(16, 64, 996, 666));
    EXPECT_EQ(p->editorState().panelCode, MainComp::kControlsPanel);

    // MIDI channel 3 from its button, then the first slider dragged to 100.
    click(*panel.channelButtons[2], 25, 18);
    ASSERT_EQ(panel.currentChannel, 2);
    auto& slider = *panel.sliders[0];
    const auto [sliderBytes, sliderHeard] = after(
        [&]
        {
            press(slider, 20, 80);
            drag(slider, 20, 35);
            release(slider, 20, 35);
        });
    EXPECT_EQ(sliderBytes, (std::vector<Bytes>{{0xB2, 12, 100}}));
    EXPECT_EQ(sliderHeard, (std::vector<HostRecorder::Change>{{524, 100.0f / 127.0f}}));
    EXPECT_EQ(slider.value(), 100);
    EXPECT_EQ(panel.miniatures[2]->cellValue(0), 100);

    // The EQ switch, on and off.
    auto& eq = *panel.switches[0];
    const auto [onBytes, onHeard] = after([&] { click(eq, 20, 15); });
    EXPECT_EQ(onBytes, (std::vector<Bytes>{{0xB2, 80, 127}}));
    EXPECT_EQ(onHeard, (std::vector<HostRecorder::Change>{{controllerRow(2, 80), 1.0f}}));
    const auto [offBytes, offHeard] = after([&] { click(eq, 20, 15); });
    EXPECT_EQ(offBytes, (std::vector<Bytes>{{0xB2, 80, 0}}));
    EXPECT_EQ(offHeard, (std::vector<HostRecorder::Change>{{controllerRow(2, 80), 0.0f}}));

    // The instrument turns the BASS knob of channel 6 and of the current channel, and bends
    // channel 6's pitch: the miniatures follow, the knobs show only the current channel.
    instrument->transmit({{0xB5, 71, 90}});
    instrument->transmit({{0xB2, 73, 50}});
    instrument->transmit({{0xE5, 0, 100}});
    ASSERT_TRUE(waitFor(
        [&]
        {
            return panel.miniatures[5]->cellValue(20) == 90 && panel.knobs[1]->value() == 50 &&
                   panel.miniatures[5]->cellValue(11) == 100;
        }));
    EXPECT_EQ(panel.knobs[0]->value(), 0);
    EXPECT_EQ(panel.miniatures[2]->cellValue(21), 50);
    ASSERT_TRUE(waitFor([&] { return host.heard(controllerRow(5, 71)); }));

    // The host moves the last slider of the current channel: the instrument gets it, the slider shows it.
    const auto [hostBytes, heard] = after([&] { p->setParameter(controllerRow(2, 28), 1.0f); });
    EXPECT_EQ(hostBytes, (std::vector<Bytes>{{0xB2, 28, 127}}));
    ASSERT_TRUE(waitFor([&] { return panel.sliders[8]->value() == 127; }));
    EXPECT_EQ(panel.miniatures[2]->cellValue(8), 127);

    // The keyboard's mod wheel plays on the keyboard channel and shows on that miniature.
    engine().setKeyboardChannel(4);
    auto& wheelControl = *EditorProbe::keyboard(m).modWheel;
    const auto [wheelBytes, wheelHeard] = after(
        [&]
        {
            press(wheelControl, 15, 60);
            drag(wheelControl, 15, 20);
            wheelControl.dispatchPendingMessages();
            release(wheelControl, 15, 20);
            wheelControl.dispatchPendingMessages();
        });
    EXPECT_EQ(wheelBytes, (std::vector<Bytes>{{0xB3, 1, 40}}));
    EXPECT_EQ(panel.miniatures[3]->cellValue(12), 40);

    ASSERT_TRUE(waitForPostedMessages());
    const auto image = Screenshot::of(*editor);
    EXPECT_TRUE(Screenshot::save(image, "controls.png"));
    // The current channel's button is lit: its face differs from the one beside it.
    const auto b2 = panel.channelButtons[2]->getBounds() + panel.getPosition();
    const auto b3 = panel.channelButtons[3]->getBounds() + panel.getPosition();
    int differ = 0;
    for (int y = 0; y < b2.getHeight(); ++y)
        for (int x = 0; x < b2.getWidth(); ++x)
            differ += image.getPixelAt(b2.getX() + x, b2.getY() + y) !=
                      image.getPixelAt(b3.getX() + x, b3.getY() + y);
    EXPECT_GT(differ, 0);

    // Away and back through the tabs: the panel returns on channel 1 with its values.
    pressTab(AppBar::kMixer);
    EXPECT_FALSE(panel.isVisible());
    pressTab(AppBar::kControls);
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(panel.currentChannel, 0);
    EXPECT_EQ(panel.sliders[0]->value(), 0);
    EXPECT_EQ(panel.miniatures[2]->cellValue(0), 100);
}
