// The FX algorithm category table, the sort of the FX chain bank into effect categories,
// and the FX chain selector driven by mouse presses.
#include "support/BankImages.h"
#include "support/SelectorRig.h"
#include "support/EditorRig.h"
#include "support/Threaded.h"
#include "browsers/FxAlgCategoryTable.h"
#include "browsers/FxcSelClass.h"
#include "objects/Factory_R5730_Banks.h"
#include "core/MidiCntrState.h"
#include "widgets/LCD_Comp.h"
#include "widgets/QelGrid.h"
#include <map>
#if TRELON_HAS_DATA
#include "TrelonData.h"
#endif

using namespace BankImages;
using namespace SelectorRig;
namespace T = FxAlgCategoryTable;

namespace
{
// The effect-type codes as the instrument documents them: code | algorithm numbers | lists.
const char* const kDocumentedCodes[] = {
    "Rvrb|1-2 4-15|Reverb",
    "GRvb|3|Reverb",
    "RvCm|50-52 56|Reverb Compressor",
    "Vocl|53-55|",
    "Lvrb|100-103|Reverb",
    "GLvb|104|Guitar",
    "DlyR|105-106|Reverb Delay",
    "Dly |150-156 170-174 190-192|Delay",
    "Chor|200-203|Chorus",
    "Flng|225-227|Flanger",
    "Phsr|250-251 253-259|Phaser",
    "Trem|270-272|Tremolo",
    "Pan |275-278|Panner",
    "Ster|280-282|Panner",
    "Filt|284 360-368|Filter",
    "Guit|285 310-316 327|Guitar",
    "HM5 |290-296|Organ",
    "Roto|297|",
    "HM5a|298 580|Organ",
    "HM5b|299|Organ",
    "Dist|300-305 323|Distortion",
    "Shpr|306-307|",
    "QntA|308|",
    "QntF|309|",
    "DstC|317 319|Distortion Chorus",
    "DstF|318 320|",
    "FShp|321|Flanger",
    "ShpR|322|",
    "Cmpr|330-337 345 347-348|Compressor",
    "Expd|340 374-375|",
    "CmpX|341-342|Compressor",
    "Gate|343-344|",
    "EQ  |350-354|EQ",
    "Enhc|370-371|Enhancer",
    "Stim|372-373|",
    "RMod|380|Reverb",
    "Pchr|381-382|Pitcher Chorus",
    "PchR|383|",
    "FPch|384|",
    "Freq|385-386|Pitcher",
    "PLFO|387|Phaser",
    "Mod |388-389|",
    "Kaos|390|Distortion",
    "Snth|392-396|",
    "CDly|400-402 405-407 420-422 425-427|Chorus Delay",
    "CDRv|403 408 423 428|Chorus Reverb",
    "CRvb|404|Chorus Reverb",
    "PchC|409-412 429-430|Pitcher Chorus",
    "FDly|450-452 455-457 470-472 475-477|Delay",
    "FDRv|453 458 473 478|Flanger Reverb",
    "FRvb|454|Flanger Reverb",
    "PchF|459-461 479-480|Flanger",
    "Util|498-499|",
    "TDst|500-502|",
    "Reso|600|",
};

// Expected values parsed from kDocumentedCodes, to check the built-in table against.
struct Documented
{
    // Only algorithms named in some line have an entry; any other number is expected to read as
    // four blanks.
    std::map<int, juce::String> codeOf; // algorithm -> code
    // Keyed by the code text exactly as it stands in the line, trailing blanks included.
    std::map<juce::String, juce::StringArray> listsOf;
};

// Splits each line on '|' into code, algorithm spans and list names, then expands every span into
// single algorithm numbers.
Documented documented()
{
    Documented d;
    for (const char* line : kDocumentedCodes)
    {
        const auto parts = juce::StringArray::fromTokens(line, "|", "");
        const auto code = parts[0];
        // Spans are separated by single spaces, e.g. "1-2 4-15" gives 1, 2 and 4 to 15.
        for (const auto& span : juce::StringArray::fromTokens(parts[1], " ", ""))
        {
            // "170-174" gives from 170 and to 174; "3" has no dash, so from and to are both 3.
            const int from = span.upToFirstOccurrenceOf("-", false, false).getIntValue();
            const int to =
                span.contains("-") ? span.fromFirstOccurrenceOf("-", false, false).getIntValue() : from;
            for (int n = from; n <= to; ++n)
                d.codeOf[n] = code;
        }
        // Removing empty strings gives codes such as "Vocl", whose third field is empty, an empty
        // list.
        d.listsOf[code] = juce::StringArray::fromTokens(parts[2], " ", "");
        d.listsOf[code].removeEmptyStrings();
    }
    return d;
}

// Turns list indices into their names, so results can be compared as text against the documented
// names.
juce::StringArray namesOf(const juce::Array<int>& lists)
{
    juce::StringArray names;
    for (int l : lists)
        names.add(T::listNames()[l]);
    return names;
}
} // namespace

