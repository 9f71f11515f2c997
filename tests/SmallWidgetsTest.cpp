/*
 * Checks each small widget by driving it with synthetic mouse and wheel events from the test
 * support and reading its state back. ChangeCounter counts the changes a widget reports, and
 * deliver() returns the running total. Widgets that paint are also rendered into an image with odd
 * sizes and levels, so that painting runs through those cases.
 */
#include <gtest/gtest.h>
#include "support/WidgetEvents.h"
#include "widgets/BigKnob.h"
#include "widgets/Check_But.h"
#include "widgets/QelLabel.h"
#include "widgets/RateSlider.h"
#include "widgets/RenameCnt.h"
#include "widgets/Vu_Meter.h"
#include "widgets/WheelCnt.h"
#include "widgets/WoodSide.h"

TEST(SmallWidgets, LabelReportsOnlyClicksStrictlyInside)
{
    struct Case
    {
        int x, y, expected;
    };
    // Points on an edge (x of 0 or 100, y of 0 or 20) report nothing, while (1,1) and (99,19)
    // report once, so both ends of the bounds are exclusive.
    const Case cases[] = {{0, 5, 0}, {5, 0, 0}, {100, 5, 0}, {5, 20, 0}, {1, 1, 1}, {99, 19, 1}};
    for (const auto& c : cases)
    {
        // Each case gets a new label, so one case's count cannot carry into the next.
        QelLabel label;
        label.setSize(100, 20);
        ChangeCounter counter(label);
        press(label, c.x, c.y);
        EXPECT_EQ(counter.deliver(), c.expected) << c.x << "," << c.y;
    }
}

TEST(SmallWidgets, CheckBoxTogglesOnEveryPress)
{
    Check_But box;
    box.setSize(200, 15);
    ChangeCounter counter(box);
    // Each press flips the check state and reports once, and the release in between only clears
    // pressed().
    press(box, 5, 5);
    EXPECT_TRUE(box.checked());
    EXPECT_EQ(counter.deliver(), 1);
    release(box, 5, 5);
    press(box, 5, 5);
    EXPECT_EQ(counter.deliver(), 2);
    EXPECT_FALSE(box.checked());
    EXPECT_TRUE(box.pressed());
    release(box, 5, 5);
    EXPECT_FALSE(box.pressed());

    // The caption beside the box goes into the owner's graphics only when not drawn inside.
    box.setCaption("Thru");
    box.setTopLeftPosition(10, 10);
    juce::Image owner(juce::Image::ARGB, 400, 40, true);
    {
        juce::Graphics g(owner);
        box.setCaptionInside(true);
        box.PrintOver(g);
    }
    EXPECT_TRUE(allTransparent(owner));
}

TEST(SmallWidgets, BigKnobAngles)
{
    struct Case
    {
        int x, y, angle;
    };
    // Whole degrees from straight down, truncated (the diagonals fall a hair short of 315 and 135).
    const Case cases[] = {{50, 90, 0},   {50, 10, 180}, {90, 50, 270},  {10, 50, 90},
                          {90, 90, 314}, {10, 90, 45},  {10, 10, 134},  {90, 10, 225},
                          {50, 50, 0},   {51, 90, 358}, {200, 50, 270}, {-100, 50, 90}};
    // Worked values: (50,90) lies straight below the centre (50,50) and gives 0, (10,50) gives 90
    // and (50,10) gives 180. (51,90) is a pixel past straight down, so it gives 358. The centre
    // itself gives 0, and points far outside the knob still give their direction.
    for (const auto& c : cases)
        EXPECT_EQ(BigKnob::angleFor(c.x, c.y), c.angle) << c.x << "," << c.y;
}

TEST(SmallWidgets, BigKnobDragStopsAtTheEndsAndTheWheelWraps)
{
    BigKnob knob;
    EXPECT_EQ(knob.getWidth(), 120);
    ChangeCounter counter(knob);
    drag(knob, 10, 50); // 90 degrees
    EXPECT_EQ(knob.value(), 8);
    EXPECT_EQ(knob.direction(), 1);
    EXPECT_EQ(counter.deliver(), 1);
    drag(knob, 51, 90); // just past straight down on the right: the far end
    EXPECT_EQ(knob.value(), 34);
    drag(knob, 50, 90); // straight down is 0: no wrap, the value goes back
    EXPECT_EQ(knob.value(), 0);
    EXPECT_EQ(knob.direction(), -1);
    // The next drag lands on the same value, and this saved count proves that it reports nothing.
    const int before = counter.deliver();
    drag(knob, 50, 95);
    EXPECT_EQ(counter.deliver(), before); // same value: nothing reported

    // Scrolling down from 0 wraps to 35 and scrolling up from 35 wraps back to 0. direction()
    // follows the sign of the scroll, and a zero delta changes nothing.
    wheel(knob, -1.0f);
    EXPECT_EQ(knob.value(), 35);
    EXPECT_EQ(knob.direction(), -1);
    wheel(knob, 1.0f);
    EXPECT_EQ(knob.value(), 0);
    EXPECT_EQ(knob.direction(), 1);
    wheel(knob, 0.0f);
    EXPECT_EQ(knob.value(), 0);
    paintToImage(knob);
}

