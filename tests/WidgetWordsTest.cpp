/*
 * Checks the 64-bit event words, the 32-bit MIDI event words, and the two skinned widgets that
 * send event words. An event word carries a command, id, group, channel and value. Recorder
 * listens to both widget kinds: button reports go into a log shared among recorders so the order
 * of calls shows, while value words are kept per recorder. ContFixture builds a QelCont with id 5,
 * channel 3 and group 15, and its words() checks those three fields on every word before returning
 * the command and value of each. Tests drive the widgets with the press, drag, release and wheel
 * helpers and compare the words that come out; paint tests compare whole images that differ in one
 * input.
 */
#include <gtest/gtest.h>
#include "support/WidgetEvents.h"
#include "widgets/EventWord.h"
#include "widgets/QelBut.h"
#include "widgets/QelCont.h"

TEST(EventWords, PackAndReadBack)
{
    struct Case
    {
        int command, id, group, channel, value;
    };
    const Case cases[] = {
        {1, 2304, 0, 0, -96}, {1, 10, 15, 3, 2047},     {7, 11, 11, 15, 4096}, {14, 114, 114, 0, 1},
        {6, 0, 2047, 15, -1}, {12, 65535, 0, 9, 32767}, {4, 5, 1, 2, -32768},  {13, 0, 0, 0, 0},
    };
    for (const auto& c : cases)
    {
        // Values are read back in their 16-bit signed form, so 4096, 32767 and -32768 round-trip,
        // and ids up to 65535 fit.
        const auto w = makeEventWord(c.command, c.id, c.group, c.channel, c.value);
        EXPECT_EQ(eventCommand(w), c.command);
        EXPECT_EQ(eventId(w), c.id);
        EXPECT_EQ(eventGroup(w), c.group);
        EXPECT_EQ(eventChannel(w), c.channel);
        EXPECT_EQ(eventValue(w), (int)(juce::int16)c.value) << c.value;
    }
    // The exact layout the engine and every reader rely on.
    EXPECT_EQ(makeEventWord(7, 11, 11, 3, 4097), 0x0007000B00B31001ull);
    // From the top, the command sits in bits 48..63, the id in 32..47, group*16+channel in 16..31
    // and the value in 0..15. For (7, 11, 11, 3, 4097) that gives 0x0007, 0x000B, 11*16+3 = 0xB3
    // and 0x1001. Here id 2304 is 0x0900 and -96 as 16 bits is 0xFFA0.
    EXPECT_EQ(makeEventWord(1, 2304, 0, 0, -96), 0x000109000000FFA0ull);
}

TEST(EventWords, OutOfRangeFieldsNeverReachTheIdOrTheCommand)
{
    struct Case
    {
        int group, channel;
    };
    // Groups from 2048 up, and a negative group, filled the id and command before.
    for (const auto& c : {Case{2048, 0}, Case{4095, 15}, Case{-1, 3}, Case{70000, 1}})
    {
        const auto w = makeEventWord(EventCommand::InstrumentParameter, 441, c.group, c.channel, -5);
        EXPECT_EQ(eventCommand(w), EventCommand::InstrumentParameter) << c.group;
        EXPECT_EQ(eventId(w), 441) << c.group;
        EXPECT_EQ(eventValue(w), -5) << c.group;
        // The group-and-channel field is group*16+channel cut to 16 bits. For example, 70000*16+1
        // keeps only its low 16 bits, 5889, and -1*16+3 = -13 wraps to 65523. Neither spills into
        // the id, command or value.
        EXPECT_EQ((w >> 16) & 0xFFFF, (EventWord)(juce::uint16)(c.group * 16 + c.channel)) << c.group;
    }
}

