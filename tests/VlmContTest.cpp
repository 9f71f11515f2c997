/*
 * Checks VlmCont, a value control, against one MidiCntrState engine shared by the suite under a
 * temporary HOME. The tests cover how drags, the wheel, clicks and menus change the value, which
 * event words the control queues and which writes it sends through its edit callback. make()
 * builds each control with the same addressing and with hooks that record writes and menu
 * requests. changed() builds the word expected for a value. The menus member answers every popup
 * at once unless a test installs its own shower.
 */
#include <gtest/gtest.h>
#include "support/MenuAnswers.h"
#include "support/TempHome.h"
#include "support/WidgetEvents.h"
#include "core/MidiCntrState.h"
#include "widgets/PopupList.h"
#include "widgets/VlmCont.h"

namespace
{
struct Write
{
    // The eight arguments of one edit-callback call, compared all together so that order and every
    // address byte count.
    int cache, kind, channel, element, a, b, c, value;
    bool operator==(const Write& o) const
    {
        return std::tie(cache, kind, channel, element, a, b, c, value) ==
               std::tie(o.cache, o.kind, o.channel, o.element, o.a, o.b, o.c, o.value);
    }
};

std::ostream& operator<<(std::ostream& os, const Write& w)
{
    // Lets gtest print mismatched writes; the cache field is left out of the text but still
    // compared.
    return os << "{" << w.kind << " ch" << w.channel << " el" << w.element << " " << w.a << "," << w.b << ","
              << w.c << " = " << w.value << "}";
}

using QueuedWords = std::vector<EventWord>;

QueuedWords wordsOf(const EventQueue& q)
{
    // Copies the queue so whole queues compare with a single EXPECT_EQ.
    return QueuedWords(q.begin(), q.end());
}

// One engine for the whole suite, under its own HOME.
class VlmContTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // HOME is replaced before the engine exists, so the engine reads and writes only the
        // temporary directory.
        home = std::make_unique<TempHome>();
        engine = std::make_unique<MidiCntrState>();
    }
    static void TearDownTestSuite()
    {
        // Reverse order: the engine is gone before its HOME is removed.
        engine.reset();
        home.reset();
    }

    // Range first, then InitBounds, then ValueChanged, so the starting value is clamped to
    // [minimum, maximum] without queuing a word or sending a write.
    std::unique_ptr<VlmCont> make(int style, int minimum, int maximum, int value = 0)
    {
        auto c = std::make_unique<VlmCont>(*engine);
        c->setMinimum(minimum);
        c->setMaximum(maximum);
        c->setSendKind(4);
        c->setChannel(2);
        c->setElement(7);
        c->setId(9);
        c->setGroup(114);
        c->setAddrA(3);
        c->setAddrB(5);
        c->setAddrC(0);
        c->setTextId(777);
        c->setEditParameter(
            [this](juce::uint8 cache, juce::uint8 kind, juce::uint8 ch, juce::uint8 el, juce::uint8 a,
                   juce::uint8 b, juce::uint8 cc, int v) {
                // The callback's byte arguments widen into Write's ints; the value stays an int.
                writes.push_back({cache, kind, ch, el, a, b, cc, v});
            });
        c->setValueMenu(
            [this](int id, int lo, int hi)
            {
                // Records the text id and range the control asks for, and answers with one item
                // carrying menuAnswer, or 0 when the menu is dismissed.
                menuAsks.push_back({id, lo, hi});
                return ValueMenu{{{menuAnswer.value_or(0), "the answer"}}};
            });
        c->InitBounds(0, 0, 80, 40, style);
        c->ValueChanged(value);
        return c;
    }

    EventWord changed(const VlmCont& c, int v) const
    {
        // Worked example: for id 9, group 114 and channel 2, bits 16 to 31 hold 114*16+2 = 1826,
        // bits 32 to 47 hold 9 and bits 48 up hold 0x11. Only the value's low 16 bits go in, so -3
        // becomes 0xFFFD.
        return (0x11ull << 48) | ((EventWord)c.id() << 32) |
               ((EventWord)(c.group() * 16 + c.channel()) << 16) | (EventWord)(juce::uint16)v;
    }

    static std::unique_ptr<TempHome> home;
    static std::unique_ptr<MidiCntrState> engine;
    // Cleared by each looping test before its next case, because the fixture lives for the whole
    // test.
    std::vector<Write> writes;
    std::vector<std::array<int, 3>> menuAsks;
    // The default nullopt means the menu is dismissed.
    std::optional<int> menuAnswer; // nothing: dismissed
    // The menus answer at once: the item of menuAnswer, or dismissed.
    const PopupList::ScopedShower menus{[this](const juce::PopupMenu&, PopupList::Answer answer)
                                        { answer(menuAnswer.has_value() ? ValueMenu::idOf(0) : 0); }};
};

