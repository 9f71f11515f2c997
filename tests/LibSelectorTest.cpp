// The library selectors (algorithms, keymaps, intonation tables, shift and velocity patterns,
// songs) driven by mouse presses, and the keypad every object selector shares.
#include "support/SelectorRig.h"
#include "support/Screenshot.h"
#include "browsers/AlgSelClass.h"
#include "browsers/FxcSelClass.h"
#include "browsers/KmpSelClass.h"
#include "browsers/PatInSelClass.h"
#include "browsers/PatShSelClass.h"
#include "browsers/PatVlSelClass.h"
#include "browsers/SngSelClass.h"
#include "browsers/SelectorKeypad.h"
#include "widgets/BigKnob.h"
#include "widgets/GridStore.h"
#include "widgets/LCD_Comp.h"
#include "widgets/QelGrid.h"

using namespace SelectorRig;

namespace
{
// A bank of named objects: factory ones below 4096, user ones from 4096.
struct NamedBank : GridStore
{
    // Ids in insertion order; PopulateBanks keeps this order in its output.
    juce::Array<int> ids;
    // Mode 4 lists every id. Mode 1 lists factory ids for param 0 and user ids for param 1. Any
    // other mode or param lists nothing.
    juce::Array<int> PopulateBanks(int mode, int param) override
    {
        juce::Array<int> out;
        for (int id : ids)
            if (mode == 4 || (mode == 1 && param == 0 && id < 4096) ||
                (mode == 1 && param == 1 && id >= 4096))
                out.add(id);
        return out;
    }
    // Names derive from the id alone, so any id has a name.
    juce::String GetObjName(int id) override { return "Object " + juce::String(id); }
    juce::String GetCategory_M(int) override { return {}; }
};

// Each (first, count) run adds count consecutive ids. For example, {{1, 30}, {4096, 5}} gives ids
// 1 to 30 and 4096 to 4100.
NamedBank bankOf(std::initializer_list<std::pair<int, int>> runs)
{
    NamedBank b;
    for (auto [first, count] : runs)
        for (int i = 0; i < count; ++i)
            b.ids.add(first + i);
    return b;
}

// One row per selector: its type number, the panel code it writes, the grid kind used in its event
// words, the display's offset in the area, its button count, whether bank buttons are shown, and
// the store it must use.
struct SelectorCase
{
    const char* name;
    std::function<std::unique_ptr<LibSelPanel>(MidiCntrState&, EditorState&)> make;
    int selectorType, panelCode, gridKind;
    juce::Point<int> lcdOffset;
    int categoriesBuilt; // category buttons with ALL, before the first opening
    bool bankButtons;
    DataMBHolderClass& (*store)(MidiCntrState&);
};

// Returns a factory, so each test builds a fresh selector of the given type from the fixture's
// engine and editor state.
template <typename Selector> auto maker()
{
    return [](MidiCntrState& e, EditorState& s) -> std::unique_ptr<LibSelPanel>
    { return std::make_unique<Selector>(e, s); };
}

// The static table is built once and shared by the parameterised suite and the keypad test.
const std::vector<SelectorCase>& selectorCases()
{
    static const std::vector<SelectorCase> cases{
        {"algorithm",
         maker<AlgSelClass>(),
         787,
         116,
         0,
         {160, 44},
         24,
         false,
         [](MidiCntrState& e) -> DataMBHolderClass& { return e.rl6().algorithmStore().bank; }},
        {"keymap",
         maker<KmpSelClass>(),
         133,
         118,
         133,
         {160, 44},
         45,
         true,
         [](MidiCntrState& e) -> DataMBHolderClass& { return e.rl6().keyMapStore().bank; }},
        {"intonation-table",
         maker<PatInSelClass>(),
         103,
         119,
         103,
         {160, 44},
         24,
         true,
         [](MidiCntrState& e) -> DataMBHolderClass& { return e.rl6().intonationStore().bank; }},
        {"shift-pattern",
         maker<PatShSelClass>(),
         163,
         120,
         163,
         {160, 44},
         24,
         true,
         [](MidiCntrState& e) -> DataMBHolderClass& { return e.rl6().shiftPatternStore().bank; }},
        {"velocity-pattern",
         maker<PatVlSelClass>(),
         164,
         121,
         164,
         {160, 44},
         45,
         true,
         [](MidiCntrState& e) -> DataMBHolderClass& { return e.rl6().velocityPatternStore().bank; }},
        {"song",
         maker<SngSelClass>(),
         112,
         124,
         112,
         {116, 30},
         24,
         true,
         [](MidiCntrState& e) -> DataMBHolderClass& { return e.rl6().songStore().bank; }},
    };
    return cases;
}

// Channel and current object passed to OpenWith. Current 3 is expected as grid index 2.
constexpr int kChannel = 5, kCurrent = 3;
constexpr int kWidth = 996, kHeight = 604; // the show request's area in a 1028 x 730 editor

// SetUp writes panel code 113 before opening, so the tests can check that opening moves it to the
// previous code.
class LibSelector : public HomeTest, public ::testing::WithParamInterface<SelectorCase>
{
protected:
    std::unique_ptr<MidiCntrState> engine = std::make_unique<MidiCntrState>();
    EditorState editorState;
    NamedBank bank = bankOf({{1, 30}, {4096, 5}});
    std::unique_ptr<LibSelPanel> selector;

