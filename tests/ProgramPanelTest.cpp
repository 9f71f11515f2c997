// The program panel without a screen: the browser's buttons and grid words, the front panels
// of both modes bound to the channel's rows, drawing, and one journey from the PROGRAM tab to
// the instrument and the host.
#include "support/EditorProbe.h"
#include "support/EngineProbe.h"
#include "support/BankImages.h"
#include "support/EditorRig.h"
#include "support/MenuAnswers.h"
#include "support/WidgetEvents.h"
#include "support/Threaded.h"
#include "browsers/PrgSelClass.h"
#include "browsers/ProgPanel.h"
#include "core/PluginEditor.h"
#include "editor/AboutPanel.h"
#include "editor/AppBar.h"
#include "editor/MainComp.h"
#include "panels/ChMixerComp.h"
#include "widgets/LCD_Comp.h"
#include "widgets/QelBut.h"
#include "widgets/QelCont.h"
#include "widgets/QelGrid.h"
#include "widgets/QelLabel.h"

#include <algorithm>
#include <functional>
#include <map>
#include "automation/VpControllerLists.h"

using R = juce::Rectangle<int>;
using IntList = std::vector<int>;

namespace
{
// Copies a juce::Array into a std::vector so gtest compares lists with == and prints both lists
// element by element on a mismatch.
IntList listOf(const juce::Array<int>& a)
{
    return {a.begin(), a.end()};
}

// Receives the panel's words as the main component would.
struct WordSink : PrgSelListener
{
    // Words are kept in delivery order, so tests can check both the count and the order of what
    // the panel sent.
    void PrgSelMessage(unsigned long long word) override { words.push_back(word); }
    std::vector<juce::uint64> words;
};

// A grid word as the grid forms it, from its parts.
constexpr juce::uint64 gridWord(int command, int kind, int channel, int value)
{
    // Packs the command into bits 48 and up, the kind into bits 32 to 47, kind times 16 plus
    // channel into bits 16 to 31, and the low 16 bits of the value. For example, gridWord(7, 11,
    // 5, 12) is 7<<48 | 11<<32 | 181<<16 | 12, since 11 * 16 + 5 = 181.
    return (juce::uint64)command << 48 | (juce::uint64)kind << 32 |
           (juce::uint64)(kind * 16 + channel) << 16 | (juce::uint64)(value & 0xFFFF);
}

// Adds a program panel over the rig's processor and engine, with the sink registered as its
// listener so the words the panel sends land in sink.words.
struct ProgramPanel : ParamRig
{
    std::unique_ptr<PrgSelClass> panel;
    WordSink sink;

    ProgramPanel()
    {
        panel = std::make_unique<PrgSelClass>(p.get());
        panel->addListener(&sink);
    }
    // sink is declared after panel and would be destroyed first. Resetting panel here removes the
    // panel, which holds the sink as a listener, while the sink still exists.
    ~ProgramPanel() override { panel.reset(); }

    ProgPanel& browser() { return *panel->browser(); }
    QelGrid& grid() { return *panel->browser()->grid(); }
    auto& programs() { return engine().rl6().programStore(); }

    // The default 1008 by 600 is the size the browser layout tests expect.
    void show(int channel, int width = 1008, int height = 600)
    {
        panel->ShowMePrgSel(channel, 0, 0, width, height);
    }
    // Makes the program current on the channel and shows it, as a choice does.
    void display(int channel, int program)
    {
        engine().SetVSTPROG(program, channel);
        panel->DisplayMePrgSel(channel, program);
    }
    // Scans ids upward from 1 and returns the first organ program, or 0 when there is none, which
    // callers reject with ASSERT_GT.
    int firstOrganProgram()
    {
        for (int id = 1; id < 4096; ++id)
            if (programs().isOrganProgram(id)) return id;
        return 0;
    }
    // Candidates need a record length of at least 50 and must not be organ programs. Each is
    // loaded onto channel index 0 so its virtual-parameter lists can be counted, which leaves
    // channel 0 on the last candidate tried.
    int firstSynthesisProgram(bool withVps)
    {
        for (int id = 1; id < 4096; ++id)
            if (programs().bank.recordLength(id) >= 50 && !programs().isOrganProgram(id))
            {
                engine().SetVSTPROG(id, 0);
                int n = 0;
                // The four lists together decide whether the program has virtual parameters.
                for (int list = 0; list < 4; ++list)
                    n += engine().vpControllers().get(0, list).size();
                if ((n > 0) == withVps) return id;
            }
        return 0;
    }
    // Writes a channel's virtual-parameter controller list directly.
    void setVpList(int channel, int list, const IntList& controllers)
    {
        juce::Array<int> list_;
        for (int c : controllers)
            list_.add(c);
        // Writes the list through the probe rather than by loading a program, so tests choose
        // exactly which controllers the panel binds.
        EngineProbe::setControllerList(engine().vpControllers(), channel, list, list_);
    }
    void clearVpLists(int channel)
    {
        // Empties all four lists so that only controllers a test adds afterwards show up as slots.
        for (int list = 0; list < 4; ++list)
            setVpList(channel, list, {});
    }
    // Finds a key by its id rather than its position: digits 0 to 9, 99 Clear, 100 Enter, 200
    // minus and 201 plus. Returns nullptr when no key carries the id.
    QelBut* keypad(int id)
    {
        for (auto* b : browser().keypadButtons())
            if (b->id() == id) return b;
        return nullptr;
    }
    // Delivers a pending change message of a broadcaster now.
    static void deliver(juce::ChangeBroadcaster& b) { b.dispatchPendingMessages(); }
    void pressLcd(int y = 40)
    {
        // The LCD reports a press through a change message, so delivering it now lets the panel
        // react without running the message loop.
        press(*panel->lcd(), 20, y);
        deliver(*panel->lcd());
    }
    // std::exchange hands back the collected words and leaves the sink empty, so each call sees
    // only the words sent since the last one.
    std::vector<juce::uint64> takeSunk() { return std::exchange(sink.words, {}); }
    std::vector<juce::uint64> gridWords()
    {
        // The grid queues its words and broadcasts a change; delivering that change pushes the
        // queue to the sink at once.
        deliver(grid());
        return takeSunk();
    }
};
} // namespace

// --- browser buttons and words -------------------------------------------------

struct ButtonCase
{
    const char* list;
    int index, id;
    const char* caption;
    R bounds;
    bool visible;
};