std::unique_ptr<TempHome> VlmContTest::home;
std::unique_ptr<MidiCntrState> VlmContTest::engine;
} // namespace

TEST_F(VlmContTest, DragSteps)
{
    struct Case
    {
        int style;
        float dragStep;
        int dx, dy, expected;
    };
    // Style 50 with step 3 adds one per 3 pixels, counting up and right: dy -3 gives 61, dy -2
    // gives no step, dx 6 gives 62, and dx -3 with dy 3 gives 58. Style 3 clamps at 127 and 0, and
    // style 9 does not move.
    const Case cases[] = {
        {50, 3.0f, 0, -3, 61},   {50, 3.0f, 0, -2, 60}, {50, 3.0f, 6, 0, 62},  {50, 3.0f, -3, 3, 58},
        {3, 1.0f, 0, -100, 127}, {3, 1.0f, 0, 100, 0},  {9, 1.0f, 0, -10, 60},
    };
    for (const auto& c : cases)
    {
        writes.clear();
        auto v = make(c.style, 0, 127, 60);
        v->setDragStep(c.dragStep);
        press(*v, 40, 30);
        drag(*v, 40 + c.dx, 30 + c.dy);
        EXPECT_EQ(v->value(), c.expected) << c.style << " " << c.dx << "," << c.dy;
        // An unchanged value queues no word and sends no write; a changed one queues exactly one
        // of each.
        if (c.expected != 60)
        {
            EXPECT_EQ(wordsOf(v->events()), QueuedWords{changed(*v, c.expected)});
            EXPECT_EQ(writes, (std::vector<Write>{{0, 4, 2, 7, 3, 5, 0, c.expected}}));
        }
        else
        {
            EXPECT_TRUE(v->events().isEmpty());
            EXPECT_TRUE(writes.empty());
        }
    }
}

TEST_F(VlmContTest, WheelAtTheEndsWritesNothing)
{
    auto v = make(50, 0, 127, 127);
    // Already at 127: a step up changes nothing, queues nothing and writes nothing.
    wheel(*v, 1.0f);
    EXPECT_TRUE(v->events().isEmpty());
    EXPECT_TRUE(writes.empty());
    wheel(*v, -1.0f);
    EXPECT_EQ(v->value(), 126);
    EXPECT_EQ(writes.size(), 1u);
}

TEST_F(VlmContTest, SetValueAlwaysQueuesAndWrites)
{
    auto v = make(50, 0, 127, 40);
    // setValue queues and writes even when the value is unchanged, and clamps 300 to 127 before
    // doing so.
    v->setValue(40);
    v->setValue(300);
    EXPECT_EQ(wordsOf(v->events()), (QueuedWords{changed(*v, 40), changed(*v, 127)}));
    EXPECT_EQ(writes, (std::vector<Write>{{0, 4, 2, 7, 3, 5, 0, 40}, {0, 4, 2, 7, 3, 5, 0, 127}}));

    // Shown from elsewhere: no word, no write.
    v->ValueChanged(-5);
    EXPECT_EQ(v->value(), 0);
    EXPECT_EQ(v->events().size(), 2);
    EXPECT_EQ(writes.size(), 2u);

    // With send kind 0 there is no write, but the word is still queued.
    v->setSendKind(0); // never writes
    v->setValue(10);
    EXPECT_EQ(writes.size(), 2u);
    EXPECT_EQ(v->events().size(), 3);
}