    void SetUp() override
    {
        selector = GetParam().make(*engine, editorState);
        editorState.writePanelCode(113);
        open();
    }
    // The selector is destroyed before the engine, since it was built from a reference to the
    // engine.
    void TearDown() override
    {
        selector.reset();
        engine.reset();
    }
    // Each call hands the selector a new grid over the same bank. The selector is placed at 16,
    // 126.
    void open(int w = kWidth)
    {
        selector->OpenWith(std::make_unique<QelGrid>(bank), kChannel, kCurrent, 16, 126, w, kHeight);
    }
    // The grid's pending messages are dispatched first, so grid selection changes reach the
    // selector before the counter reads.
    int deliver(ChangeCounter& counter)
    {
        selector->grid()->dispatchPendingMessages();
        return counter.deliver();
    }
    // Builds the expected event word with the case's grid kind in both kind fields and the fixed
    // channel.
    EventWord word(int command, int value) const
    {
        return makeEventWord(command, GetParam().gridKind, GetParam().gridKind, kChannel, value);
    }
    QelBut* shownAll() const { return selector->allButton(); }
    QelBut* firstCategory() const { return selector->categoryButtons().getFirst(); }
};
} // namespace

TEST_P(LibSelector, OpeningListsTheBankAndShowsTheSelector)
{
    const auto& c = GetParam();
    auto& s = *selector;
    EXPECT_EQ(s.selectorType(), c.selectorType);
    EXPECT_EQ(&s.kind().store(*engine), &c.store(*engine));
    EXPECT_EQ(editorState.panelCode, c.panelCode);
    EXPECT_EQ(editorState.previousPanelCode, 113);
    EXPECT_TRUE(s.shown && s.isVisible());
    EXPECT_EQ(s.getBounds(), juce::Rectangle<int>(16, 126, kWidth, kHeight));

    // The 950-wide area is centred: (996 - 950) / 2 = 23.
    const int x0 = 23;
    EXPECT_EQ(s.area(), juce::Rectangle<int>(x0, 0, 950, 598));
    EXPECT_EQ(s.grid()->getBounds(), juce::Rectangle<int>(x0 + 30, 132, 274, 476));
    // Opening lists in mode 4, so all 35 ids appear.
    EXPECT_EQ(s.grid()->items(), bank.PopulateBanks(4, 0));
    EXPECT_EQ(s.grid()->selectedIndex(), kCurrent - 1);
    EXPECT_EQ(s.lcd()->getBounds(), juce::Rectangle<int>(x0 + c.lcdOffset.x, c.lcdOffset.y, 216, 48));
    EXPECT_EQ(s.lcdFrame(), juce::Rectangle<int>(x0 + c.lcdOffset.x, c.lcdOffset.y, 320, 84));
    EXPECT_EQ(s.knob()->getBounds(), juce::Rectangle<int>(x0 + 654, 30, 120, 120));
    EXPECT_EQ(s.okButton()->getBounds(), juce::Rectangle<int>(x0 + 820, 518, 60, 20));
    EXPECT_EQ(find(s.keypadButtons(), "1")->getBounds(), juce::Rectangle<int>(x0 + 784, 28, 44, 34));
    EXPECT_EQ(s.stepDownButton()->getBounds(), juce::Rectangle<int>(x0 + 654, 136, 40, 34));
    EXPECT_EQ(s.stepUpButton()->getBounds(), juce::Rectangle<int>(x0 + 714, 136, 40, 34));
    // The library button is placed wholly outside the selector's own bounds.
    EXPECT_FALSE(s.libraryButton()->getBounds().intersects(s.getLocalBounds()));

    EXPECT_TRUE(s.lcd()->isVisible());
    EXPECT_EQ(firstCategory()->isVisible(), c.bankButtons);
    EXPECT_EQ(shownAll()->isVisible(), c.bankButtons);
    EXPECT_EQ(s.buttonCount(), s.categoryButtons().size());
    // Shown bank buttons add two to the prebuilt category buttons.
    EXPECT_EQ(s.categoryButtons().size(), c.categoriesBuilt + (c.bankButtons ? 2 : 0));
    if (c.bankButtons)
    {
        EXPECT_EQ(firstCategory()->getBounds(), juce::Rectangle<int>(x0 + 426, 28, 54, 34));
        EXPECT_EQ(shownAll()->getBounds(), juce::Rectangle<int>(x0 + 370, 136, 54, 34));
        EXPECT_EQ(s.lcd()->line1(), "Nam");
    }

    // The selection of the current object is reported as an index-set word.
    ChangeCounter counter(s);
    // Opening yields exactly one message with one index-set word carrying object 3.
    EXPECT_EQ(deliver(counter), 1);
    EXPECT_EQ(take(s), (std::vector<EventWord>{word(14, kCurrent)}));
}