// The instrument emulator answers from its own thread, as the MIDI input thread would.
THREADED_SUITE(ProgramPanel);
TEST_F(ProgramPanel, BrowserButtonsHaveTheirIdsCaptionsAndHomes)
{
    // Expected id, caption, bounds and visibility per button after a layout at 1008 by 600. The
    // hidden first category sits at x -1000, while FM is visible at x -490.
    const ButtonCase cases[] = {
        {"keypad", 0, 1, "1", {779, 17, 44, 34}, true},
        {"keypad", 4, 5, "5", {835, 53, 44, 34}, true},
        {"keypad", 8, 9, "9", {891, 89, 44, 34}, true},
        {"keypad", 9, 99, "Clear", {779, 125, 44, 34}, true},
        {"keypad", 10, 0, "0", {835, 125, 44, 34}, true},
        {"keypad", 11, 100, "Enter", {891, 125, 44, 34}, true},
        {"keypad", 12, 201, "+", {709, 125, 44, 34}, true},
        {"keypad", 13, 200, "-", {653, 125, 44, 34}, true},
        {"bank", 0, 0, "FACTORY", {380, 268, 74, 34}, true},
        {"bank", 1, 1, "USER", {380, 316, 74, 34}, true},
        {"bank", 2, 200, "ALL", {380, 220, 74, 34}, true},
        {"category", 0, 100, "- - - - -", {-1000, 208, 86, 34}, false},
        {"category", 4, 104, "ORGAN", {796, 218, 86, 34}, true},
        {"category", 12, 112, "DRUM / PERC", {796, 314, 86, 34}, true},
        {"category", 13, 113, "MISC", {592, 362, 86, 34}, true},
        {"category", 14, 114, "FM", {-490, 362, 86, 34}, true},
    };
    show(0);
    // Lays the browser out directly at full panel size, without opening it through the LCD.
    browser().PrgShowMe(0, 1008, 600);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.list) + " " + c.caption);
        auto& list = juce::String(c.list) == "keypad" ? browser().keypadButtons()
                     : juce::String(c.list) == "bank" ? browser().bankButtons()
                                                      : browser().categoryButtons();
        // Stops before indexing past the end of a list shorter than the table expects.
        ASSERT_TRUE(juce::isPositiveAndBelow(c.index, list.size()));
        auto* b = list[c.index];
        EXPECT_EQ(b->id(), c.id);
        EXPECT_EQ(b->caption(), c.caption);
        EXPECT_EQ(b->getBounds(), c.bounds);
        EXPECT_EQ(b->isVisible(), c.visible);
        // Every button checked shares style 12.
        EXPECT_EQ(b->style(), 12);
    }
    EXPECT_EQ(browser().keypadButtons().size(), 14);
    EXPECT_EQ(browser().bankButtons().size(), 3);
    EXPECT_EQ(browser().categoryButtons().size(), 15);
    EXPECT_EQ(browser().closeButton()->getBounds(), R(838, 518, 60, 36));
    EXPECT_EQ(browser().categoryButtons()[4]->textColour(), juce::Colour(0xFF00ABDF));
    EXPECT_EQ(grid().getBounds(), R(30, 26, 274, 510));
    EXPECT_EQ(grid().kind(), 11);
}

TEST_F(ProgramPanel, GridWordsReachTheListenersExactlyAndTheQueueEmpties)
{
    // Channel 5 with Populate(4, 0), the mode and parameter of ALL, gives the grid every present
    // program.
    show(5);
    grid().setChannel(5);
    grid().Populate(4, 0);
    grid().setBounds(0, 0, 274, 510);
    const int second = grid().items()[1];

    // A click emits only the choose word, command 7, carrying grid kind 11 and channel 5.
    click(grid(), 50, 34 + 10); // the second row
    EXPECT_EQ(gridWords(), (std::vector<juce::uint64>{gridWord(7, 11, 5, second)}));
    // Delivery drained the grid's queue, so the same words cannot be sent twice.
    EXPECT_TRUE(grid().events().isEmpty());

    // Selecting in code with false emits only command 14, never the choose word.
    grid().SelectItem(second, false);
    EXPECT_EQ(gridWords(), (std::vector<juce::uint64>{gridWord(14, 11, 5, second)}));
}

struct ListingCase
{
    const char* name;
    bool bank; // else a category
    int index; // in its list
    int mode, param;
};

TEST_F(ProgramPanel, BankAndCategoryButtonsListTheirProgramsAndLightAlone)
{
    // Each case gives the mode and parameter PopulateBanks should list with: ALL is mode 4,
    // FACTORY and USER are mode 1 with parameters 0 and 1, and a category is mode 2 with its
    // index. The order alternates between the two lists, so the light has to move across them.
    const ListingCase cases[] = {
        {"ALL", true, 2, 4, 0},  {"FACTORY", true, 0, 1, 0}, {"DRUM / PERC", false, 12, 2, 12},
        {"USER", true, 1, 1, 1}, {"ORGAN", false, 4, 2, 4},  {"PIANO", false, 1, 2, 1},
    };
    show(0);
    auto& b = browser();
    QelBut* litBefore = nullptr;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto* button = (c.bank ? b.bankButtons() : b.categoryButtons())[c.index];
        press(*button, 5, 5);
        EXPECT_EQ(listOf(grid().items()), listOf(programs().bank.PopulateBanks(c.mode, c.param)));
        EXPECT_EQ(b.populateMode(), c.mode);
        EXPECT_EQ(b.populateParam(), c.param);
        EXPECT_FALSE(grid().items().isEmpty());
        EXPECT_TRUE(button->on());
        // Pressing a different button must take the light from the one lit before.
        if (litBefore != nullptr && litBefore != button)
        {
            EXPECT_FALSE(litBefore->on());
        }
        // Counts lit buttons across both lists; exactly one may be on.
        int lit = 0;
        for (auto* x : b.bankButtons())
            lit += x->on() ? 1 : 0;
        for (auto* x : b.categoryButtons())
            lit += x->on() ? 1 : 0;
        EXPECT_EQ(lit, 1);
        litBefore = button;
    }
    // USER lists the user programs from 4096 on only.
    press(*b.bankButtons()[1], 5, 5);
    for (int id : grid().items())
        EXPECT_GE(id, 4096);
    // Listing never queues a word.
    EXPECT_TRUE(gridWords().empty());
}