TEST_F(VlmContTest, ClickStepsSmallRanges)
{
    struct Case
    {
        int style, minimum, maximum, start, expected;
    };
    // A click steps up by one and wraps to the minimum past the top: style 50 over [0, 3] goes
    // from 3 to 0, and two-value styles toggle. Each click writes once and ends unpressed.
    const Case cases[] = {
        {50, 0, 3, 3, 0}, {50, 0, 3, 0, 1}, {50, 0, 3, 2, 3}, {50, -1, 1, 0, 1},
        {0, 0, 1, 1, 0},  {51, 0, 1, 0, 1}, {52, 0, 1, 1, 0}, {101, 0, 1, 0, 1},
    };
    for (const auto& c : cases)
    {
        writes.clear();
        auto v = make(c.style, c.minimum, c.maximum, c.start);
        click(*v, 40, 20);
        EXPECT_EQ(v->value(), c.expected) << c.style << " from " << c.start;
        EXPECT_EQ(writes.size(), 1u) << c.style;
        EXPECT_FALSE(v->pressed());
    }
}

TEST_F(VlmContTest, ValueMenu)
{
    struct Case
    {
        std::optional<int> answer;
        int expectedValue;
        bool queued;
    };
    // A negative choice is a value like any other (clamped to the range here); only
    // a dismissed menu leaves the control alone.
    for (const auto& c : {Case{std::nullopt, 50, false}, Case{-3, 0, true}, Case{17, 17, true},
                          Case{50, 50, true}, Case{900, 127, true}})
    {
        writes.clear();
        menuAsks.clear();
        menuAnswer = c.answer;
        auto v = make(0, 0, 127, 50);
        click(*v, 40, 20);
        ASSERT_EQ(menuAsks.size(), 1u);
        // The menu is asked for the control's text id 777 and its full range.
        EXPECT_EQ(menuAsks[0], (std::array<int, 3>{777, 0, 127}));
        EXPECT_EQ(v->value(), c.expectedValue) << c.answer.value_or(-99999);
        EXPECT_EQ(v->events().size(), c.queued ? 1 : 0) << c.answer.value_or(-99999);
        if (c.queued)
        {
            EXPECT_EQ(v->events()[0], changed(*v, c.expectedValue));
        }
        EXPECT_TRUE(writes.empty()); // the owner decides what a menu choice does
    }
}

// A label box on a mixer pan knob's row, with the model's own menu and the editor's pop-up
// lists: the click returns while the menu shows (a modal menu would hold it until someone
// chose), and the choice, arriving on a later turn, becomes the value and its word.
TEST_F(VlmContTest, ValueMenuOpensWithoutAModalLoop)
{
    // Range and text id come from the engine's automation table row for mixer slot pan, so the
    // menu is the model's own.
    const auto& table = engine->autoParams();
    const int row = AutoParamTable::mixerRow(2, AutoParamTable::kSlotPan);
    const auto makePan = [&]
    {
        auto v = std::make_unique<VlmCont>(*engine);
        v->setMinimum(table.getMin(row));
        v->setMaximum(table.getMax(row));
        v->setTextId(table.getDisplayId(row));
        v->InitBounds(0, 0, 80, 40, VlmContStyle::LabelBox);
        v->ValueChanged(0);
        return v;
    };

    {
        // With a null shower, dismissAllActiveMenus returning true shows that a real menu was
        // still open after the click returned.
        const PopupList::ScopedShower onScreen{nullptr};
        auto v = makePan();
        click(*v, 40, 20);
        EXPECT_TRUE(juce::PopupMenu::dismissAllActiveMenus());
        ASSERT_TRUE(waitForPostedMessages()); // the dismissal's answer
        EXPECT_EQ(v->value(), 0);
        EXPECT_TRUE(v->events().isEmpty()); // dismissed
    }

    std::vector<juce::String> texts;
    {
        // pickLater records the menu texts and picks "L: 3" on a later message-loop turn.
        const PopupList::ScopedShower later{pickLater(texts, "L: 3")};
        auto v = makePan();
        click(*v, 40, 20);
        // One item per value: no two adjacent pan texts are equal, so none merge.
        ASSERT_EQ(texts.size(), (size_t)(table.getMax(row) - table.getMin(row) + 1));
        EXPECT_EQ(texts.front(), "L: 64");
        EXPECT_TRUE(v->events().isEmpty()); // nothing chosen yet
        // The value and its word appear only after the posted answer is delivered.
        ASSERT_TRUE(waitFor([&] { return !v->events().isEmpty(); }));
        EXPECT_EQ(v->value(), -3);
        EXPECT_EQ(wordsOf(v->events()), QueuedWords{changed(*v, -3)});
    }
    {
        // Closed before the answer came: the answer finds nothing to change.
        const PopupList::ScopedShower later{pickLater(texts, "R: 7")};
        auto v = makePan();
        click(*v, 40, 20);
        // The control is destroyed before the message loop delivers the answer, which must then
        // change nothing.
        v.reset();
        ASSERT_TRUE(waitForPostedMessages()); // the answer, posted before
    }
}