// Opening twice more must not add buttons or a second grid, and must not move the layout. The
// previous panel code becomes the selector's own, since the later opens find it already written.
TEST_P(LibSelector, OpeningAgainKeepsOneGridAndTheSameButtons)
{
    auto& s = *selector;
    const int buttons = s.categoryButtons().size();
    const auto okPlace = s.okButton()->getBounds();
    const auto allPlace = shownAll()->getBounds();
    open();
    open();
    EXPECT_EQ(s.categoryButtons().size(), buttons);
    EXPECT_EQ(s.okButton()->getBounds(), okPlace);
    EXPECT_EQ(shownAll()->getBounds(), allPlace);
    int grids = 0;
    for (auto* child : s.getChildren())
        grids += dynamic_cast<QelGrid*>(child) != nullptr ? 1 : 0;
    EXPECT_EQ(grids, 1);
    EXPECT_EQ(editorState.previousPanelCode, GetParam().panelCode);
}

TEST_P(LibSelector, NarrowEditorGivesANegativeArea)
{
    // The narrow width moves the area and every control laid out from it, so OK lands at 819.
    open(947); // (947 - 950) / 2 truncates to -1
    EXPECT_EQ(selector->area().getX(), -1);
    EXPECT_EQ(selector->okButton()->getX(), -1 + 820);
}

// The edit and library buttons send no message and queue no word. OK adds exactly one message and
// one word.
TEST_P(LibSelector, OkQueuesOneCloseWordAndEditLibraryNothing)
{
    auto& s = *selector;
    ChangeCounter counter(s);
    const int opened = deliver(counter); // the opening's selection
    s.clearEvents();
    tap(s.editButton());
    tap(s.libraryButton());
    EXPECT_EQ(counter.deliver(), opened);
    EXPECT_TRUE(s.events().isEmpty());
    tap(s.okButton());
    EXPECT_EQ(counter.deliver(), opened + 1);
    EXPECT_EQ(take(s), (std::vector<EventWord>{0xD000000000000ull}));
}

TEST_P(LibSelector, CategoryButtonsFilterAndMoveTheLed)
{
    auto& s = *selector;
    // The algorithm selector's buttons are hidden; pressed all the same, they filter alike.
    auto press = [&](QelBut* b)
    {
        if (b->isVisible())
            tap(b);
        else
            s.Action_Button(b, b->id());
    };
    press(firstCategory());
    EXPECT_TRUE(firstCategory()->on());
    EXPECT_EQ(s.grid()->items(), bank.PopulateBanks(1, 0));
    EXPECT_EQ(s.bankMode(), 1);
    press(s.allButton());
    EXPECT_TRUE(s.allButton()->on());
    EXPECT_FALSE(firstCategory()->on());
    EXPECT_EQ(s.grid()->items(), bank.PopulateBanks(4, 0));
    EXPECT_EQ(s.bankMode(), 4);

    // By bank, by category byte, or nothing.
    press(s.categoryButtons()[1]);
    EXPECT_EQ(s.grid()->populateMode(), 1);
    EXPECT_EQ(s.grid()->populateParam(), 1);
    if (auto* extended = find(s.categoryButtons(), {}, 105))
    {
        press(extended);
        EXPECT_EQ(s.grid()->populateMode(), 2);
        EXPECT_EQ(s.grid()->populateParam(), 5);
    }
    press(find(s.categoryButtons(), {}, 33));
    EXPECT_EQ(s.grid()->rowCount(), 0);
}