TEST_F(ProgramPanel, KeypadTypesFourDigitsAndEnterChoosesTheTypedProgram)
{
    show(2);
    grid().setChannel(2);
    auto type = [&](std::initializer_list<int> ids)
    {
        for (int id : ids)
            press(*keypad(id), 5, 5);
    };
    // The fifth digit is ignored, so at most four digits are kept.
    type({1, 2, 3, 4, 5});
    EXPECT_EQ(panel->lcd()->typedNumber(), 1234);
    EXPECT_TRUE(panel->lcd()->entryMode());

    // Clear followed by 0 leaves the number at 0 and entry mode off.
    type({99, 0});
    EXPECT_EQ(panel->lcd()->typedNumber(), 0);
    EXPECT_FALSE(panel->lcd()->entryMode());

    // A leading 0 adds nothing: 0, 1, 2 reads as 12.
    type({0, 1, 2});
    EXPECT_EQ(panel->lcd()->typedNumber(), 12);
    // Enter lists every present program again, whatever a category listed.
    press(*browser().categoryButtons()[1], 5, 5);
    // Category index 1, PIANO, lists in mode 2, so Enter's return to mode 4 shows in the checks
    // below.
    ASSERT_EQ(browser().populateMode(), 2);
    type({100});
    EXPECT_EQ(listOf(grid().items()), listOf(programs().bank.PopulateBanks(4, 0)));
    EXPECT_EQ(browser().populateMode(), 4);
    EXPECT_EQ(browser().populateParam(), 0);
    // Enter sends the index-set word, command 14, before the choose word, command 7, both with 12
    // on channel 2.
    EXPECT_EQ(gridWords(), (std::vector<juce::uint64>{gridWord(14, 11, 2, 12), gridWord(7, 11, 2, 12)}));

    // The steps move the selection and choose what they land on.
    type({201});
    EXPECT_EQ(gridWords(), (std::vector<juce::uint64>{gridWord(14, 11, 2, 13), gridWord(7, 11, 2, 13)}));
    // Each step sends its own pair, so two minus presses from 13 give 12 and then 11.
    type({200, 200});
    EXPECT_EQ(gridWords(), (std::vector<juce::uint64>{gridWord(14, 11, 2, 12), gridWord(7, 11, 2, 12),
                                                      gridWord(14, 11, 2, 11), gridWord(7, 11, 2, 11)}));

    // A number no present program carries selects nothing.
    type({99, 9, 9, 9, 9, 100});
    EXPECT_TRUE(gridWords().empty());
}

TEST_F(ProgramPanel, LcdPressTogglesTheBrowserAndMovesTheLcd)
{
    // A panel code written before showing is replaced by 122 when the panel shows. 113 is written
    // again so the LCD press below has a known previous code to record.
    p->editorState().writePanelCode(113);
    show(1);
    EXPECT_EQ(p->editorState().panelCode, 122);
    p->editorState().writePanelCode(113);

    pressLcd();
    EXPECT_TRUE(panel->browserOpen());
    EXPECT_TRUE(browser().shown());
    EXPECT_TRUE(browser().isVisible());
    EXPECT_EQ(browser().getBounds(), R(0, 0, 1008, 600));
    EXPECT_EQ(panel->lcd()->getPosition(), juce::Point<int>(360, 22));
    // A higher child index paints later, so the LCD stays in front of the open browser.
    EXPECT_GT(panel->getIndexOfChildComponent(panel->lcd()), panel->getIndexOfChildComponent(&browser()));
    EXPECT_EQ(p->editorState().panelCode, 122);
    EXPECT_EQ(p->editorState().previousPanelCode, 113);

    // A release changes nothing; a press with its release coalesced neither.
    release(*panel->lcd(), 20, 40);
    deliver(*panel->lcd());
    EXPECT_TRUE(panel->browserOpen());
    press(*panel->lcd(), 20, 40);
    release(*panel->lcd(), 20, 40);
    deliver(*panel->lcd());
    EXPECT_TRUE(panel->browserOpen());

    // Showing the panel again while open shows the browser again.
    show(1, 900, 500);
    // With the browser open, showing the panel again lays the browser out at the new size.
    EXPECT_EQ(browser().getBounds(), R(0, 0, 900, 500));

    // The second press closes the browser: it is hidden and parked at (-2000, -100) at 50 by 50,
    // and the LCD returns to (10, 10).
    pressLcd();
    EXPECT_FALSE(panel->browserOpen());
    EXPECT_FALSE(browser().shown());
    EXPECT_FALSE(browser().isVisible());
    EXPECT_EQ(browser().getBounds(), R(-2000, -100, 50, 50));
    EXPECT_EQ(panel->lcd()->getPosition(), juce::Point<int>(10, 10));

    // CLOSE closes it as well.
    pressLcd();
    // The LCD press just before reopens the browser, so CLOSE has an open browser to close.
    press(*browser().closeButton(), 5, 5);
    EXPECT_FALSE(panel->browserOpen());
    EXPECT_EQ(panel->lcd()->getPosition(), juce::Point<int>(10, 10));
}

// --- front panels -------------------------------------------------------------------

struct BindingCase
{
    int control;
    int row; // for channel 0; mixer rows add 16 per channel, controller rows 128
    int style;
    R slot;
};

TEST_F(ProgramPanel, OrganFrontPanelBindsEveryControlToItsChannelsRow)
{
    const int organ = firstOrganProgram();
    ASSERT_GT(organ, 0);
    // Control, row on channel index 0, style and slot for the organ panel. Controls 7 to 15 are
    // drawbars on controller rows, and 16 to 24 are style-13 controls on controller rows 80 and
    // up.
    const BindingCase cases[] = {
        {0, 10, 4, {10, 200, 50, 180}},          {1, 9, 3, {5, 400, 60, 80}},
        {2, 0, 0, {90, 200, 140, 36}},           {3, 3, 0, {90, 260, 140, 36}},
        {4, 6, 0, {90, 320, 140, 36}},           {5, 4, 3, {90, 400, 60, 80}},
        {6, 7, 3, {170, 400, 60, 80}},           {7, 256 + 12, 77, {360, 212, 35, 178}},
        {8, 256 + 13, 77, {426, 212, 35, 178}},  {9, 256 + 22, 77, {492, 212, 35, 178}},
        {15, 256 + 28, 77, {888, 212, 35, 178}}, {16, 256 + 80, 13, {350, 130, 52, 34}},
        {18, 256 + 82, 13, {482, 130, 52, 34}},  {19, 256 + 83, 13, {548, 130, 52, 34}},
        {20, 256 + 85, 13, {614, 130, 52, 34}},  {24, 256 + 90, 13, {878, 130, 52, 34}},
    };
    for (int channel : {0, 3, 15})
    {
        SCOPED_TRACE("channel index " + juce::String(channel));
        show(channel);
        display(channel, organ);
        // The lists are cleared after the first display, so the panel is displayed again to bind
        // only the organ's 25 controls.
        clearVpLists(channel);
        panel->DisplayMePrgSel(channel, organ);
        EXPECT_EQ(panel->panelMode(), 99);
        EXPECT_EQ(panel->controlCount(), 25);
        EXPECT_EQ(panel->drawbarEnd(), 16);
        for (const auto& c : cases)
        {
            SCOPED_TRACE("control " + juce::String(c.control));
            auto* q = panel->controls()[c.control];
            // Mixer rows move 16 per channel and controller rows 128. On channel index 15, control
            // 0 is row 10 + 240 = 250 and control 7 is row 268 + 1920 = 2188.
            const int row = c.row < 256 ? c.row + 16 * channel : c.row + 128 * channel;
            EXPECT_EQ(q->id(), row);
            EXPECT_EQ(q->channel(), channel);
            EXPECT_EQ(q->group(), table().getGroup(row));
            EXPECT_EQ(q->style(), c.style);
            EXPECT_EQ(q->getBounds(), c.slot);
            EXPECT_TRUE(q->isVisible());
            // Mixer controls take the table's range for their row; controller rows range from 0 to
            // 127.
            EXPECT_EQ(q->minimum(), c.row < 256 ? table().getMin(row) : 0);
            EXPECT_EQ(q->maximum(), c.row < 256 ? table().getMax(row) : 127);
        }
        // With the lists empty, the remaining 25 of the 50 slots stay hidden.
        for (int i = 25; i < 50; ++i)
            EXPECT_FALSE(panel->controls()[i]->isVisible()) << i;
    }
    // Channel index 3 (MIDI channel 4): the drawbars sit on rows 652, 653 and 662 to 668.
    IntList drawbarRows;
    show(3);
    panel->DisplayMePrgSel(3, organ);
    for (int i = 7; i < 16; ++i)
        drawbarRows.push_back(panel->controls()[i]->id());
    EXPECT_EQ(drawbarRows, (IntList{652, 653, 662, 663, 664, 665, 666, 667, 668}));
}