// Checks the raw embedded resource and the table derived from it, then compares the code of every
// algorithm with the documented one.
TEST(FxCategoryTable, EmbeddedTableIsTheDocumentedOne)
{
#if TRELON_HAS_DATA
    int size = 0;
    const auto* raw = TrelonData::getNamedResource(T::kResourceName, size);
    ASSERT_NE(raw, nullptr);
    // The resource carries two zero bytes beyond the 6004 bytes of table.
    ASSERT_EQ(size, 6006);
    EXPECT_EQ(raw[6004], 0);
    EXPECT_EQ(raw[6005], 0);
#endif
    const auto table = T::builtInTable();
    // At four bytes an entry, as the ten-entry short table below shows, 6004 bytes cover
    // algorithms 0 to 1500.
    ASSERT_EQ((int)table.getSize(), 6004);
    const auto d = documented();
    // typed counts algorithms with a non-blank code, and highest records the last of them.
    int typed = 0, highest = -1;
    for (int n = 0; n < T::kEntries; ++n)
    {
        const auto it = d.codeOf.find(n);
        const juce::String expected = it != d.codeOf.end() ? it->second : juce::String("    ");
        ASSERT_EQ(T::codeOf(table, n), expected) << "algorithm " << n;
        if (expected != "    ") ++typed, highest = n;
    }
    EXPECT_EQ(typed, 211);
    EXPECT_EQ(highest, 600);
}

// Every documented code must give exactly its documented list names, in the same order.
TEST(FxCategoryTable, EachCodeSendsAChainToItsDocumentedLists)
{
    for (const auto& [code, lists] : documented().listsOf)
        EXPECT_EQ(namesOf(T::listsOf(code)), lists) << code;
    // Compared as text, exactly: case and trailing blanks count.
    for (const char* unknown : {"    ", "rvrb", "Dly", "EQ", "Echo", "Drum"})
        EXPECT_TRUE(T::listsOf(unknown).isEmpty()) << unknown;
    EXPECT_EQ(T::listNames().size(), (int)T::kListCount);
}

TEST(FxCategoryTable, AlgorithmOutsideTheTableHasNoType)
{
    const auto table = T::builtInTable();
    // These cover negative numbers, the first number past the table and the largest int, none of
    // which may read outside the table.
    for (int n : {-1, 1501, 1502, 40000, 65535, std::numeric_limits<int>::max()})
        EXPECT_EQ(T::codeOf(table, n), "    ") << n;
    // A short table (damaged data) covers only what it holds.
    juce::MemoryBlock shortTable(table.getData(), 4 * 10);
    EXPECT_EQ(T::codeOf(shortTable, 9), "Rvrb");
    EXPECT_EQ(T::codeOf(shortTable, 10), "    ");
    // An empty table gives a blank code for every algorithm.
    EXPECT_EQ(T::codeOf({}, 4), "    ");
}

// --- sorting the FX chain bank ---------------------------------------------------