// One knob step moves the selection one row. It queues an index-set word (14) and then a word 7
// with the new object, 4; stepping back queues the same pair with 3.
TEST_P(LibSelector, KnobAndStepsMoveTheSelection)
{
    auto& s = *selector;
    ChangeCounter counter(s);
    deliver(counter);
    s.clearEvents();

    wheel(*s.knob(), 1.0f); // one step up: the next row
    s.knob()->dispatchPendingMessages();
    deliver(counter);
    EXPECT_EQ(take(s), (std::vector<EventWord>{word(14, kCurrent + 1), word(7, kCurrent + 1)}));
    wheel(*s.knob(), -1.0f);
    s.knob()->dispatchPendingMessages();
    deliver(counter);
    EXPECT_EQ(take(s), (std::vector<EventWord>{word(14, kCurrent), word(7, kCurrent)}));

    // After a new listing nothing is selected: step-up takes the first row.
    s.Action_Button(s.allButton(), 200);
    tap(s.stepUpButton());
    deliver(counter);
    EXPECT_EQ(take(s), (std::vector<EventWord>{word(14, 1), word(7, 1)}));
    // Past the start the selection stays and is chosen again.
    tap(s.stepDownButton());
    deliver(counter);
    EXPECT_EQ(take(s), (std::vector<EventWord>{word(7, 1)}));
}

// "12E" types 12 and Enter, selecting object 12. The number stays on the display, so a further "3"
// makes 123.
TEST_P(LibSelector, EnterSelectsTheTypedObjectAndKeepsTheNumber)
{
    auto& s = *selector;
    ChangeCounter counter(s);
    deliver(counter);
    s.clearEvents();
    type(s.keypadButtons(), "12E");
    deliver(counter);
    EXPECT_EQ(take(s), (std::vector<EventWord>{word(14, 12), word(7, 12)}));
    type(s.keypadButtons(), "3");
    EXPECT_EQ(s.lcd()->typedNumber(), 123);

    // Clear, 0 and Enter leave no number, so everything is listed, nothing is selected and no word
    // is queued.
    type(s.keypadButtons(), "C0E"); // nothing typed: all listed, nothing selected
    deliver(counter);
    EXPECT_TRUE(s.events().isEmpty());
    EXPECT_EQ(s.grid()->selectedIndex(), -1);
    EXPECT_EQ(s.grid()->items().getFirst(), 1);

    // Opening again starts with no typed number.
    type(s.keypadButtons(), "45");
    open();
    EXPECT_EQ(s.lcd()->typedNumber(), 0);
    EXPECT_FALSE(s.lcd()->entryMode());
}

// Hide records the bounds in savedBounds, hides the selector, moves it off any 2000 x 2000 screen
// and paints nothing.
TEST_P(LibSelector, HideSavesAndParks)
{
    auto& s = *selector;
    const auto bounds = s.getBounds();
    s.Hide();
    EXPECT_EQ(s.savedBounds, bounds);
    EXPECT_FALSE(s.shown);
    EXPECT_FALSE(s.isVisible());
    EXPECT_FALSE(s.getBounds().intersects(juce::Rectangle<int>(0, 0, 2000, 2000)));
    EXPECT_TRUE(allTransparent(paintToImage(s, 20, 20)));
}

// Writes a PNG named after the case, after a step and a typed 7, so the selection and the typed
// number are in the picture.
TEST_P(LibSelector, Screenshot)
{
    tap(selector->stepUpButton());
    type(selector->keypadButtons(), "7");
    EXPECT_TRUE(Screenshot::save(*selector, juce::String(GetParam().name) + "-selector.png"));
}