TEST_F(ProgramPanel, SynthesisFrontPanelBindsTheMixerControlsThenTheVirtualParameters)
{
    const int plain = firstSynthesisProgram(false);
    const int withVps = firstSynthesisProgram(true);
    ASSERT_GT(plain, 0);
    ASSERT_GT(withVps, 0);
    // The seven mixer controls come first, at the synthesis layout's own slots.
    const BindingCase mixer[] = {
        {0, 10, 4, {320, 10, 50, 186}}, {1, 9, 3, {390, 115, 60, 80}}, {2, 0, 0, {480, 10, 140, 36}},
        {3, 3, 0, {480, 65, 140, 36}},  {4, 4, 3, {520, 115, 60, 80}}, {5, 6, 0, {650, 65, 140, 36}},
        {6, 7, 3, {690, 115, 60, 80}},
    };
    for (int channel : {0, 7})
    {
        SCOPED_TRACE("channel index " + juce::String(channel));
        show(channel);
        display(channel, plain);
        EXPECT_EQ(panel->controlCount(), 7);
        EXPECT_EQ(panel->lcd()->line4(), "PRAX");
        for (const auto& c : mixer)
        {
            auto* q = panel->controls()[c.control];
            EXPECT_EQ(q->id(), c.row + 16 * channel) << c.control;
            EXPECT_EQ(q->style(), c.style) << c.control;
            EXPECT_EQ(q->getBounds(), c.slot) << c.control;
        }

        display(channel, withVps);
        IntList expected;
        // Gathers the channel's controllers in list order, 0 to 3, as the panel binds them after
        // the seven mixer controls.
        for (int list = 0; list < 4; ++list)
            for (int cc : engine().vpControllers().get(channel, list))
                expected.push_back(cc);
        ASSERT_EQ(panel->controlCount(), 7 + (int)expected.size());
        for (size_t k = 0; k < expected.size(); ++k)
        {
            auto* q = panel->controls()[7 + (int)k];
            // On channel index 7, controller 10 would be row 256 + 896 + 10 = 1162.
            const int row = 256 + 128 * channel + expected[k];
            EXPECT_EQ(q->id(), row);
            EXPECT_EQ(q->caption(), table().getCaption(row));
            EXPECT_EQ(q->style(), PrgSelClass::styleForController(expected[k]));
            // The displayed value is the row's value clamped to 0..127, so -3 would show as 0 and
            // 200 as 127.
            EXPECT_EQ(q->value(), juce::jlimit(0, 127, table().getValue(row)));
        }
    }
}

TEST_F(ProgramPanel, VirtualParameterSlotsSkipTheOrgansOwnControllersAndStopAtFifty)
{
    const int organ = firstOrganProgram();
    const int plain = firstSynthesisProgram(false);
    show(0);

    // Organ: 82 keeps only its switch, 7 becomes a knob in slot 25, 64 a toggle 50 high in 26.
    clearVpLists(0);
    setVpList(0, VpControllerLists::synth, {82, 7, 64});
    panel->DisplayMePrgSel(0, organ);
    EXPECT_EQ(panel->controlCount(), 27);
    EXPECT_EQ(panel->controls()[25]->id(), 256 + 7);
    EXPECT_EQ(panel->controls()[25]->style(), 3);
    // Organ slots step 92 across: slot 25 is at x 372 and slot 26 at x 464.
    EXPECT_EQ(panel->controls()[25]->getBounds(), R(372, 36, 74, 80));
    EXPECT_EQ(panel->controls()[26]->id(), 256 + 64);
    EXPECT_EQ(panel->controls()[26]->style(), 13);
    EXPECT_EQ(panel->controls()[26]->getBounds(), R(464, 36, 74, 50));

    // The same list in synthesis mode: slots 7, 8, 9 along the first row, the toggles 50 high.
    panel->DisplayMePrgSel(0, plain);
    // Seven mixer controls plus all three list entries, 82 included this time.
    EXPECT_EQ(panel->controlCount(), 10);
    EXPECT_EQ(panel->controls()[7]->id(), 256 + 82);
    // Synthesis slots are 88 wide from x 10, so they sit at 10, 98 and 186. Toggles are 50 high
    // and the knob is 80.
    EXPECT_EQ(panel->controls()[7]->getBounds(), R(10, 230, 88, 50));
    EXPECT_EQ(panel->controls()[8]->getBounds(), R(98, 230, 88, 80));
    EXPECT_EQ(panel->controls()[9]->getBounds(), R(186, 230, 88, 50));

    // Thirty new controllers over two lists: the first 25 in list order fill the organ panel.
    IntList many, second;
    // Twenty controllers, 30 to 49, go in the synth list and ten, 100 to 109, in aux2.
    for (int c = 30; c < 50; ++c)
        many.push_back(c);
    for (int c = 100; c < 110; ++c)
        second.push_back(c);
    setVpList(0, VpControllerLists::synth, many);
    setVpList(0, VpControllerLists::aux2, second);
    panel->DisplayMePrgSel(0, organ);
    // The 25 free organ slots, 25 to 49, take 30 to 49 and then 100 to 104, so 105 to 109 get none
    // and the count stops at 50.
    EXPECT_EQ(panel->controlCount(), 50);
    EXPECT_EQ(panel->controls()[44]->id(), 256 + 49);
    EXPECT_EQ(panel->controls()[45]->id(), 256 + 100);
    EXPECT_EQ(panel->controls()[49]->id(), 256 + 104);
    // Rows of seven below the drawbars.
    EXPECT_EQ(panel->controls()[31]->getBounds(), R(312, 416, 74, 80));
    // Slot 31 starts a row at x 312, and slot 37 ends it at 312 + 6 * 92 = 864. Slot 38 opens the
    // next row 86 lower at y 502, and slot 45 is another 86 lower at 588.
    EXPECT_EQ(panel->controls()[37]->getBounds(), R(864, 416, 74, 80));
    EXPECT_EQ(panel->controls()[38]->getBounds(), R(312, 502, 74, 80));
    EXPECT_EQ(panel->controls()[45]->getBounds(), R(312, 588, 74, 80));
}