TEST(MidiEventWords, PackAndReadBack)
{
    struct Case
    {
        int kind, channel, first, second;
        juce::uint32 word;
    };
    const Case cases[] = {
        {MidiEventKind::Online, 0, 0, 0, 0x03000000u},
        {MidiEventKind::Offline, 0, 0, 0, 0x04000000u},
        {MidiEventKind::ArrangementApplied, 0, 0, 0, 0x0B000000u},
        {MidiEventKind::NoteOn, 15, 60, 127, 0x900F3C7Fu},
        {MidiEventKind::Controller, 2, 1, 100, 0xB0020164u},
    };
    for (const auto& c : cases)
    {
        const auto w = makeMidiEventWord(c.kind, c.channel, c.first, c.second);
        // The bytes from the top are kind, channel, first and second: NoteOn on channel 15 with 60
        // and 127 is 0x90, 0x0F, 0x3C, 0x7F. The kinds without data fill only the top byte.
        EXPECT_EQ(w, c.word);
        EXPECT_EQ(midiEventKind(w), c.kind);
        EXPECT_EQ(midiEventChannel(w), c.channel);
        EXPECT_EQ(midiEventFirst(w), c.first);
        EXPECT_EQ(midiEventSecond(w), c.second);
    }
    // A bend carries its 14-bit value in the two data bytes; the wheel shows the upper seven bits.
    for (const int bend : {0, 8192, 16383, 69 * 128 + 5})
        EXPECT_EQ(midiEventBendPosition(makeMidiEventWord(MidiEventKind::PitchBend, 3, 0, bend)), bend >> 7);
}

namespace
{
struct Recorder : qelbutListener, QelContListener
{
    // log is held by reference so several recorders can write into one and show who was told
    // first.
    explicit Recorder(std::vector<std::string>& l, std::string n) : log(l), name(std::move(n)) {}
    void Action_Button(QelBut*, int id) override { log.push_back(name + ":" + std::to_string(id)); }
    // Every word is kept for ContFixture::words(); the log only records that a word came, under
    // this recorder's name.
    void Value_Changed(QelCont*, unsigned long long word) override
    {
        words.push_back(word);
        log.push_back(name);
    }
    std::vector<std::string>& log;
    std::string name;
    std::vector<EventWord> words;
};
} // namespace

TEST(SkinnedButton, ListenersLastAddedFirstAndOnce)
{
    std::vector<std::string> log;
    Recorder first(log, "first"), second(log, "second");
    QelBut button("OK", 1111, 6, false, 12.0f, 20);
    button.SetButtonBounds(0, 0, 100, 20);
    button.addListener(&first);
    button.addListener(&second);
    // Adding first again changes nothing. The press below reaches second, the last distinct
    // listener added, and then first, each once.
    button.addListener(&first);
    press(button, 5, 5);
    EXPECT_EQ(log, (std::vector<std::string>{"second:1111", "first:1111"}));
    EXPECT_TRUE(button.pressed());

    // Released outside: still reported once, on the press only.
    release(button, 500, 500);
    // Releasing at (500, 500), outside the 100 x 20 bounds, adds no report and still clears
    // pressed.
    EXPECT_EQ(log.size(), 2u);
    EXPECT_FALSE(button.pressed());
}

TEST(SkinnedButton, StylesAtConstruction)
{
    QelBut seven("A", 1, 7, false, 12.0f, 20);
    // Style 7 is turned into style 12 at construction.
    EXPECT_EQ(seven.style(), 12);
    QelBut six("B", 2, 6, false, 12.0f, 20);
    EXPECT_TRUE(six.hasLed());
    QelBut tab("C", 3, 11, true, 12.0f, 20);
    std::vector<std::string> log;
    Recorder r(log, "r");
    tab.addListener(&r);
    press(tab, 1, 1);
    press(tab, 1, 1);
    EXPECT_FALSE(tab.pressed()); // no pressed look, still every press reported
    EXPECT_EQ(log.size(), 2u);

    QelBut text("D", 999, 140, false, 12.0f, 20);
    ASSERT_NE(text.innerButton(), nullptr);
    text.SetButtonBounds(10, 20, 100, 20);
    // The inner button sits at the outer's own origin, 5 above its top and 3 taller than the 20
    // set here, while the outer keeps the bounds it was given.
    EXPECT_EQ(text.innerButton()->getBounds(), juce::Rectangle<int>(0, -5, 100, 23));
    EXPECT_EQ(text.getBounds(), juce::Rectangle<int>(10, 20, 100, 20));
    text.addListener(&r);
    // A click of its own inner button reaches the listeners with the button's id, 999.
    text.buttonClicked(text.innerButton());
    EXPECT_EQ(log.back(), "r:999");
    QelBut stranger("E", 5, 140, false, 12.0f, 20);
    const auto before = log.size();
    text.buttonClicked(stranger.innerButton()); // not its own inner button
    EXPECT_EQ(log.size(), before);
}