TEST_F(VlmContTest, InstrumentWrites)
{
    struct Case
    {
        bool allElements, paired;
        int a, b, c;
        std::vector<int> elements, addressC;
    };
    // Unpaired controls write once. Paired with a=3 and b=5 or 12, there are two writes with
    // address C 0 and 1. With b=9 or a=2, or with C set to 2, both writes keep C. With
    // allElements, elements 0 to 15 are written with C 0.
    const Case cases[] = {
        {false, false, 3, 5, 0, {7}, {0}},
        {false, true, 3, 5, 0, {7, 7}, {0, 1}},
        {false, true, 3, 12, 0, {7, 7}, {0, 1}},
        {false, true, 3, 9, 0, {7, 7}, {0, 0}},
        {false, true, 3, 5, 2, {7, 7}, {2, 2}},
        {false, true, 2, 5, 0, {7, 7}, {0, 0}},
        {true,
         true,
         3,
         5,
         0,
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
         std::vector<int>(16, 0)},
    };
    for (const auto& c : cases)
    {
        writes.clear();
        auto v = make(50, 0, 127, 10);
        v->setAllElements(c.allElements);
        v->setPaired(c.paired);
        v->setAddrA(c.a);
        v->setAddrB(c.b);
        v->setAddrC(c.c);
        // Send_Change writes directly, so each case expects writes only, regardless of the value
        // shown.
        v->Send_Change(11);
        std::vector<Write> expected;
        for (size_t i = 0; i < c.elements.size(); ++i)
            expected.push_back({0, 4, 2, c.elements[i], c.a, c.b, c.addressC[i], 11});
        EXPECT_EQ(writes, expected) << c.a << "," << c.b << "," << c.c;
    }
}

TEST_F(VlmContTest, CaptionLineAndOwnerWords)
{
    for (int style : {0, 50, 54})
    {
        // A non-empty answer, so a menu opened by a caption click would show up as a changed
        // value.
        menuAnswer = 5;
        auto v = make(style, 0, 127, 60);
        v->setNoCaption(false);
        // y=11 lands on the caption line; for these styles neither the click nor the drag that
        // follows changes the value or queues a word.
        click(*v, 40, 11);
        drag(*v, 40, -100);
        EXPECT_TRUE(v->events().isEmpty()) << style;
        EXPECT_EQ(v->value(), 60) << style;
    }
    auto object = make(54, 0, 2000, 3);
    click(*object, 40, 20);
    // Style 54 queues a word with kind 0x12, id 9 and channel 2 in bits 16 to 31; unlike
    // changed(), it has no group and no value.
    EXPECT_EQ(wordsOf(object->events()), QueuedWords{(0x12ull << 48) | (9ull << 32) | (2ull << 16)});
    auto pad = make(55, 0, 127, 3);
    click(*pad, 40, 20);
    pad->setiPadCntr();
    // The click and setiPadCntr each queue the same 0x13 word.
    EXPECT_EQ(wordsOf(pad->events()), (QueuedWords{(0x13ull << 48) | (9ull << 32) | (2ull << 16),
                                                   (0x13ull << 48) | (9ull << 32) | (2ull << 16)}));

    auto only = make(50, 0, 127, 3);
    only->setPressBroadcastsOnly(true);
    // Counts change notifications delivered to listeners.
    ChangeCounter counter(*only);
    press(*only, 40, 20);
    drag(*only, 40, -50);
    release(*only, 40, 20);
    // Press, drag and release give one notification but leave the value and the queue untouched.
    EXPECT_EQ(counter.deliver(), 1);
    EXPECT_EQ(only->value(), 3);
    EXPECT_TRUE(only->events().isEmpty());
}