struct WrapCase
{
    int width, perRow;
};

TEST_F(ProgramPanel, SynthesisGridWrapsAtThePanelWidth)
{
    const int plain = firstSynthesisProgram(false);
    IntList many;
    for (int c = 30; c < 60; ++c)
        many.push_back(c);
    // The count per row drops from 10 to 6 with the width. The first slot of each new row starts
    // at x 10, 90 below the first row's y of 230.
    for (const auto& w : {WrapCase{1008, 10}, WrapCase{600, 6}})
    {
        SCOPED_TRACE(w.width);
        show(0, w.width, 600);
        clearVpLists(0);
        setVpList(0, VpControllerLists::synth, many);
        panel->DisplayMePrgSel(0, plain);
        EXPECT_EQ(panel->controls()[7 + w.perRow - 1]->getY(), 230);
        EXPECT_EQ(panel->controls()[7 + w.perRow]->getBounds(), R(10, 320, 88, 80));
    }
}

TEST_F(ProgramPanel, DrawbarMoveReachesTheInstrumentAndTheHostOnItsChannel)
{
    const int organ = firstOrganProgram();
    show(3);
    display(3, organ);
    panel->DisplayMePrgSel(3, organ);
    // Draining and clearing here means only the drag's host changes and MIDI messages are counted.
    drain();
    host.takeChanges();
    midi.devices.clearSent(kOut);

    auto& drawbar = *panel->controls()[7]; // controller 12
    // requestedValue is read after the release, so the checks hold whatever value the 20-pixel
    // drag maps to.
    press(drawbar, 17, 60);
    drag(drawbar, 17, 80);
    release(drawbar, 17, 80);
    const int v = drawbar.requestedValue();
    EXPECT_EQ(drawbar.value(), v); // the panel showed it first
    EXPECT_EQ(drawbar.valueText(), engine().rl6().GetParDes(0, v));
    // Channel index 3's drawbar for controller 12 is row 256 + 384 + 12 = 652.
    EXPECT_EQ(table().getValue(652), v);
    EXPECT_EQ(host.takeChanges(), (std::vector<HostRecorder::Change>{{652, (float)v / 127.0f}}));
    // 0xB3 is a MIDI control change on channel index 3 (status 0xB0 plus the channel), carrying
    // controller 12 and the value.
    EXPECT_EQ(sent(1), (std::vector<Bytes>{{0xB3, 12, (juce::uint8)v}}));
}

TEST_F(ProgramPanel, FxBoxesAndOtherChannelsChangeNothingAndHoverNamesTheRow)
{
    const int plain = firstSynthesisProgram(false);
    show(1);
    display(1, plain);
    panel->DisplayMePrgSel(1, plain);
    drain();
    host.takeChanges();

    // The FX-chain boxes display only.
    for (int box : {2, 3, 5})
    {
        // Controls 2, 3 and 5 on channel index 1 get wordFor(1, 4) straight through Action; none
        // of these words reaches the host.
        const auto word = panel->controls()[box]->wordFor(1, 4);
        panel->Action(word);
    }
    EXPECT_TRUE(host.takeChanges().empty());

    // Hover over a control names its row; leaving clears it.
    auto& pan = *panel->controls()[1];
    // The caption comes from the engine's description of the control's row.
    panel->Action(pan.wordFor(2, 0));
    EXPECT_EQ(panel->captionLabel()->caption(), engine().GetCapDescription(pan.id()));
    EXPECT_TRUE(panel->captionLabel()->caption().isNotEmpty());
    panel->Action(pan.wordFor(3, 0));
    EXPECT_EQ(panel->captionLabel()->caption(), "");

    // A value of another channel's row moves no control.
    const int levelBefore = panel->controls()[0]->value();
    // A panel showing channel 1 ignores channel 2's level row. Channel 1's own row moves the level
    // even to -7, which the panel takes without clamping.
    panel->Prg_Parameter_Changed(AutoParamTable::mixerRow(2, 10), 5);
    EXPECT_EQ(panel->controls()[0]->value(), levelBefore);
    panel->Prg_Parameter_Changed(AutoParamTable::mixerRow(1, 10), -7);
    EXPECT_EQ(panel->controls()[0]->value(), -7);

    // A row bound to two controls moves both.
    setVpList(1, VpControllerLists::synth, {7});
    setVpList(1, VpControllerLists::aux1, {7});
    panel->DisplayMePrgSel(1, plain);
    // The same controller listed twice gives two controls, 7 + 2 = 9, not one.
    ASSERT_EQ(panel->controlCount(), 9);
    panel->Prg_Parameter_Changed(AutoParamTable::controllerRow(1, 7), 99);
    EXPECT_EQ(panel->controls()[7]->value(), 99);
    EXPECT_EQ(panel->controls()[8]->value(), 99);
}