TEST(SmallWidgets, WheelsSpringBackOrStay)
{
    struct Case
    {
        int start;
        bool springBack;
        int dragY, afterDrag, afterRelease;
    };
    // Spring-back wheels follow the drag, clamped to 0..127, and return to 64 on release: dragging
    // up 30 pixels from 64 gives 94, down 100 gives 0 and up 500 gives 127. Wheels that stay keep
    // the dragged position, and a start of 200 is clamped to 127.
    const Case cases[] = {
        {64, true, -30, 94, 64}, {64, true, 100, 0, 64},     {64, true, -500, 127, 64},
        {0, false, -40, 40, 40}, {0, false, -500, 127, 127}, {200, false, 0, 127, 127},
    };
    for (const auto& c : cases)
    {
        WheelCnt w(c.start, c.springBack ? 1 : 0);
        w.setSize(31, 112);
        ChangeCounter counter(w);
        press(w, 10, 50);
        drag(w, 10, 50 + c.dragY);
        EXPECT_EQ((int)w.position(), c.afterDrag);
        const int reports = counter.deliver();
        release(w, 10, 50 + c.dragY);
        EXPECT_EQ((int)w.position(), c.afterRelease);
        // The frame is the position scaled into the strip's frames and truncated, so 64 * 34 / 127
        // = 17.13 gives frame 17.
        EXPECT_EQ(w.frame(), (int)(w.position() * 34.0f / 127.0f));
        // Only a release that actually moves the wheel is required to report once more.
        if (c.afterRelease != c.afterDrag)
        {
            EXPECT_EQ(counter.deliver(), reports + 1);
        }
    }
    WheelCnt w(10, 0);
    wheel(w, 1.0f);
    EXPECT_EQ((int)w.position(), 11);
    paintToImage(w, 31, 112); // no draw size yet: only the ground

    // The pitch wheel at rest shows the middle of the strip's 35 frames.
    EXPECT_EQ(WheelCnt(WheelCnt::kCentre, 1).frame(), 17);
}

TEST(SmallWidgets, PitchWheelBendReachesBothEndsAndRestsAtTheCentre)
{
    // Below the centre the bend is position times 128, so 63 gives 8064. Above 64 each step adds
    // 8191/63, truncated: 65 gives 8322 and 126 gives 8192 + 8060 = 16252. Positions outside
    // 0..127 clamp to the ends.
    const std::pair<int, int> cases[] = {{0, 0},      {1, 128},     {63, 8064},   {64, 8192}, {65, 8322},
                                         {84, 10792}, {126, 16252}, {127, 16383}, {-5, 0},    {300, 16383}};
    for (const auto& [position, bend] : cases)
        EXPECT_EQ(WheelCnt::pitchBendOf(position), bend) << position;
}

TEST(SmallWidgets, RateSliderArrowsAndDrag)
{
    RateSlider s;
    EXPECT_EQ(s.getWidth(), 200);
    ChangeCounter counter(s);
    // A press on the right arrow only starts the repeat timer, and each tick then adds 1.
    press(s, 190, 9); // right arrow
    EXPECT_TRUE(s.rightHeld());
    EXPECT_TRUE(s.isTimerRunning());
    EXPECT_EQ(s.value(), 0.0f); // a press changes nothing
    for (int i = 0; i < 10; ++i)
        s.timerCallback();
    EXPECT_EQ(s.value(), 10.0f);
    release(s, 190, 9);
    EXPECT_FALSE(s.isTimerRunning());

    // The pending change is drained so that only the tick's own report is counted at the top
    // value.
    s.setValue(1000.0f);
    counter.deliver();
    const int before = counter.count;
    press(s, 190, 9);
    s.timerCallback();
    EXPECT_EQ(s.value(), 1000.0f);
    EXPECT_EQ(counter.deliver(), before + 1); // still reports each tick
    release(s, 190, 9);

    press(s, 5, 9); // left arrow
    s.timerCallback();
    EXPECT_EQ(s.value(), 999.0f);
    release(s, 5, 9);

    press(s, 100, 9);
    struct Case
    {
        int x;
        float value;
    };
    // Drag maps x from 18..182 linearly onto 0..1000, so x = 100 gives 500, and clamps outside
    // that track.
    for (const auto& c :
         {Case{18, 0.0f}, Case{100, 500.0f}, Case{182, 1000.0f}, Case{400, 1000.0f}, Case{-50, 0.0f}})
    {
        drag(s, c.x, 9);
        EXPECT_NEAR(s.value(), c.value, 1.0f) << c.x; // 0.164 pixels per ms is not exact in float
    }
    release(s, 100, 9);
    paintToImage(s);
}

TEST(SmallWidgets, MeterDecaysToZeroAndStops)
{
    Vu_Meter meter;
    meter.setSize(5, 109);
    meter.setLevel(127);
    meter.startTimer(60);
    std::vector<int> levels;
    // The 40-tick cap makes a meter that never stops fail the comparison instead of hanging.
    while (meter.isTimerRunning() && levels.size() < 40)
    {
        meter.timerCallback();
        levels.push_back(meter.level());
    }
    // Each tick drops the level by 8 from 127, the last step clamps 7 to 0, and then the timer
    // stops.
    const std::vector<int> expected{119, 111, 103, 95, 87, 79, 71, 63, 55, 47, 39, 31, 23, 15, 7, 0};
    EXPECT_EQ(levels, expected);
    for (int level : {0, 64, 127, 500, -3})
    {
        meter.setLevel(level);
        paintToImage(meter);
    }
}

TEST(SmallWidgets, FrameAndRenameContainer)
{
    WoodSide left(false), right(true);
    left.setSize(22, 768);
    EXPECT_TRUE(left.isOpaque());
    paintToImage(left);

    auto* rename = new RenameCnt();
    EXPECT_EQ(rename->getWidth(), 216);
    auto* field = new juce::TextEditor();
    rename->addAndMakeVisible(field);
    // SafePointer turns null when its component is deleted, so it shows that the child was freed
    // along with the container.
    juce::Component::SafePointer<juce::Component> child(field);
    delete rename; // takes its children with it
    EXPECT_EQ(child.getComponent(), nullptr);
}