TEST_F(VlmContTest, SlidersAndKnobGeometry)
{
    auto knob = make(3, 0, 127, 127);
    // A knob at 127 over [0, 127] shows frame 63, and at 0 frame 0; a range of one value shows
    // frame 0.
    EXPECT_EQ(knob->knobFrame(), 63);
    knob->ValueChanged(0);
    EXPECT_EQ(knob->knobFrame(), 0);
    auto flat = make(3, 4, 4, 4);
    EXPECT_EQ(flat->knobFrame(), 0);

    auto vertical = make(4, 0, 132, 0);
    // A vertical slider over [0, 132] puts its thumb at 133 for 0 and at 1 for 132, so higher
    // values sit nearer the top.
    EXPECT_EQ(vertical->thumbPos(), 133);
    vertical->ValueChanged(132);
    EXPECT_EQ(vertical->thumbPos(), 1);

    auto horizontal = make(40, 0, 109, 0);
    horizontal->InitBounds(0, 0, 300, 40, 40);
    // On a 300-wide horizontal slider the track starts at 150. A press left of the track still
    // drags, and the value clamps to 109.
    EXPECT_EQ(horizontal->trackStart(), 150);
    horizontal->ValueChanged(109);
    EXPECT_EQ(horizontal->thumbPos(), 119);
    press(*horizontal, 100, 20); // left of the track
    drag(*horizontal, 250, 20);
    EXPECT_EQ(horizontal->value(), 109);
    press(*horizontal, 200, 20);
    drag(*horizontal, 190, 20);
    EXPECT_EQ(horizontal->value(), 20);
}

TEST_F(VlmContTest, PaintsEveryStyle)
{
    const auto picture =
        [&](int style, bool caption, const char* captionText, const char* value, bool pressed)
    {
        auto v = make(style, 0, 127, 64);
        v->setNoCaption(!caption);
        v->setCaption(captionText);
        // The text hook replaces the model's text, so the value part of the image depends only on
        // the given string.
        v->setValueText([value](int, int) { return juce::String(value); });
        v->setPressed(pressed);
        v->setDragging(pressed);
        // Drawn without artwork into an 80 by 190 image.
        return paintToImage(*v, 80, 190);
    };
    // Without its artwork each style still draws what it draws itself: its caption (unless it
    // has none), its value text, a pressed look; a style made only of artwork, or an unknown
    // one, draws nothing.
    struct Case
    {
        int style;
        bool blank, caption, value, pressed;
    };
    // Per style: whether the image is fully transparent, and whether changing the caption text,
    // the value text or the pressed state changes it; styles 77 and 203 draw nothing.
    const Case cases[] = {
        {0, false, true, true, false},    {1, false, true, false, false},  {3, false, true, true, false},
        {4, false, true, true, true},     {8, false, true, true, false},   {9, true, false, false, false},
        {13, true, false, false, false},  {40, false, true, false, true},  {50, false, true, true, false},
        {51, false, false, false, true},  {52, false, false, false, true}, {53, true, false, false, false},
        {54, false, true, true, false},   {55, false, true, true, false},  {101, false, true, false, false},
        {203, true, false, false, false}, {77, true, false, false, false},
    };
    for (const auto& c : cases)
        for (bool caption : {false, true})
        {
            SCOPED_TRACE(testing::Message() << "style " << c.style << (caption ? ", captioned" : ""));
            const auto shown = picture(c.style, caption, "Zone", "64", false);
            EXPECT_EQ(allTransparent(shown), c.blank);
            // A caption change matters only when the caption is shown and the style draws one.
            EXPECT_EQ(!sameImage(shown, picture(c.style, caption, "", "64", false)), caption && c.caption);
            EXPECT_EQ(!sameImage(shown, picture(c.style, caption, "Zone", "", false)), c.value);
            EXPECT_EQ(!sameImage(shown, picture(c.style, caption, "Zone", "64", true)), c.pressed);
        }
}