namespace
{
constexpr int kMarker = 30; // where a chain's header marker 00 00 14 ends

// One effect box of a chain: its algorithm number and how many parameter words follow it.
struct Box
{
    int algorithm, words = 2;
};

// An FX chain: name, header marker, settings, a box count byte and the boxes.
juce::MemoryBlock chainOf(const juce::String& name, const std::vector<Box>& boxes, int countByte = -1,
                          bool marker = true)
{
    // The three bytes ending at kMarker become 00 00 14; with marker false, the last of them stays
    // 0x22, so the sort finds no header.
    auto c = named(name, kMarker + 1, 0x22);
    put8(c, kMarker - 2, 0);
    put8(c, kMarker - 1, 0);
    put8(c, kMarker, marker ? 0x14 : 0x22);
    // Growing with zero fill reaches the first box's offset, leaving every byte between the marker
    // and the boxes at zero apart from the count.
    c.setSize(kMarker + ObjFXChainClass::kFirstBoxAfterMarker, true);
    // A countByte of -1 writes the true number of boxes; cases pass 0 or 2 to make the count
    // disagree with the boxes present.
    put8(c, kMarker + ObjFXChainClass::kBoxCountAfterMarker, countByte >= 0 ? countByte : (int)boxes.size());
    for (const auto& b : boxes)
    {
        // Each box holds its algorithm, two zero words, its word count and that many words, so
        // boxes differ in length and the sort must step by each box's own count.
        append16(c, b.algorithm);
        append16(c, 0);
        append16(c, 0);
        append16(c, b.words);
        for (int w = 0; w < b.words; ++w)
            append16(c, 0x1234);
    }
    return c;
}

std::vector<Box> repeated(int algorithm, int n)
{
    return std::vector<Box>((size_t)n, Box{algorithm});
}

// One chain record, its id in the bank, and the list names it should be added to.
struct SortCase
{
    const char* what;
    int id;
    juce::MemoryBlock record;
    std::vector<const char*> lists; // with repeats, in order of adding
};

std::vector<SortCase> sortCases()
{
    // Cut to 40 bytes, this record is shorter than the 50 the "under 50 bytes" case requires, so
    // it must be listed nowhere.
    auto shortRecord = chainOf("Short", {{4}});
    shortRecord.setSize(40);
    // Examples: 404 is "CRvb", giving Chorus then Reverb; 252 falls between the "Phsr" spans, so
    // it has a blank code and no list. In case 12, 106, 319, 104 and 298 give Reverb Delay,
    // Distortion Chorus, Guitar and Organ. In case 5 the Reverb list gets id 5 twice.
    return {
        {"one reverb box", 1, chainOf("Hall", {{4}}), {"Reverb"}},
        {"chorus-reverb code", 2, chainOf("ChoVerb", {{404}}), {"Chorus", "Reverb"}},
        {"blank code", 3, chainOf("Nothing", {{252}}), {}},
        {"two delays and a reverb", 4, chainOf("Echoes", {{150}, {150}, {4}}), {"Delay", "Delay", "Reverb"}},
        {"chorus-reverb then reverb", 5, chainOf("Wash", {{404}, {4}}), {"Chorus", "Reverb", "Reverb"}},
        {"algorithm past the table", 6, chainOf("Far", {{1501}}), {}},
        {"largest algorithm number, then a typeless one", 7, chainOf("Odd", {{65535}, {600}}), {}},
        {"box count 0", 8, chainOf("Empty", {{4}}, 0), {}},
        {"box count 16", 9, chainOf("Crowded", repeated(4, 16)), {}},
        {"no header marker", 10, chainOf("NoMarker", {{4}}, -1, false), {}},
        {"record under 50 bytes", 11, shortRecord, {}},
        {"boxes walked by their own lengths",
         12,
         chainOf("Walk", {{106, 7}, {319, 0}, {104}, {298}}),
         {"Reverb", "Delay", "Distortion", "Chorus", "Guitar", "Organ"}},
        {"fifteen boxes", 14, chainOf("Fifteen", repeated(225, 15)), std::vector<const char*>(15, "Flanger")},
        {"second box past the record's end", 15, chainOf("Cut", {{4}}, 2), {"Reverb"}},
        {"user chain", 4000, chainOf("User EQ", {{350}}), {"EQ"}},
        {"last id sorted", 8119, chainOf("Last", {{200}}), {"Chorus"}},
        {"id past the sort", 8120, chainOf("Beyond", {{200}}), {}},
    };
}

// Ids are the map keys, so each case's record lands at its own id in the bank image.
std::map<int, juce::MemoryBlock> recordsOf(const std::vector<SortCase>& cases)
{
    std::map<int, juce::MemoryBlock> records;
    for (const auto& c : cases)
        records[c.id] = c.record;
    return records;
}

// Cases are in ascending id order, so every expected list comes out ascending, with an id repeated
// once for each box that sends the chain there.
std::array<juce::Array<int>, T::kListCount> expectedLists(const std::vector<SortCase>& cases)
{
    std::array<juce::Array<int>, T::kListCount> lists;
    for (const auto& c : cases) // ascending ids
        for (const char* name : c.lists)
            lists[(size_t)T::listNamed(name)].add(c.id);
    return lists;
}
} // namespace