TEST(SkinnedButton, ListenerMayDeleteTheButton)
{
    struct Closer : qelbutListener
    {
        std::unique_ptr<QelBut> owned;
        int calls = 0;
        void Action_Button(QelBut*, int) override
        {
            ++calls;
            owned.reset();
        }
    } closer, other;
    // closer, added last, is told first and deletes the button inside its own call, so other,
    // added earlier, must not be reached afterwards.
    closer.owned = std::make_unique<QelBut>("CLOSE", 13, 6, false, 12.0f, 20);
    auto* b = closer.owned.get();
    b->addListener(&other);
    b->addListener(&closer);
    press(*b, 2, 2);
    EXPECT_EQ(closer.calls, 1);
    EXPECT_EQ(other.calls, 0); // the button is gone; nothing more is told
}

TEST(SkinnedButton, DropShadow)
{
    auto shadowOf = [](int style, bool visible)
    {
        QelBut b("X", 1, style, false, 12.0f, 20);
        b.SetButtonBounds(10, 10, 80, 40);
        b.setVisible(visible);
        juce::Image image(juce::Image::ARGB, 120, 80, true);
        juce::Graphics g(image);
        b.DropShadow(g, 2, 30);
        return image;
    };
    // Hidden buttons cast no shadow, whatever their style.
    EXPECT_TRUE(allTransparent(shadowOf(12, false)));
    EXPECT_TRUE(allTransparent(shadowOf(6, false)));
    EXPECT_FALSE(allTransparent(shadowOf(12, true)));

    // Style 7 shadows exactly like 12; dy moves nothing.
    const auto seven = shadowOf(7, true), twelve = shadowOf(12, true);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 120; ++x)
            ASSERT_EQ(seven.getPixelAt(x, y), twelve.getPixelAt(x, y));
    // Styles 12 and 20: face-height band centred; others: the bottom 21 rows.
    EXPECT_NE(twelve.getPixelAt(40, 21).getAlpha(), 0);
    // For style 12, row 21 is shaded and row 12 is not. For style 6, row 40 is shaded and row 25
    // is not, so the two bands differ for the same 40-high face at y 10.
    EXPECT_EQ(twelve.getPixelAt(40, 12).getAlpha(), 0);
    const auto six = shadowOf(6, true);
    EXPECT_NE(six.getPixelAt(40, 40).getAlpha(), 0);
    EXPECT_EQ(six.getPixelAt(40, 25).getAlpha(), 0);
}

TEST(SkinnedButton, PaintsEveryStyleWithoutArtwork)
{
    const auto picture = [](int style, const char* caption, bool on, bool pressed)
    {
        // A fresh button is built for each picture, so two images differ only in the one input
        // changed.
        QelBut b(caption, 1, style, false, 12.0f, 20);
        b.SetButtonBounds(0, 0, 100, 40);
        b.setOn(on);
        b.setPressed(pressed);
        juce::Image image(juce::Image::ARGB, 100, 40, true);
        juce::Graphics g(image);
        b.paint(g);
        b.paintOverChildren(g);
        return image;
    };
    // Without artwork every style draws its caption; the outlined ones show on and off, and
    // pressed where the outline shows it (a tab only while on); the text button shows neither.
    struct Case
    {
        int style;
        bool on, pressedWhenOn, pressedWhenOff;
    };
    const Case cases[] = {{6, true, true, true},  {7, true, true, true},  {11, true, true, false},
                          {12, true, true, true}, {20, true, true, true}, {140, false, false, false}};
    for (const auto& c : cases)
        for (bool on : {false, true})
            for (bool pressed : {false, true})
            {
                SCOPED_TRACE(testing::Message()
                             << "style " << c.style << (on ? ", on" : "") << (pressed ? ", pressed" : ""));
                const auto shown = picture(c.style, "Caption", on, pressed);
                // Each check flips a single input: the caption against an empty one, on against
                // off, pressed against not. A change in pixels shows that the style draws that
                // input.
                EXPECT_FALSE(sameImage(shown, picture(c.style, "", on, pressed)));
                EXPECT_EQ(!sameImage(shown, picture(c.style, "Caption", !on, pressed)), c.on);
                EXPECT_EQ(!sameImage(shown, picture(c.style, "Caption", on, !pressed)),
                          on ? c.pressedWhenOn : c.pressedWhenOff);
            }
}