// A row's value menu is its display id between its minimum and maximum (display id 0
// between 0 and 0 outside the table). A control's menu request shows it without a modal loop;
// the choice, a negative one too, is applied as a value; a dismissed menu, or one answering
// after the panel went, changes nothing.
TEST_F(ProgramPanel, ValueMenusOfRowsAndTheFrontPanelsChoice)
{
    using Items = std::vector<std::pair<int, juce::String>>;
    // Reduces a menu to value and text pairs so whole menus compare with ==.
    const auto items = [](const ValueMenu& m)
    {
        Items r;
        for (const auto& i : m.items)
            r.emplace_back(i.value, i.text);
        return r;
    };
    // Row 2305 offers two named choices, 1 and 2, the same values Change_MODE writes there in a
    // later test.
    EXPECT_EQ(items(engine().ParameterMenus(2305)), (Items{{1, "PROGRAM"}, {2, "MULTI"}}));
    for (int outside : {-1, 2314, 99999})
        EXPECT_EQ(items(engine().ParameterMenus(outside)), (Items{{0, "0"}})) << outside;
    const int pan = AutoParamTable::mixerRow(1, 9);
    // The pan row's menu is the instrument's menu for 107 between -64 and 64.
    EXPECT_EQ(items(engine().ParameterMenus(pan)), items(engine().rl6().ParameterMenus(107, -64, 64)));
    EXPECT_EQ(items(engine().ParameterMenus(pan)).front(), (std::pair<int, juce::String>{-64, "L: 64"}));

    show(1);
    display(1, firstSynthesisProgram(false));
    drain();
    settle(); // the processor's timer has told the host of the rows the loads rewrote
    host.takeChanges();
    auto& knob = *panel->controls()[1];
    ASSERT_EQ(knob.id(), pan);
    // The value must differ from the -5 chosen below, or the change would go unseen.
    const int before = table().getValue(pan);
    ASSERT_NE(before, -5);

    std::vector<juce::String> shown;
    int answers = 0;
    const auto ask = [&](const juce::String& pick)
    {
        // The shower answers with the item whose text is pick, dismissing when none matches, and
        // records every item text shown.
        const PopupList::ScopedShower later{pickLater(shown, pick)};
        panel->Value_Changed(&knob, knob.wordFor(EventCommand::ValueMenu, knob.value()));
        juce::MessageManager::callAsync([&answers] { ++answers; }); // runs after the answer
    };

    ask("L: 5");
    // -64 to 64 inclusive is 129 items, the first being "L: 64".
    ASSERT_EQ(shown.size(), 129u);
    EXPECT_EQ(shown.front(), "L: 64");
    // The menu answers through the message loop, so the value has not moved when the request
    // returns.
    EXPECT_EQ(table().getValue(pan), before); // nothing chosen yet
    ASSERT_TRUE(waitFor([&] { return answers == 1; }));
    EXPECT_EQ(table().getValue(pan), -5);
    EXPECT_EQ(knob.value(), -5);
    drain();
    EXPECT_TRUE(host.heard(pan));

    host.takeChanges();
    ask("no such item"); // dismissed
    ASSERT_TRUE(waitFor([&] { return answers == 2; }));
    EXPECT_EQ(table().getValue(pan), -5);

    ask("R: 7");
    // The panel is destroyed before its menu answers, so the answer has nothing to apply.
    panel.reset();
    ASSERT_TRUE(waitFor([&] { return answers == 3; }));
    EXPECT_EQ(table().getValue(pan), -5);
    drain();
    // Nothing from the third menu reached the host.
    EXPECT_TRUE(host.takeChanges().empty());
}

TEST_F(ProgramPanel, ProgramRowChangesRedisplayOnceWithTheLastProgram)
{
    const int organ = firstOrganProgram();
    const int plain = firstSynthesisProgram(false);
    show(4);
    display(4, plain);
    const int row = AutoParamTable::mixerRow(4, 11);
    // The first change is handled through a posted message, which redisplays the plain program.
    panel->Prg_Parameter_Changed(row, plain);
    ASSERT_TRUE(waitForPostedMessages());
    // The second change arms the panel's timer instead of redisplaying at once. The panel keeps
    // the plain program until the timer fires, and then shows only the last program written.
    panel->Prg_Parameter_Changed(row, organ);
    EXPECT_TRUE(panel->timerArmed());
    EXPECT_EQ(panel->programId(), plain);
    EXPECT_TRUE(waitFor([&] { return !panel->timerArmed(); }));
    EXPECT_EQ(panel->programId(), organ);
    EXPECT_EQ(panel->panelMode(), 99);
    EXPECT_EQ(panel->lcd()->line4(), "HM5");
    // Channel index 4 is shown as "Ch. 5".
    EXPECT_EQ(panel->lcd()->line3(), "Ch. 5");
    EXPECT_EQ(panel->lcd()->line1(), programs().GETNAME(organ));
}

TEST_F(ProgramPanel, UnknownProgramShowsCategoryZeroAndTheSynthesisPanel)
{
    show(0);
    // For 7000 the panel shows mode 0, no name and category 0.
    panel->DisplayMePrgSel(0, 7000);
    EXPECT_EQ(panel->panelMode(), 0);
    EXPECT_EQ(panel->lcd()->line1(), "");
    EXPECT_EQ(panel->lcd()->category(), 0);
    EXPECT_EQ(panel->lcd()->line4(), "PRAX");
    // Another channel's display is ignored.
    panel->DisplayMePrgSel(3, firstOrganProgram());
    // The panel still shows channel 0, so a display for channel 3 leaves its program at 7000.
    EXPECT_EQ(panel->programId(), 7000);
}

TEST_F(ProgramPanel, BackdropRepaintsOnResizeAndModeChangeOnly)
{
    const int plain = firstSynthesisProgram(false);
    show(0);
    display(0, plain);
    // Comparing the pixel data pointer tells whether the backdrop image was replaced.
    const auto* before = panel->backdrop().getPixelData();
    // Another program of the same category keeps the backdrop.
    int sameCategory = 0;
    // Same category means the same byte at offset 30 of the program record, among non-organ
    // programs with a record length of 50 or more.
    for (int id = plain + 1; id < 4096 && sameCategory == 0; ++id)
        if (!programs().isOrganProgram(id) && programs().bank.recordLength(id) >= 50 &&
            programs().bank.recordByte(id, 30) == programs().bank.recordByte(plain, 30))
            sameCategory = id;
    ASSERT_GT(sameCategory, 0);
    panel->DisplayMePrgSel(0, sameCategory);
    EXPECT_EQ(panel->backdrop().getPixelData(), before);
    show(0, 900, 600);
    // A new size gives a new backdrop, 900 wide.
    EXPECT_NE(panel->backdrop().getPixelData(), before);
    EXPECT_EQ(panel->backdrop().getWidth(), 900);
}

// --- drawing -------------------------------------------------------------------------