// Hyphens are removed from case names because GoogleTest parameter names may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Selectors, LibSelector, ::testing::ValuesIn(selectorCases()),
                         [](const auto& test)
                         {
                             auto name = juce::String(test.param.name).removeCharacters("-");
                             return std::string(name.toRawUTF8());
                         });

// --- the keypad every object selector shares -----------------------------------------------

namespace
{
// A key sequence ("C" clears, "E" enters) with the expected typed number and entry mode.
struct TypingCase
{
    const char* keys;
    int typed;
    bool entry;
};

// A fifth digit is ignored (12345 gives 1234). Leading zeros are dropped (0072513 gives 7251). A
// lone 0 or a clear leaves entry mode off. Typing after a clear starts again (12C3 gives 3).
const TypingCase kTyping[] = {
    {"7", 7, true},   {"12345", 1234, true}, {"0072513", 7251, true}, {"0", 0, false},   {"12C", 0, false},
    {"C0", 0, false}, {"9999", 9999, true},  {"10", 10, true},        {"12C3", 3, true}, {"1000", 1000, true},
};
} // namespace

// Runs every typing case on each library selector and on the fx-chain selector. Each case reopens
// the component first, so every sequence starts with nothing typed.
TEST(SelectorKeypad, TypedNumbersHaveAtMostFourDigitsAndNoLeadingZero)
{
    TempHome home;
    MidiCntrState engine;
    EditorState editorState;
    NamedBank bank = bankOf({{1, 30}});
    std::vector<std::pair<juce::String, std::unique_ptr<juce::Component>>> selectors;
    for (const auto& c : selectorCases())
        selectors.emplace_back(c.name, c.make(engine, editorState));
    selectors.emplace_back("fx-chain", std::make_unique<FxcSelClass>(engine, editorState));

    for (auto& [name, component] : selectors)
        for (const auto& t : kTyping)
        {
            LCD_Comp* lcd;
            const juce::OwnedArray<QelBut>* keypad;
            if (auto* fx = dynamic_cast<FxcSelClass*>(component.get()))
            {
                // The fx-chain selector has its own Open and is not a LibSelPanel, so it is
                // handled apart.
                fx->Open(0, 0, 0, 0, 1028, 646, 0);
                lcd = fx->lcd(), keypad = &fx->keypadButtons();
            }
            else
            {
                auto& lib = dynamic_cast<LibSelPanel&>(*component);
                lib.OpenWith(std::make_unique<QelGrid>(bank), 0, 0, 0, 0, 996, 604);
                lcd = lib.lcd(), keypad = &lib.keypadButtons();
            }
            type(*keypad, t.keys);
            EXPECT_EQ(lcd->typedNumber(), t.typed) << name << " " << t.keys;
            EXPECT_EQ(lcd->entryMode(), t.entry) << name << " " << t.keys;
            if (t.entry)
            {
                // In entry mode the shown text must match the parsed number, with no leading zeros
                // kept.
                EXPECT_EQ(lcd->typedText(), juce::String(t.typed)) << name << " " << t.keys;
            }
        }
}

TEST(SelectorKeypad, KeysInTheirOrderWithTheirIds)
{
    juce::OwnedArray<QelBut> keys;
    const SelectorKeypad::Layout layout{{1, 2, 3}, {10, 20, 30, 40}, 5, 6, 201, "+", "-", {7, 8}, {9, 10}, 4};
    // A null third argument is accepted, so keys can be built without a listener.
    SelectorKeypad::build(keys, layout, nullptr);
    juce::StringArray captions;
    juce::Array<int> ids;
    for (auto* k : keys)
        captions.add(k->caption()), ids.add(k->id());
    // Keys come in keypad order: digits 1 to 9, Clear, 0, Enter, then + and -. Clear is 99 and
    // Enter 100; + takes 201 from the layout and - gets 200.
    EXPECT_EQ(captions.joinIntoString(" "), "1 2 3 4 5 6 7 8 9 Clear 0 Enter + -");
    EXPECT_EQ(ids, juce::Array<int>({1, 2, 3, 4, 5, 6, 7, 8, 9, 99, 0, 100, 201, 200}));
    EXPECT_EQ(keys[9]->getBounds(), juce::Rectangle<int>(1, 40, 5, 6));
    EXPECT_EQ(keys[13]->getBounds(), juce::Rectangle<int>(9, 10, 4, 6));
}