namespace
{
struct ContFixture
{
    std::vector<std::string> log;
    Recorder listener{log, "l"};
    // The control is built with nullptr. InitializeMe then gives it id 5, its bounds and its
    // range, and channel 3 and group 15 fill the word's other fields.
    QelCont cont{nullptr};

    ContFixture(int style, int minimum, int maximum, juce::String caption = {}, int w = 60, int h = 60)
    {
        cont.InitializeMe(5, caption, 0, 0, w, h, minimum, maximum, style);
        cont.setChannel(3);
        cont.setGroup(15);
        cont.addListener(&listener);
    }
    // words() fails the test on any word with another id, group or channel, then returns (command,
    // value) pairs in the order they came.
    std::vector<std::pair<int, int>> words() const
    {
        std::vector<std::pair<int, int>> out;
        for (auto w : listener.words)
        {
            EXPECT_EQ(eventId(w), 5);
            EXPECT_EQ(eventGroup(w), 15);
            EXPECT_EQ(eventChannel(w), 3);
            out.emplace_back(eventCommand(w), eventValue(w));
        }
        return out;
    }
};

using Words = std::vector<std::pair<int, int>>;
} // namespace

TEST(ValueControl, KnobDragSteps)
{
    struct Case
    {
        int minimum, maximum, start, dx, dy;
        Words expected;
    };
    const Case cases[] = {
        {0, 127, 40, 0, -10, {{1, 50}}}, // one step per pixel up
        {0, 127, 40, 7, 0, {{1, 47}}},   // right raises too
        {0, 127, 120, 0, -30, {{1, 127}}},
        {0, 127, 0, 0, 5, {}}, // down at the minimum asks nothing
        {0, 1, 0, 0, -14, {}}, // small ranges need 15 pixels a step
        {0, 1, 0, 0, -15, {{1, 1}}},
        {0, 14, 5, 16, -16, {{1, 7}}},
    };
    for (const auto& c : cases)
    {
        // Style 3 is the knob. For 0..127 each pixel up or right is one step: 40 moved 10 up asks
        // for 50, and 120 moved 30 up stops at 127. In 0..1 and 0..14 a step takes 15 pixels
        // summed over both axes, so 16 right and 16 up is 32 pixels, two steps, and 5 asks for 7.
        ContFixture f(3, c.minimum, c.maximum);
        // ValueHasChanged is how the owner shows a value and its text; on its own it sends no
        // word.
        f.cont.ValueHasChanged(c.start, "t");
        press(f.cont, 30, 30);
        drag(f.cont, 30 + c.dx, 30 + c.dy);
        EXPECT_EQ(f.words(), c.expected) << c.maximum << " " << c.dx << " " << c.dy;
        EXPECT_EQ(f.cont.value(), c.start); // shown value changes only through its owner
        release(f.cont, 30 + c.dx, 30 + c.dy);
        EXPECT_FALSE(f.cont.dragging());
    }
}