// Sorts one bank holding every case and compares all lists at once, then sorts each case alone.
TEST(FxCategorySort, ChainsGoToTheListsOfTheirBoxes)
{
    const auto cases = sortCases();
    ObjFXChainClass store;
    store.bank.LoadImage(kObjFXChain, image(kObjFXChain, recordsOf(cases)));
    const auto& lists = T::sortBank(store);

    // sortBank returns the store's own lists rather than a copy, and marks the store as sorted.
    EXPECT_TRUE(store.categoriesSorted());
    EXPECT_EQ(&lists, &store.categoryLists());
    const auto expected = expectedLists(cases);
    for (int l = 0; l < T::kListCount; ++l)
        EXPECT_EQ(lists[(size_t)l], expected[(size_t)l]) << T::listNames()[l];
    EXPECT_TRUE(lists[T::Echo].isEmpty());
    EXPECT_TRUE(lists[T::Drums].isEmpty());

    // Each case on its own, so a failure names the chain.
    for (const auto& c : cases)
    {
        // A separate store per case, so a failure names the chain. Both sides are sorted before
        // comparing because the order across lists is not part of the result.
        ObjFXChainClass one;
        one.bank.LoadImage(kObjFXChain, image(kObjFXChain, {{c.id, c.record}}));
        const auto& oneLists = T::sortBank(one);
        juce::StringArray got;
        for (int l = 0; l < T::kListCount; ++l)
            for (int id : oneLists[(size_t)l])
                if (id == c.id) got.add(T::listNames()[l]);
        juce::StringArray want;
        for (const char* name : c.lists)
            want.add(name);
        got.sort(false);
        want.sort(false);
        EXPECT_EQ(got, want) << c.what;
    }
}

// The lists are built only on the first sort; sortedLists works them out again without touching
// the stored ones.
TEST(FxCategorySort, BuiltOnceInTheStoresLife)
{
    ObjFXChainClass store;
    store.bank.LoadImage(kObjFXChain, image(kObjFXChain, {{1, chainOf("Hall", {{4}})}}));
    T::sortBank(store);
    ASSERT_EQ(store.categoryLists()[T::Reverb], juce::Array<int>({1}));

    // The chain added at id 2 after the first sort does not reach the stored lists.
    ASSERT_TRUE(store.bank.ReplaceItem(2, chainOf("Later", {{4}})));
    EXPECT_EQ(T::sortBank(store)[T::Reverb], juce::Array<int>({1}));
    EXPECT_EQ(store.categoryLists()[T::Reverb], juce::Array<int>({1}));
    // Worked out afresh, the lists hold the later chain as well.
    EXPECT_EQ(T::sortedLists(store)[T::Reverb], juce::Array<int>({1, 2}));
}

// In the factory bank, each list must be in non-decreasing id order, since ids may repeat. Every
// listed record must be at least 21 bytes long, and at least one chain must be listed.
TEST(FxCategorySort, FactoryBankSortsIntoKnownLists)
{
    ObjFXChainClass store;
    store.bank.LoadImage(kObjFXChain, Factory_R5730_Banks::imageFor(kObjFXChain));
    int listed = 0;
    for (const auto& list : T::sortBank(store))
    {
        listed += list.size();
        for (int i = 1; i < list.size(); ++i)
            EXPECT_LE(list[i - 1], list[i]);
        for (int id : list)
            EXPECT_GE(store.bank.recordLength(id), 21);
    }
    EXPECT_GT(listed, 0);
}