TEST_F(ProgramPanel, DrawsEachModeAndTheBrowserIntoAPicture)
{
    const int organ = firstOrganProgram();
    const int withVps = firstSynthesisProgram(true);
    // The panel is shown at 996 by 540 and made visible so the screenshots capture it as drawn.
    show(0, 996, 540);
    panel->setVisible(true);

    display(0, organ);
    const auto organImage = Screenshot::of(*panel);
    EXPECT_TRUE(Screenshot::save(organImage, "program-panel-organ.png"));
    EXPECT_EQ(organImage.getPixelAt(600, 4), juce::Colour(0xFF131313)); // above the picture
    // The drawbar footages and the brackets are drawn in their blue.
    int blue = 0;
    // The band from 32 to 10 pixels above the drawbar row, between x 540 and 900, is where the
    // footages and brackets are drawn. A pixel counts as blue when its blue exceeds its red by
    // more than 60.
    const int y = panel->slotY()[7];
    for (int py = y - 32; py < y - 10; ++py)
        for (int px = 540; px < 900; ++px)
        {
            const auto c = organImage.getPixelAt(px, py);
            if (c.getBlue() > c.getRed() + 60) ++blue;
        }
    EXPECT_GT(blue, 20);

    display(0, withVps);
    const auto synthImage = Screenshot::of(*panel);
    EXPECT_TRUE(Screenshot::save(synthImage, "program-panel-synthesis.png"));
    EXPECT_EQ(synthImage.getPixelAt(980, 4), juce::Colour(0xFF413E3D));
    // The two modes differ at (700, 300), so a mode change redraws the body.
    EXPECT_NE(organImage.getPixelAt(700, 300), synthImage.getPixelAt(700, 300));

    pressLcd();
    press(*browser().bankButtons()[2], 5, 5);
    const auto browserImage = Screenshot::of(*panel);
    EXPECT_TRUE(Screenshot::save(browserImage, "program-panel-browser.png"));
    // With the browser open, the top-right pixel has the same colour the organ panel showed above
    // its picture.
    EXPECT_EQ(browserImage.getPixelAt(980, 4), juce::Colour(0xFF131313));
}

// --- the journey: PROGRAM tab, LCD, bank, program ------------------------------------

struct ProgramJourney : EditorRig
{
    // Opening::Later leaves the editor closed, so a test can set engine options before open().
    ProgramJourney() : EditorRig(Opening::Later) {}
    MainComp& open()
    {
        // Opens the editor, dismisses its splash and settles pending messages before handing back
        // the main component.
        openEditor(*p);
        dismissSplash();
        settle();
        return main();
    }
    // Runs the message loop until the instrument's last program select is `expected`.
    bool waitForSelect(const Bytes& expected)
    {
        return waitFor(
            [&]
            {
                const auto selects = programSelectsHeard();
                return !selects.empty() && selects.back() == expected;
            });
    }
    std::vector<Bytes> programSelectsHeard()
    {
        std::vector<Bytes> r;
        // Keeps system-exclusive messages (first byte 0xF0) longer than five bytes whose sixth
        // byte is 0x20, in the order received.
        for (auto& m : instrument->received())
            if (m.size() > 5 && m[0] == 0xF0 && m[5] == 0x20) r.push_back(m);
        return r;
    }
};

// The instrument emulator answers from its own thread, as the MIDI input thread would.
THREADED_SUITE(ProgramJourney);
TEST_F(ProgramJourney, TabBankAndProgramReachTheInstrumentAndTheHost)
{
    // This is set before the editor opens, and the last part of the test relies on the host's
    // values for rows 46 and 47 selecting a program.
    engine().options().programChangeByAutomation = true;
    // Keyboard channel 3 is channel index 2, the channel the panel then shows.
    engine().setKeyboardChannel(3); // channel index 2
    auto& m = open();

    // The PROGRAM tab: program mode, the program panel of the keyboard channel below a mixer strip.
    auto* tab = pressTab(AppBar::kProgram);
    ASSERT_NE(tab, nullptr);
    ASSERT_NE(m.getPanel<PrgSelClass>(PanelId::Program), nullptr);
    auto& panel = *m.getPanel<PrgSelClass>(PanelId::Program);
    // The program row of channel index 2, raised to at least 1, which is the program the panel
    // shows.
    const int current = juce::jmax(1, table().getValue(AutoParamTable::mixerRow(2, 11)));
    EXPECT_TRUE(waitFor([&] { return panel.programId() == current; }));
    EXPECT_TRUE(m.isShown(PanelId::Program));
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(panel.channel(), 2);
    // The panel fills the 1028 by 730 editor less 16 on each side, below the 62-high mixer strip
    // that starts at y 64: 64 + 62 = 126.
    EXPECT_EQ(panel.getBounds(), R(16, 126, 1028 - 32, 730 - 126));
    EXPECT_EQ(m.getMixer().getBounds(), R(16, 64, 1028 - 32, 62));
    EXPECT_TRUE(tab->on());
    EXPECT_EQ(p->getPlayingMode(), 1);

    // The LCD opens the browser; USER lists the user programs.
    press(*panel.lcd(), 20, 40);
    // Press and release each get their own delivery, since a press coalesced with its release does
    // not toggle the browser.
    ASSERT_TRUE(waitForPostedMessages());
    release(*panel.lcd(), 20, 40);
    ASSERT_TRUE(waitForPostedMessages());
    ASSERT_TRUE(panel.browserOpen());
    auto& browser = *panel.browser();
    press(*browser.bankButtons()[1], 5, 5);
    ASSERT_GE(browser.grid()->items().size(), 2);
    // The second listed USER program, which the click below on the second row picks.
    const int chosen = browser.grid()->items()[1];
    EXPECT_GE(chosen, 4096);

    // A click on the program's row.
    drain();
    host.takeChanges();
    const auto selectsBefore = programSelectsHeard().size();
    click(*browser.grid(), 50, 34 + 10);

    // The instrument gets the select once, with the user bank.
    ASSERT_TRUE(waitForSelect(programSelect(2, chosen / 128, chosen % 128)));
    // The select carries bank chosen / 128 and program chosen % 128, so 4097 gives bank 32 and
    // program 1.
    EXPECT_EQ(programSelectsHeard().size(), selectsBefore + 1);
    // The host hears the bank and the number inside 0..1.
    const auto changes = host.takeChanges();
    std::map<int, float> heard;
    for (const auto& c : changes)
        heard[c.row] = c.value;
    ASSERT_EQ(heard.count(46), 1u);
    ASSERT_EQ(heard.count(47), 1u);
    // Bank and number are scaled to 0..1 by 63 and 127: for 4097, 32 / 63 ≈ 0.508 and 1 / 127 ≈
    // 0.0079.
    EXPECT_FLOAT_EQ(heard[46], (float)(chosen / 128) / 63.0f);
    EXPECT_FLOAT_EQ(heard[47], (float)(chosen % 128) / 127.0f);
    for (const auto& [row, v] : heard)
        EXPECT_TRUE(v >= 0.0f && v <= 1.0f) << row;
    EXPECT_EQ(table().getValue(AutoParamTable::mixerRow(2, 11)), chosen);

    // The panel shows the chosen program after its redisplay.
    EXPECT_TRUE(waitFor([&] { return panel.programId() == chosen; }));
    EXPECT_EQ(panel.lcd()->number(), chosen);

    {
        const auto image = Screenshot::of(*editor);
        EXPECT_TRUE(Screenshot::save(image, "program-panel-editor.png"));
    }

    // The host plays the values back after another program was chosen: the same object returns.
    m.Select_PRG(2, 1, true);
    // Program 1 is selected first, so the replay below has to change the program back.
    ASSERT_TRUE(waitForSelect(programSelect(2, 0, 1)));
    // setParameter is deprecated in JUCE, so the warning is silenced around these two calls only.
    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE("-Wdeprecated-declarations")
    p->setParameter(46, heard[46]);
    p->setParameter(47, heard[47]);
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE
    EXPECT_TRUE(waitForSelect(programSelect(2, chosen / 128, chosen % 128)));
    EXPECT_EQ(table().getValue(46), chosen / 128);
}