TEST(ValueControl, PressAndReleaseWordsByStyle)
{
    struct Case
    {
        const char* what;
        int style, minimum, maximum, value;
        juce::String caption;
        int pressX, pressY, releaseX, releaseY;
        Words expected;
    };
    // Command 4 comes from the label box, 6 from the LED and toggle styles, and 7 from the com
    // button. A label-box press in its caption strip, or one released there, sends nothing. LEDs
    // ask for the other of 0 and 1, but only within their lamp zone. The toggle asks for the
    // maximum from the minimum and the minimum from anywhere else. The com button steps up by one
    // and wraps from 3 to 0, and the FX slot sends nothing on a click.
    const Case cases[] = {
        {"label box caption strip", 0, 0, 10, 3, "Cap", 20, 5, 20, 5, {}},
        {"label box", 0, 0, 10, 3, "Cap", 20, 20, 20, 20, {{4, 3}}},
        {"label box released in caption", 0, 0, 10, 3, "Cap", 20, 20, 20, 12, {}},
        {"LED off", 1, 0, 1, 0, "", 10, 10, 10, 10, {{6, 1}}},
        {"LED on", 1, 0, 1, 1, "", 10, 10, 10, 10, {{6, 0}}},
        {"LED right of the lamp", 1, 0, 1, 0, "", 30, 10, 30, 10, {}},
        {"centred LED", 101, 0, 1, 0, "", 30, 5, 30, 5, {{6, 1}}},
        {"centred LED, edge of its zone", 101, 0, 1, 0, "", 20, 5, 20, 5, {}},
        {"toggle at minimum", 13, 0, 127, 0, "", 10, 10, 10, 10, {{6, 127}}},
        {"toggle elsewhere", 13, 0, 127, 64, "", 10, 10, 10, 10, {{6, 0}}},
        {"com button steps", 203, 0, 3, 1, "", 5, 5, 5, 5, {{7, 2}}},
        {"com button wraps", 203, 0, 3, 3, "", 5, 5, 5, 5, {{7, 0}}},
        {"FX slot", 202, 0, 5, 2, "", 5, 5, 5, 5, {}},
    };
    for (const auto& c : cases)
    {
        ContFixture f(c.style, c.minimum, c.maximum, c.caption);
        f.cont.ValueHasChanged(c.value, {});
        press(f.cont, c.pressX, c.pressY);
        release(f.cont, c.releaseX, c.releaseY);
        EXPECT_EQ(f.words(), c.expected) << c.what;
        // Every case ends with pressed cleared by the release.
        EXPECT_FALSE(f.cont.pressed()) << c.what;
    }
}

TEST(ValueControl, WheelAndHover)
{
    struct Case
    {
        int style, value;
        float delta;
        Words expected;
    };
    // Each wheel notch asks for one step as command 1, in either direction. A zero delta, or a
    // step past the maximum, asks for nothing.
    const Case cases[] = {
        {202, 2, 1.0f, {{1, 3}}}, {1, 1, -1.0f, {{1, 0}}}, {3, 10, 0.0f, {}},
        {3, 10, 1.0f, {}},        {3, 5, 1.0f, {{1, 6}}},  {4, 10, -1.0f, {{1, 9}}},
    };
    for (const auto& c : cases)
    {
        // The LED style gets the range 0..1 and the others 0..10.
        ContFixture f(c.style, 0, c.style == 1 ? 1 : 10);
        f.cont.ValueHasChanged(c.value, {});
        wheel(f.cont, c.delta);
        EXPECT_EQ(f.words(), c.expected) << c.style;
    }
    ContFixture f(3, 0, 127);
    // Hover words come only after setHoverReport(true): entering sends command 2 and leaving sends
    // command 3, both with value 0.
    f.cont.mouseEnter(mouseAt(f.cont, 1, 1));
    EXPECT_TRUE(f.words().empty());
    f.cont.setHoverReport(true);
    f.cont.mouseEnter(mouseAt(f.cont, 1, 1));
    f.cont.mouseExit(mouseAt(f.cont, 1, 1));
    EXPECT_EQ(f.words(), (Words{{2, 0}, {3, 0}}));
}