// --- the FX chain selector ----------------------------------------------------------

namespace
{
// kChannel is zero-based, so the LCD shows it as "Ch. 3".
constexpr int kChannel = 2, kSlot = FxcSelClass::kAux1Slot;
constexpr int kWidth = 996, kHeight = 646; // the show request's area in a 1028 x 730 editor

struct FxcSelector : HomeTest
{
    // Held by pointer so the destructor can control the order in which the selector and the engine
    // are torn down.
    std::unique_ptr<MidiCntrState> engine = std::make_unique<MidiCntrState>();
    EditorState editorState;
    std::unique_ptr<FxcSelClass> selector;
    std::vector<SortCase> cases = sortCases();

    // Loads every sort case plus chains 20 to 40, which use algorithm 252 and so appear under ALL
    // but in no category.
    FxcSelector()
    {
        auto records = recordsOf(cases);
        for (int id = 20; id <= 40; ++id) // a run of plain chains for stepping and typing
            records[id] = chainOf("Chain " + juce::String(id), {{252}});
        engine->rl6().fxChainStore().bank.LoadImage(kObjFXChain, image(kObjFXChain, records));
        selector = std::make_unique<FxcSelClass>(*engine, editorState);
        // Written before Open so the show test can see 113 move into previousPanelCode.
        editorState.writePanelCode(113);
        // Opened on chain 12, the "Walk" chain from the sort cases.
        selector->Open(kChannel, kSlot, 16, 64, kWidth, kHeight, 12);
    }
    ~FxcSelector() override
    {
        // The selector goes first, before the engine it was built on.
        selector.reset();
        engine.reset();
    }
    QelBut* category(const char* caption) { return find(selector->categoryButtons(), caption); }
    // Delivers the grid's and the selector's change messages; answers how often the selector broadcast.
    int deliver(ChangeCounter& counter)
    {
        // The grid's pending messages are dispatched first, since the selector's broadcasts follow
        // from them.
        selector->grid()->dispatchPendingMessages();
        return counter.deliver();
    }
    EventWord word(int command, int value) const
    {
        // The slot is both the id and the group of every word, as the row-click test checks.
        return makeEventWord(command, kSlot, kSlot, kChannel, value);
    }
    // Counts lit category buttons; a single lit button means choosing one category turned off the
    // others.
    int lit() const
    {
        int n = 0;
        for (auto* b : selector->categoryButtons())
            n += b->on() ? 1 : 0;
        return n;
    }
};
} // namespace

TEST_F(FxcSelector, ShowPlacesItsPartsAndWritesItsPanelCode)
{
    auto& s = *selector;
    EXPECT_EQ(editorState.panelCode, panelCodeOf(PanelId::FxChain));
    EXPECT_EQ(editorState.previousPanelCode, 113);
    EXPECT_TRUE(s.shown && s.isVisible());
    EXPECT_EQ(s.getBounds(), juce::Rectangle<int>(16, 64, kWidth, kHeight));
    const int x0 = (kWidth - 1010) / 2; // -7: the area is wider than the panel
    // The 1010 x 640 area is centred horizontally in the selector, so each part's x below is given
    // relative to x0.
    EXPECT_EQ(s.area(), juce::Rectangle<int>(x0, 0, 1010, 640));
    EXPECT_EQ(s.lcd()->getBounds(), juce::Rectangle<int>(x0 + 404, 44, 212, 103));
    EXPECT_EQ(s.grid()->getBounds(), juce::Rectangle<int>(x0 + 36, 36, 274, 510));
    EXPECT_EQ(find(s.keypadButtons(), "1")->getBounds(), juce::Rectangle<int>(x0 + 745, 28, 45, 34));
    EXPECT_EQ(find(s.keypadButtons(), "-")->getBounds(), juce::Rectangle<int>(x0 + 675, 64, 45, 34));
    EXPECT_EQ(category("Reverb")->getBounds(), juce::Rectangle<int>(x0 + 454, 300, 72, 36));
    EXPECT_EQ(category("EQ")->getBounds(), juce::Rectangle<int>(x0 + 790, 420, 72, 36));
    EXPECT_EQ(find(s.categoryButtons(), "ALL")->getBounds(), juce::Rectangle<int>(x0 + 370, 242, 68, 34));
    // SELECT NONE stands clear of every category button, so all of it takes its clicks.
    const auto none = find(s.commandButtons(), "SELECT NONE")->getBounds();
    EXPECT_EQ(none, juce::Rectangle<int>(x0 + 370, 480, 100, 20));
    for (auto* b : s.categoryButtons())
        EXPECT_FALSE(b->getBounds().intersects(none)) << b->caption();
    // CLOSE sits 70 pixels above the bottom of the shown height: 646 - 70 = 576.
    const auto close = juce::Rectangle<int>(x0 + 930, kHeight - 70, 60, 36);
    EXPECT_EQ(s.commandButtons()[FxcSelClass::kCloseIndex]->getBounds(), close);

    // A second show of the same size puts everything at the same places, CLOSE included.
    const auto before = find(s.keypadButtons(), "Enter")->getBounds();
    s.FxcShowMe(kChannel, kSlot, 16, 64, kWidth, kHeight, 12);
    EXPECT_EQ(find(s.keypadButtons(), "Enter")->getBounds(), before);
    EXPECT_EQ(s.commandButtons()[FxcSelClass::kCloseIndex]->getBounds(), close);
    // The panel code was already FxChain's when it was shown again, so that code becomes the
    // previous one.
    EXPECT_EQ(editorState.previousPanelCode, panelCodeOf(PanelId::FxChain));
}