struct SelectCase
{
    const char* name;
    int channel, program;
    bool notify;
    std::vector<std::pair<int, int>> queued;
    std::vector<juce::uint64> words;
};

TEST_F(ProgramJourney, SelectionWordsGoToTheHostOnlyWhenChosen)
{
    auto& m = open();
    // The queued pairs are host rows and values. Channel index 1 reports on rows 30 and 31 (14 and
    // 15 plus 16), with 133 splitting into 1 and 5, and channel index 15 on rows 254 and 255, with
    // 4098 splitting into 32 and 2. A knob selection reports nothing and sends a value word for
    // row 27, channel index 1's program row.
    const SelectCase cases[] = {
        {"click", 1, 133, true, {{30, 1}, {31, 5}}, {}},
        {"knob", 1, 134, false, {}, {valueWord(27, 134)}},
        {"user program", 15, 4098, true, {{254, 32}, {255, 2}}, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        drain();
        takeWords();
        // Selects still on their way (a held select leaves a window after the last one)
        // land before counting.
        settle();
        const auto selectsBefore = programSelectsHeard().size();
        m.Select_PRG(c.channel, c.program, c.notify);
        EXPECT_EQ(queuedPairs(), c.queued);
        // Nothing is sent from here: the host's set of the number row does that.
        EXPECT_EQ(programSelectsHeard().size(), selectsBefore);
        auto words = takeWords();
        // Keeps only words whose top bits, the command, equal 1.
        words.erase(std::remove_if(words.begin(), words.end(), [](juce::uint64 w) { return (w >> 48) != 1; }),
                    words.end());
        EXPECT_EQ(words, c.words);
        // Every case writes the program into the channel's program row, whether it is reported or
        // not.
        EXPECT_EQ(table().getValue(AutoParamTable::mixerRow(c.channel, 11)), c.program);
    }

    // The panel's words: choose reports to the host, index set does not.
    drain();
    // Index-set words update row 11, channel index 0's program row, without reporting to the host.
    m.PrgSelMessage(gridWord(14, 11, 0, 9));
    EXPECT_TRUE(queuedPairs().empty());
    EXPECT_EQ(table().getValue(11), 9);
    m.PrgSelMessage(gridWord(7, 11, 0, 10));
    // Choose reports on rows 14 and 15 as bank 0 and program 10.
    EXPECT_EQ(queuedPairs(), (std::vector<std::pair<int, int>>{{14, 0}, {15, 10}}));
    // PrgSelMessage ignores a word of kind 114, so row 11 keeps 10.
    m.PrgSelMessage(gridWord(7, 114, 0, 12)); // another selector's word
    EXPECT_EQ(table().getValue(11), 10);
}

TEST_F(ProgramJourney, ModeTabsSwitchThePlayingModeAndThePanel)
{
    auto& m = open();
    engine().setKeyboardChannel(3);
    // With the program row at 0, the panel still shows program 1.
    table().setValue(AutoParamTable::mixerRow(2, 11), 0);
    m.Change_MODE(1);
    ASSERT_NE(m.getPanel<PrgSelClass>(PanelId::Program), nullptr);
    EXPECT_EQ(m.getPanel<PrgSelClass>(PanelId::Program)->channel(), 2);
    // The program row's value, at least 1.
    EXPECT_TRUE(waitFor([&] { return m.getPanel<PrgSelClass>(PanelId::Program)->programId() == 1; }));
    EXPECT_TRUE(EditorProbe::appBar(m).tabs[EditorProbe::appBar(m).programTab]->on());
    EXPECT_FALSE(EditorProbe::appBar(m).tabs[EditorProbe::appBar(m).multiTab]->on());

    m.Change_MODE(2);
    EXPECT_EQ(p->getPlayingMode(), 2);
    // Row 2305 takes the mode as its value, 2 here.
    EXPECT_EQ(table().getValue(2305), 2);
    EXPECT_FALSE(EditorProbe::appBar(m).tabs[EditorProbe::appBar(m).programTab]->on());
    EXPECT_TRUE(EditorProbe::appBar(m).tabs[EditorProbe::appBar(m).multiTab]->on());

    // The MIXER tab hides the program panel.
    m.SHOW_PANEL(MainComp::kMixerPanel, true, 0, 0, 0);
    EXPECT_FALSE(m.isShown(PanelId::Program));
    EXPECT_FALSE(m.getPanel<PrgSelClass>(PanelId::Program)->isVisible());
    // A hidden panel is parked at (-3600, -3000) at 50 by 50.
    EXPECT_EQ(m.getPanel<PrgSelClass>(PanelId::Program)->getBounds(), R(-3600, -3000, 50, 50));
    EXPECT_TRUE(m.isShown(PanelId::Mixer));
}

TEST_F(ProgramJourney, SetupWordsLoadTheEditedMultiAndReportOnlyChoices)
{
    auto& m = open();
    drain();
    takeWords();
    // Setup words use kind 114 through StpSelMessage. Index-set loads setup 2 into the multi edit
    // buffer and sends a value word for row 2304, but reports nothing to the host.
    m.StpSelMessage(gridWord(14, 114, 0, 2));
    EXPECT_TRUE(queuedPairs().empty());
    auto words = takeWords();
    EXPECT_NE(std::find(words.begin(), words.end(), valueWord(2304, 2)), words.end());
    EXPECT_TRUE(BankImages::same(engine().rl6().multiEdit().editBuffer.getData(),
                                 engine().rl6().setupStore().bank.GetItem(2)));

    m.StpSelMessage(gridWord(7, 114, 0, 4097));
    // Choosing 4097 reports on rows 2312 and 2313 as 32 and 1, splitting 4097 by 128.
    EXPECT_EQ(queuedPairs(), (std::vector<std::pair<int, int>>{{2312, 32}, {2313, 1}}));
    m.StpSelMessage(gridWord(13, 114, 0, 3));
    EXPECT_EQ(queuedPairs().size(), 2u);
}