TEST(ValueControl, ShownValueAndGeometry)
{
    ContFixture knob(3, 0, 127);
    EXPECT_EQ(knob.cont.value(), -1); // one below the minimum, so the first value always differs
    knob.cont.ValueHasChanged(127, "max");
    // Knob frames run from 0 to 63 over the range, so 127 gives 63 and 0 gives 0.
    EXPECT_EQ(knob.cont.knobFrame(), 63);
    knob.cont.ValueHasChanged(0, "min");
    EXPECT_EQ(knob.cont.knobFrame(), 0);
    // 500 is clamped to the maximum 127, while the text given is kept as it is.
    knob.cont.ValueHasChanged(500, "clamped");
    EXPECT_EQ(knob.cont.value(), 127);
    EXPECT_EQ(knob.cont.valueText(), "clamped");

    // A range with no width, 5..5, still gives frame 0.
    ContFixture empty(3, 5, 5);
    empty.cont.ValueHasChanged(5, {});
    EXPECT_EQ(empty.cont.knobFrame(), 0);

    ContFixture slider(4, 0, 127, {}, 50, 190);
    // On a 190-high slider the thumb sits at 134 for the minimum, and before any value, and at 1
    // for the maximum, so higher values move it up.
    EXPECT_EQ(slider.cont.thumbPosition(), 134);
    slider.cont.ValueHasChanged(127, {});
    EXPECT_EQ(slider.cont.thumbPosition(), 1);
    slider.cont.ValueHasChanged(0, {});
    EXPECT_EQ(slider.cont.thumbPosition(), 134);

    // Slider drag: a press outside the track is ignored; a drag asks for the value under the pointer.
    press(slider.cont, 20, 5);
    // The press at y 5 lies outside the track, so the drag after it asks for nothing. The press at
    // y 50 is inside, and dragging to y 6 asks for 127.
    drag(slider.cont, 20, 100);
    EXPECT_TRUE(slider.words().empty());
    press(slider.cont, 20, 50);
    drag(slider.cont, 20, 6);
    EXPECT_EQ(slider.words(), (Words{{1, 127}}));
}

TEST(ValueControl, PaintsEveryStyle)
{
    const auto picture = [](int style, const char* caption, const char* value, bool pressed)
    {
        // Style 77 gets the range 0..8, the other styles 0..127, and every picture gets the two
        // item texts and is 60 x 190.
        ContFixture f(style, 0, style == 77 ? 8 : 127, caption, 60, 190);
        f.cont.setItemTexts({"A", "B"});
        f.cont.ValueHasChanged(1, value);
        f.cont.setPressed(pressed);
        return paintToImage(f.cont);
    };
    // Without artwork each style draws its caption, its value text where it shows one, and a
    // pressed look where it has one.
    struct Case
    {
        int style;
        bool caption, value, pressed;
    };
    const Case cases[] = {{0, true, true, false},    {1, true, false, false},  {3, true, true, false},
                          {4, true, true, false},    {13, true, false, false}, {77, false, true, false},
                          {101, true, false, false}, {202, true, true, false}, {203, false, false, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "style " << c.style);
        // Each style must draw something, and must differ from this image exactly where the table
        // says when the caption, the value text or pressed alone is changed.
        const auto shown = picture(c.style, "Cap", "v", false);
        EXPECT_FALSE(allTransparent(shown));
        EXPECT_EQ(!sameImage(shown, picture(c.style, "", "v", false)), c.caption);
        EXPECT_EQ(!sameImage(shown, picture(c.style, "Cap", "w", false)), c.value);
        EXPECT_EQ(!sameImage(shown, picture(c.style, "Cap", "v", true)), c.pressed);
    }
}

TEST(ValueControl, BackgroundIsTheParentsAreaUnderIt)
{
    ContFixture f(3, 0, 127, {}, 10, 10);
    f.cont.setBounds(20, 30, 10, 10);
    juce::Image parent(juce::Image::ARGB, 100, 100, true);
    parent.setPixelAt(20, 30, juce::Colours::red);
    parent.setPixelAt(29, 39, juce::Colours::blue);
    // SetBackground takes the parent's pixels under the 10 x 10 bounds at (20, 30), so parent (20,
    // 30) becomes (0, 0) and (29, 39) becomes (9, 9). The control then reports itself opaque.
    f.cont.SetBackground(parent);
    EXPECT_TRUE(f.cont.isOpaque());
    EXPECT_EQ(f.cont.background().getPixelAt(0, 0), juce::Colours::red);
    EXPECT_EQ(f.cont.background().getPixelAt(9, 9), juce::Colours::blue);
}