TEST_F(FxcSelector, LcdShowsTheChainOfTheShownSlotOnly)
{
    auto& s = *selector;
    EXPECT_EQ(s.lcd()->number(), 12);
    EXPECT_EQ(s.lcd()->line1().trimEnd(), "Walk");
    EXPECT_EQ(s.lcd()->line3(), "Ch. 3   AUX 1");

    // An update for another channel changes the chosen chain but leaves the LCD on the shown
    // slot's chain.
    s.UpdateMe(kChannel + 1, kSlot, 20);
    EXPECT_EQ(s.chain(), 20);
    EXPECT_EQ(s.lcd()->number(), 12);
    s.UpdateMe(kChannel, FxcSelClass::kAux2Slot, 21);
    EXPECT_EQ(s.lcd()->line1().trimEnd(), "Walk");
    s.UpdateMe(kChannel, kSlot, 21);
    EXPECT_EQ(s.lcd()->number(), 21);
    EXPECT_EQ(s.lcd()->line1().trimEnd(), "Chain 21");
    s.UpdateMe(kChannel, kSlot, 9999); // absent: no number, no name
    EXPECT_EQ(s.lcd()->line1(), "");

    EXPECT_EQ(FxcSelClass::slotCaption(0, 0), "Ch. 1   Insert");
    EXPECT_EQ(FxcSelClass::slotCaption(15, 6), "Ch. 16   AUX 2");
    // Slot 1 has no caption.
    EXPECT_EQ(FxcSelClass::slotCaption(0, 1), "");
}

TEST_F(FxcSelector, CategoryButtonsListTheirEffectsAndLightTheirLed)
{
    auto& s = *selector;
    ChangeCounter counter(s);
    const auto expected = expectedLists(cases);

    // The first category tap sorts the bank on demand and leaves no row selected.
    tap(category("Reverb"));
    EXPECT_TRUE(engine->rl6().fxChainStore().categoriesSorted());
    EXPECT_EQ(s.grid()->items(), expected[T::Reverb]);
    EXPECT_EQ(s.grid()->rowCount(), expected[T::Reverb].size());
    EXPECT_EQ(s.grid()->selectedIndex(), -1);
    EXPECT_TRUE(category("Reverb")->on());
    EXPECT_EQ(lit(), 1);

    tap(category("Chorus"));
    EXPECT_EQ(s.grid()->items(), expected[T::Chorus]);
    EXPECT_FALSE(category("Reverb")->on());
    EXPECT_TRUE(category("Chorus")->on());

    // No documented code feeds Echo or Drums, so both lists stay empty.
    for (const char* empty : {"Echo", "Drums"})
    {
        tap(category(empty));
        EXPECT_EQ(s.grid()->rowCount(), 0) << empty;
    }

    const auto items = s.grid()->items();
    // The "------" button changes neither the grid nor the LED, so Drums stays lit.
    tap(category("------"));
    EXPECT_EQ(s.grid()->items(), items);
    EXPECT_TRUE(category("Drums")->on());

    tap(find(s.categoryButtons(), "ALL"));
    // ALL lists the bank through PopulateBanks in mode 4 instead of through the category lists.
    EXPECT_EQ(s.grid()->items(), engine->rl6().fxChainStore().bank.PopulateBanks(4, 0));
    EXPECT_TRUE(s.grid()->items().contains(8120)); // listed by ALL though never by a category
    EXPECT_EQ(s.bankMode(), 4);
    EXPECT_EQ(lit(), 1);

    EXPECT_EQ(deliver(counter), 0) << "listing a category reports nothing";
    EXPECT_TRUE(s.events().isEmpty());
}

// A chain is put in after the first sort; a new selector on the same store still uses the stored
// lists, so the new chain is not under Reverb.
TEST_F(FxcSelector, SortIsNotRepeatedForALaterBank)
{
    tap(category("Reverb"));
    const auto reverb = selector->grid()->items();
    ASSERT_TRUE(engine->rl6().fxChainStore().bank.ReplaceItem(30, chainOf("New Hall", {{4}})));
    // A new selector on the same store, as after closing and opening it again.
    selector = std::make_unique<FxcSelClass>(*engine, editorState);
    selector->Open(kChannel, kSlot, 16, 64, kWidth, kHeight, 0);
    tap(category("Reverb"));
    EXPECT_EQ(selector->grid()->items(), reverb);
}

// For this selector type the category request falls back to bank mode 2, and the store is never
// sorted.
TEST_F(FxcSelector, SlotlessSelectorTypeListsByTheGridsOwnModes)
{
    auto& s = *selector;
    s.Open(kChannel, selectorTypeOf(PanelId::Program), 16, 64, kWidth, kHeight, 0); // a kind of no FX slot
    s.SortBank(FxcSelClass::kByCategory, 1);
    EXPECT_EQ(s.bankMode(), 2);
    EXPECT_EQ(s.grid()->populateMode(), 2);
    EXPECT_FALSE(engine->rl6().fxChainStore().categoriesSorted());
}

TEST_F(FxcSelector, EnterChoosesTheTypedChain)
{
    auto& s = *selector;
    ChangeCounter counter(s);
    tap(category("Reverb"));
    // Enter on a typed number switches the grid to ALL, then sends a 14 word and a 7 word for the
    // chain with one broadcast.
    type(s.keypadButtons(), "12E");
    EXPECT_EQ(s.bankMode(), 4);
    EXPECT_EQ(s.grid()->items(), engine->rl6().fxChainStore().bank.PopulateBanks(4, 0));
    EXPECT_TRUE(category("Reverb")->on()) << "Enter leaves the LED";
    EXPECT_EQ(deliver(counter), 1);
    EXPECT_EQ(take(s), (std::vector<EventWord>{word(14, 12), word(7, 12)}));

    // An absent chain still broadcasts once, but it sends no word and selects no row.
    type(s.keypadButtons(), "C999E"); // no such chain
    EXPECT_EQ(deliver(counter), 1);
    EXPECT_TRUE(s.events().isEmpty());
    EXPECT_EQ(s.grid()->selectedIndex(), -1);
}

TEST_F(FxcSelector, StepsCloseAndSelectNoneReportExactWords)
{
    auto& s = *selector;
    ChangeCounter counter(s);
    const int before = s.grid()->selectedValue();
    // With no row selected, "-" sends the grid's current value again.
    tap(find(s.keypadButtons(), "-")); // nothing selected: the unchanged value again
    deliver(counter);
    EXPECT_EQ(take(s), (std::vector<EventWord>{word(7, before)}));

    tap(find(s.keypadButtons(), "+")); // first row
    deliver(counter);
    const int first = s.grid()->items()[0];
    EXPECT_EQ(take(s), (std::vector<EventWord>{word(14, first), word(7, first)}));

    // SELECT NONE sends a 7 word with the value 0.
    tap(find(s.commandButtons(), "SELECT NONE"));
    deliver(counter);
    EXPECT_EQ(take(s), (std::vector<EventWord>{word(7, 0)}));

    const int sent = counter.count;
    tap(find(s.commandButtons(), "CLOSE"));
    // CLOSE sends one fixed word and a single broadcast, read without dispatching the grid.
    EXPECT_EQ(take(s), (std::vector<EventWord>{0xD000000000000ull}));
    EXPECT_EQ(counter.deliver(), sent + 1);
}

TEST_F(FxcSelector, RowClickChoosesTheChainForTheSlot)
{
    auto& s = *selector;
    ChangeCounter counter(s);
    // Rows are 34 pixels tall, so y = 34 * 2 + 10 = 78 lands inside the third row, index 2.
    click(*s.grid(), 40, 34 * 2 + 10); // third row
    deliver(counter);
    const int chain = s.grid()->items()[2];
    // A row click sends only the 7 word, where Enter and "+" also send a 14 word first.
    EXPECT_EQ(take(s), (std::vector<EventWord>{word(7, chain)}));
    EXPECT_EQ(eventId(word(7, chain)), kSlot);
    EXPECT_EQ(eventGroup(word(7, chain)), kSlot);
    EXPECT_EQ(eventChannel(word(7, chain)), kChannel);
}

TEST_F(FxcSelector, Screenshot)
{
    tap(category("Reverb"));
    type(selector->keypadButtons(), "12");
    EXPECT_TRUE(Screenshot::save(*selector, "fx-chain-selector.png"));
}

// In the editor: shown and then laid out again at the same size, the selector keeps its
// rectangle; a show after a resize finds the same rectangle a relayout gives.
using FxcSelectorInTheEditor = EditorRig;

// The instrument emulator answers from its own thread, as the MIDI input thread would.
THREADED_SUITE(FxcSelectorInTheEditor);
TEST_F(FxcSelectorInTheEditor, AResizeKeepsTheRectangleOfTheShow)
{
    auto& m = main();
    // The sizes include one smaller and one larger than the 1028 x 730 layout.
    const std::pair<int, int> sizes[] = {{1028, 730}, {452, 150}, {800, 600}, {1233, 1092}, {1100, 761}};
    for (const auto& [w, h] : sizes)
    {
        SCOPED_TRACE(juce::String(w) + "x" + juce::String(h));
        editor->setSize(w, h);
        m.show_FXCSEL(true, FxcSelClass::kAux1Slot, 2, 0);
        ASSERT_NE(m.getPanel<FxcSelClass>(PanelId::FxChain), nullptr);
        const auto shown = m.getPanel<FxcSelClass>(PanelId::FxChain)->getBounds();
        // The shown rectangle keeps 16 pixels on each side, 64 above and 20 below, e.g. height -
        // 84 = 64 + 20.
        EXPECT_EQ(shown, juce::Rectangle<int>(16, 64, m.getWidth() - 32, m.getHeight() - 84));
        const auto close = m.getPanel<FxcSelClass>(PanelId::FxChain)
                               ->commandButtons()[FxcSelClass::kCloseIndex]
                               ->getBounds();
        // A relayout at the same size must leave the panel and its CLOSE button where the show put
        // them.
        m.ResizePanels();
        EXPECT_EQ(m.getPanel<FxcSelClass>(PanelId::FxChain)->getBounds(), shown);
        EXPECT_EQ(m.getPanel<FxcSelClass>(PanelId::FxChain)
                      ->commandButtons()[FxcSelClass::kCloseIndex]
                      ->getBounds(),
                  close);
        // Resized away and back while shown.
        editor->setSize(w + 40, h + 30);
        editor->setSize(w, h);
        EXPECT_EQ(m.getPanel<FxcSelClass>(PanelId::FxChain)->getBounds(), shown);
        m.show_FXCSEL(false, 0, 0, 0);
        // The panel is hidden and its posted messages are handled before the next size is tried.
        ASSERT_TRUE(waitForPostedMessages());
    }
}
