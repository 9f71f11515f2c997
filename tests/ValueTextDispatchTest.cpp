/*
 * Checks that RL6Class::GetParDes turns a display id and a value into text in every id range,
 * against literal texts and against the ParDes formatter functions, then checks the value menus
 * that ParameterMenus builds and VlmCont::popupOf shows. The fixture replaces the model's
 * object-name lookup with a lambda that records each (type, id) it is asked for and answers
 * "type:id", or an empty name for type 138 above 9. StoredObjectNames and
 * ObjectNamesAskOnlyTheStoreNamedByTheId read that record and those names. ValueMenus adds a
 * helper that builds a menu, keeps its shown items and maps a picked text back to a value through
 * valueOf.
 */
#include "support/EngineProbe.h"
#include "support/TempHome.h"
#include "objects/RL6Class.h"
#include "objects/ParDes.h"
#include "widgets/VlmCont.h"
#include <climits>
#include <functional>
#include <vector>

namespace
{
// One expectation: GetParDes(displayId, value) must equal expected exactly, including empty texts
// and trailing spaces.
struct TextCase
{
    int displayId, value;
    const char* expected;
};

// The object model with a stand-in for the stores: type 138 (programs) holds ids 1 to 9, the
// other stores hold every id; names read "<type>:<id>".
class ValueTexts : public HomeTest
{
protected:
    ValueTexts()
    {
        // Installed in the constructor so every test in this fixture, and in ValueMenus, reads
        // names through it; the capture of this ties the record to the fixture instance.
        EngineProbe::setObjectNameLookup(model,
                                         [this](int type, int id) -> juce::String
                                         {
                                             // Every call is recorded in order, so a test can
                                             // count store reads and check their arguments.
                                             lookups.push_back({type, id});
                                             // An empty name for programs 10 and up: for example,
                                             // (138, 17) gives "", so display id 2100 with value
                                             // 17 reads "17 " and 2101 reads "".
                                             if (type == 138 && id > 9) return {};
                                             return juce::String(type) + ":" + juce::String(id);
                                         });
    }

    void checkAll(std::initializer_list<TextCase> cases)
    {
        // EXPECT rather than ASSERT, so one wrong text does not hide the rest; the id and value
        // are streamed to identify the case.
        for (const auto& c : cases)
            EXPECT_EQ(model.GetParDes(c.displayId, c.value), juce::String(c.expected))
                << "display id " << c.displayId << ", value " << c.value;
    }

    // Default-constructed; each test gets a fresh model, and the constructor has already wired its
    // lookup.
    RL6Class model;
    std::vector<std::pair<int, int>> lookups;
};

// Values from both integer limits through zero, used where a text must not depend on how large the
// value is.
const int extremes[] = {INT_MIN, -1000000, -1000, -1, 0, 1, 1000000, INT_MAX};
} // namespace

TEST_F(ValueTexts, EveryDisplayIdRange)
{
    // Examples: 118 reads value minus 96 in dB (1 gives -95 dB, 120 gives 24 dB), and INT_MIN
    // gives -2147483744 dB, so the subtraction must not wrap in 32 bits; likewise 107 prints
    // INT_MIN as "L: 2147483648" and 324 prints INT_MAX plus one as "Channel 2147483648".
    checkAll({
        // 99 and below, negative ids included: decimal
        {INT_MIN, 7, "7"},
        {-3, 9, "9"},
        {0, -5, "-5"},
        {0, INT_MIN, "-2147483648"},
        {50, 3, "3"},
        {99, 127, "127"},
        // table A
        {100, 12, "12"},
        {103, 21, "5.3 Key/s"},
        {104, 20, "22 ct"},
        {105, -1, "NONE"},
        {106, 0, "Fixed"},
        {106, 1, "+MIDI"},
        {106, 2, "1.4 Key/s"},
        {107, -64, "L: 64"},
        {107, 0, "< 0 >"},
        {107, 12, "R: 12"},
        {107, INT_MIN, "L: 2147483648"},
        {108, -12, "-12 dB"},
        {109, 0, "OFF"},
        {109, 1, "Velm 1"},
        {109, 2, "Velm 2"},
        {109, 3, "3 dB"},
        {112, 5, ""},
        {127, 5, ""},
        {118, 0, "OFF"},
        {118, 1, "-95 dB"},
        {118, 96, "0 dB"},
        {118, 120, "24 dB"},
        {118, INT_MIN, "-2147483744 dB"},
        {119, 96, "0 dB"},
        {120, 0, "Pre"},
        {120, 5, "Post"},
        {121, 0, "A"},
        {121, 127, "B"},
        {122, 0, "OFF"},
        {122, -1, "ON"},
        {126, 0, "dB"},
        {126, 1, "%"},
        {126, 2, "-94 dB"},
        {130, -1, "Current"},
        {130, 0, "Auto"},
        {130, 5, "Channel 5"},
        {131, -1, "Switch"},
        {131, 0, "Arp"},
        {131, 1, "CC Sequencer"},
        {131, 2, "Note/Chords"},
        {131, 3, "2"},
        {131, 4, "3"},
        {132, -1, "None"},
        {132, 0, "C -1"},
        {132, 60, "C 4"},
        {132, 61, "C# 4"},
        {132, 127, "G 9"},
        {134, 0, "Off"},
        {134, 1, "On"},
        {135, -1, "Per Note"},
        {135, 0, "Auto"},
        {135, 3, "3"},
        {199, -7, "-7"},
        // table B
        {200, 4, "4"},
        {204, -20, "-20 ct"},
        {206, 0, "OFF"},
        {260, 1, "ON"},
        {207, -3, "-3 ST"},
        {255, 3, "3 ST"},
        {209, 1, "Mod Wheel"},
        {252, 181, "ChIntKey"},
        {245, 6, "6 dB"},
        {256, -50, "-50 ct"},
        {261, 0, "Pre"},
        {261, 1, "Post"},
        {263, 1, ""},
        {299, 8, "8"},
        // table C
        {300, 1, "1"},
        {303, 0, "MASTER"},
        {303, 1, "MULTI"},
        {303, 5, "0.5 mS"},
        {304, 0, "EQ=>Compressor"},
        {304, 1, "Compressor=>EQ"},
        {304, 255, "230 mS"},
        {305, 0, "Master FX Enabled"},
        {305, 1, "Master FX Bypassed"},
        {305, -1, ""},
        {306, 100, "10 mS"},
        {307, 102, "144 mS"},
        {308, 25, "0.050"},
        {309, 57, "440 Hz"},
        {310, 89, "INF"},
        {311, -128, "OFF"},
        {312, 0, "OUT"},
        {312, 1, "IN"},
        {312, 2, "RIGHT"},
        {312, 3, ""},
        {313, 0, "L+R"},
        {313, 1, "LEFT"},
        {313, -1, ""},
        {314, 0, "(L + R) / 2"},
        {314, 2, "RIGHT"},
        {315, 1, "(Y)"},
        {315, 2, "Y"},
        {315, 3, ""},
        {317, 0, "Auto"},
        {317, 2, "B"},
        {317, -1, ""},
        {318, 0, "NO"},
        {318, 1, "YES"},
        {318, 2, "Breath"},
        {318, -1, "NONE"},
        {319, 139, "Multi Incr"},
        {320, 0, "Zone Mutes "},
        {320, 1, "HM5 Control"},
        {320, 2, "Once"},
        {320, 3, ""},
        {321, 0, "None"},
        {321, 1, "Forever"},
        {321, 3, ""},
        {324, 0, "Channel 1"},
        {324, INT_MAX, "Channel 2147483648"},
        {327, 6, "Solo"},
        {328, 3, "MIDI+LOCAL"},
        {329, 2, "Ctl 32"},
        {330, -1, "NONE"},
        {330, -2, "-2"},
        {331, 12, "12 ST"},
        {332, 11, "Inverse"},
        {333, 50, "50%"},
        {366, 1, "1%"},
        {336, 5, "Bump"},
        {337, 64, "Sustain"},
        {338, 1, ""},
        {339, -1, "NONE"},
        {339, 0, "Absolute"},
        {339, 1, "Relative"},
        {339, 2, "Compress"},
        {339, 9, "Rvrs Crossfade"},
        {339, 10, "10"},
        {339, -2, "PER KEY"},
        {340, 0, "One Section"},
        {340, 1, "Three Sections"},
        {340, 6, "Rvrs Linear"},
        {344, 0, "OFF"},
        {344, 3, "Arp 3"},
        {352, -1, "PROG"},
        {352, 2, "2 ST"},
        {353, -1, "PROG"},
        {353, 5, "5 ct"},
        {354, -1, "NONE"},
        {354, 0, "0"},
        {355, 17, "Main Seq."},
        {356, 8, "1/8"},
        {357, 3, "DownBeat Wait"},
        {358, -1, "ALL"},
        {359, 120, "120 bpm"},
        {363, -1, "NONE"},
        {363, 60, "C4"},
        {364, -1, "PRG"},
        {364, -2, "-2"},
        {365, 0, "OFF"},
        {365, 2, "ON"},
        {368, 0, "Internal"},
        {368, 1, "External"},
        {368, 2, ""},
        {370, 0, "AUTO"},
        {370, 4, "4"},
        {371, 0, "This Zone"},
        {371, 1, "All Zones"},
        {371, 2, "PRE"},
        {372, 0, "Start/Stop"},
        {372, 1, "One Shot"},
        {372, 3, ""},
        {373, 0, "Parameter"},
        {373, 1, "Controller"},
        {373, 2, "PRE"},
        {375, 1, "POST"},
        {376, 17, "1 MIDI"},
        {377, -1, "NONE"},
        {377, 0, "Momentary"},
        {377, 1, "Linear"},
        {377, 3, "Expand"},
        {377, 10, "10"},
        {378, -1, "NONE"},
        {378, 1, "Toggled"},
        {378, 2, "2"},
        {378, -2, "PER KEY"},
        {379, 0, "OFF"},
        {379, 1, "ON"},
        {379, 2, "2"},
        {380, -3, "BPM"},
        {380, -2, "SEQUENCE"},
        {380, -1, "MULTI"},
        {380, 0, "EXTERNAL"},
        {380, 1, "BPM"},
        {381, 0, "OFF"},
        {382, -1, "OFF"},
        {382, 0, "MIDI CC"},
        {382, 1, "Notes/Chord"},
        {382, -2, "PER KEY"},
        {383, 0, "Both"},
        {383, 1, "Only SW"},
        {383, 2, "2"},
        {384, -1, "PER KEY"},
        {384, 0, "AUTO"},
        {384, 1, "1"},
        {385, 0, "Traditional"},
        {385, 1, "Fixed"},
        {386, 15, "Arp Zone 15"},
        {399, -1, "-1"},
        // 400 to 499
        {400, 0, "NONE"},
        {400, 1, "PROGRAM"},
        {400, 2, "MULTI"},
        {400, 7, "7"},
        {401, 1, "1"},
        {499, -3, "-3"},
        // arpeggiator labels
        {500, 0, "OFF"},
        {518, 60, "C4"},
        {560, 7, "7"},
        // table D
        {600, 1, ""},
        {743, 1, ""},
        {744, 0, "Bank 1"},
        {744, 31, "Bank 32"},
        {777, 60, "C4"},
        {778, 0, "OFF"},
        {778, 1, "ON"},
        {779, -1, "OFF"},
        {779, 0, "0"},
        {780, 2, "2 ST"},
        {781, -7, "-7 ct"},
        {782, 100, "100%"},
        {783, -1, "NONE"},
        {783, 127, "127"},
        {784, -3, "-3 dB"},
        {785, 1, ""},
        {1500, 3, ""},
        {2000, 3, ""},
    });
}

TEST_F(ValueTexts, FormatterIdsReadLikeTheirFormatter)
{
    // A plain function pointer, so each formatter is compared as a function of the value alone.
    struct Wiring
    {
        int displayId;
        juce::String (*fn)(int);
    };
    const Wiring wiring[] = {
        {103, &ParDes::PEPPORTO},      {104, &ParDes::PEP1VelTrk},     {105, &ParDes::SEP_ModDest},
        {204, &ParDes::PEP1VelTrk},    {254, &ParDes::PEP1VelTrk},     {259, &ParDes::PEP1VelTrk},
        {209, &ParDes::SEP_ModDest},   {210, &ParDes::SEP_ModDest},    {211, &ParDes::SEP_ModDest},
        {212, &ParDes::SEP_ModDest},   {213, &ParDes::SEP_ModDest},    {214, &ParDes::SEP_ModDest},
        {243, &ParDes::SEP_ModDest},   {249, &ParDes::SEP_ModDest},    {252, &ParDes::SEP_ModDest},
        {306, &ParDes::SCE_228ms},     {307, &ParDes::SCE_3000ms},     {308, &ParDes::SCE_EQWidth},
        {309, &ParDes::SCE_25088_Frq}, {310, &ParDes::SCE_EQRatio},    {311, &ParDes::FXF_Gain},
        {319, &ParDes::SEP_ModDest},   {337, &ParDes::SEP_ModDest},    {327, &ParDes::SEP_Status},
        {328, &ParDes::MSF_Destin},    {329, &ParDes::SEP_BankMode},   {332, &ParDes::SEP_NoteMap},
        {336, &ParDes::SEP_VelCurve},  {355, &ParDes::SEP_RSyncZone},  {357, &ParDes::SEP_RSyncType},
        {358, &ParDes::SEP_RSrcTrack}, {375, &ParDes::SEP_FXChnRT},    {376, &ParDes::SEP_InpCh},
        {381, &ParDes::PEPModControl}, {386, &ParDes::SEP_PadControl}, {777, &ParDes::KeyListCol},
    };
    for (const auto& w : wiring)
    {
        // ASSERT ends the test at the first mismatch, so a wrong wiring reports one line instead
        // of hundreds.
        for (int v = -300; v <= 300; ++v)
            ASSERT_EQ(model.GetParDes(w.displayId, v), w.fn(v))
                << "display id " << w.displayId << ", value " << v;
        // Both integer limits too, so a formatter that overflows and GetParDes must still agree.
        for (int v : extremes)
            ASSERT_EQ(model.GetParDes(w.displayId, v), w.fn(v))
                << "display id " << w.displayId << ", value " << v;
    }
    // Ids that name their first values and hand the rest to a formatter.
    for (int v = 2; v <= 300; ++v)
    {
        // Values 0 and 1 have their own texts for these ids (106 gives "Fixed" and "+MIDI", 303
        // gives "MASTER" and "MULTI"), so the comparison starts at 2.
        EXPECT_EQ(model.GetParDes(106, v), ParDes::PEPPORTO(v)) << v;
        EXPECT_EQ(model.GetParDes(303, v), ParDes::SCE_228ms(v)) << v;
        EXPECT_EQ(model.GetParDes(318, v), ParDes::SEP_ModDest(v)) << v;
        EXPECT_EQ(model.GetParDes(371, v), ParDes::SEP_FXChnRT(v)) << v;
    }
    // Arpeggiator ids pass the id as well as the value to Let_Arp_Label, so every id from 500 to
    // 599 is compared, not just one per formatter.
    for (int id = 500; id <= 599; ++id)
        for (int v : {-2, -1, 0, 1, 5, 19, 20, 60, 100, INT_MIN, INT_MAX})
            ASSERT_EQ(model.GetParDes(id, v), ParDes::Let_Arp_Label(id, v)) << id << " " << v;
}

TEST_F(ValueTexts, PlainAndSilentIds)
{
    // Ids the instrument shows as a plain number, and ids that show nothing.
    const std::vector<int> decimalIds = {
        100, 101, 102, 110, 111, 113, 114, 115, 116, 128, 129, 133, 136, 199, 200, 201, 215, 220, 241,
        262, 264, 280, 299, 300, 301, 302, 316, 322, 323, 325, 326, 334, 335, 345, 346, 347, 348, 349,
        350, 351, 360, 361, 362, 374, 387, 390, 399, 401, 450, 499, 503, 510, 514, 517, 520, 599};
    // Not const: the contiguous runs below are appended rather than written out.
    std::vector<int> emptyIds = {112, 117, 123, 124, 125, 127, 202, 203, 205, 208, 242, 244, 250, 251,
                                 253, 257, 258, 263, 338, 341, 342, 343, 367, 369, 600, 776, 785, 2000};
    for (int id = 216; id <= 219; ++id)
        emptyIds.push_back(id);
    for (int id = 221; id <= 240; ++id)
        emptyIds.push_back(id);
    for (int id = 246; id <= 248; ++id)
        emptyIds.push_back(id);

    // Plain ids must print exactly juce::String(v), so INT_MIN reads "-2147483648".
    for (int id : decimalIds)
        for (int v : extremes)
            EXPECT_EQ(model.GetParDes(id, v), juce::String(v)) << "display id " << id << ", value " << v;
    // Silent ids give an empty text for every value in extremes, not just for values in range.
    for (int id : emptyIds)
        for (int v : extremes)
            EXPECT_EQ(model.GetParDes(id, v), juce::String()) << "display id " << id << ", value " << v;
}

TEST_F(ValueTexts, AnyIdAndValueGivesText)
{
    // A short printable text, the same each time it is asked for.
    int faults = 0;
    // A fault is a text over 40 characters, one holding a character below space, or a second call
    // that reads differently.
    const auto check = [&](int id, int v)
    {
        const auto text = model.GetParDes(id, v);
        bool printable = text.length() <= 40;
        for (auto c : text)
            printable = printable && c >= ' ';
        // The repeated call catches texts that depend on state left behind by an earlier call.
        if (!printable || model.GetParDes(id, v) != text)
        {
            // Every fault is counted, but only the first five are printed, so a broad failure
            // stays readable; the final EXPECT still fails on any count.
            if (++faults <= 5)
                ADD_FAILURE() << "display id " << id << ", value " << v << ": \"" << text << "\"";
        }
    };
    // Sweeps past both ends of every table seen above, then the extreme ids, so out-of-table ids
    // must still return a short printable text.
    for (int id = -5; id <= 3100; ++id)
        for (int v : extremes)
            check(id, v);
    for (int id : {INT_MIN, INT_MAX})
        for (int v : extremes)
            check(id, v);
    EXPECT_EQ(faults, 0);
}

TEST_F(ValueTexts, StoredObjectNames)
{
    // Each hundred names one store type: 21xx reads 138, 22xx reads 156, 23xx reads 112, 24xx
    // reads 163, 25xx reads 164, 26xx reads 103, 27xx reads 133, 28xx reads 155 and 29xx reads
    // 168. Ending 00 gives "<n> <name>", 01 the name alone and 05 "<n> " only; 0 reads "NONE",
    // except that 2103 and 2104 read "Current Program".
    checkAll({
        {2100, 0, "NONE"},
        {2100, -3, "NONE"},
        {2103, 0, "Current Program"},
        {2104, -3, "Current Program"},
        {2101, 0, "NONE"},
        {2900, INT_MIN, "NONE"},
        {2050, 0, "NONE"},
        {2100, 5, "5 138:5"},
        {2100, 17, "17 "}, // no such program: the number alone
        {2101, 5, "138:5"},
        {2101, 17, ""},
        {2102, 5, "5 138:5"},
        {2103, 5, "5 138:5"},
        {2104, 5, "5 138:5"},
        {2105, 5, "5 "},
        {2200, 3, "3 156:3"},
        {2201, 3, "156:3"},
        {2202, 3, "3 "},
        {2300, 2, "2 112:2"},
        {2301, 2, "112:2"},
        {2400, 2, "2 163:2"},
        {2401, 2, "163:2"},
        {2500, 2, "2 164:2"},
        {2501, 2, "164:2"},
        {2600, 2, "2 103:2"},
        {2601, 2, "103:2"},
        {2700, 2, "2 133:2"},
        {2701, 2, "133:2"},
        {2800, 4, "4 155:4"},
        {2801, 4, "155:4"},
        {2900, 1, "Edited Arp"},
        {2900, 2, "2 168:2"},
        {2901, 1, "168:1"},
        {2050, 3, "3 "}, // names no store: the prefix alone
        {2001, 3, "3 "},
        {3000, 3, "3 "},
        {INT_MAX, INT_MAX, "2147483647 "},
    });
    // Get_ObjName, called directly, gives the same "<n> <name>" form; 8192 is also the top of the
    // FX chain row in FxChainRowListsEveryChain.
    EXPECT_EQ(model.Get_ObjName(2200, 8192), "8192 156:8192");
}

TEST_F(ValueTexts, ObjectNamesAskOnlyTheStoreNamedByTheId)
{
    // Cleared so the record holds only the calls below.
    lookups.clear();
    (void)model.GetParDes(2100, 0); // none: no store read
    (void)model.GetParDes(2050, 3); // no store
    (void)model.GetParDes(2900, 1); // the edited arpeggiator
    // "NONE", an id with no store and the edited arpeggiator must all be answered without any
    // lookup.
    EXPECT_TRUE(lookups.empty());
    (void)model.GetParDes(2801, 12);
    // Exactly one read, of store 155 with id 12, for the id that names a single object.
    ASSERT_EQ(lookups.size(), 1u);
    EXPECT_EQ(lookups[0], std::make_pair(155, 12));
}

TEST_F(ValueTexts, UnconnectedStoresReadAsEmptyNames)
{
    // No lookup installed: names read empty, so the number prefix stays, the bare name is empty,
    // and "Current Program" needs no store at all.
    RL6Class bare;
    EXPECT_EQ(bare.GetParDes(2100, 5), "5 ");
    EXPECT_EQ(bare.GetParDes(2101, 5), "");
    EXPECT_EQ(bare.GetParDes(2104, 0), "Current Program");
}

// ----------------------------------------------------------------------------------------------
// Value menus, through the menu seam.

namespace
{
struct MenuItem
{
    int id;
    juce::String text;
    bool enabled;
};

// MenuItemIterator walks the top-level items in display order; submenus are not entered, because
// the iterator is not asked to search recursively.
std::vector<MenuItem> itemsOf(const juce::PopupMenu& menu)
{
    std::vector<MenuItem> items;
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
        items.push_back({it.getItem().itemID, it.getItem().text, it.getItem().isEnabled});
    return items;
}
} // namespace

class ValueMenus : public ValueTexts
{
protected:
    // Takes the menu as a control shows it and picks the item with this text; a null text
    // dismisses it.
    std::optional<int> choose(int displayId, int minValue, int maxValue, const char* pick)
    {
        // Built with the same arguments a control passes, and converted the way a control shows
        // it, so the items tested are the ones a user sees.
        const auto menu = model.ParameterMenus(displayId, minValue, maxValue);
        shown = itemsOf(VlmCont::popupOf(menu));
        // Dismissal is modelled as item id 0, which valueOf turns into no value;
        // UnknownItemIdsMeanNothingChosen checks this.
        if (pick == nullptr) return menu.valueOf(0);
        // The first item with the text wins, so when a text appears twice the pick returns the
        // earlier value.
        for (const auto& item : shown)
            if (item.text == pick) return menu.valueOf(item.id);
        // A missing text records a failure and then reads as dismissed, so the case's value check
        // fails as well.
        ADD_FAILURE() << "no item " << pick;
        return menu.valueOf(0);
    }

    std::vector<juce::String> shownTexts() const
    {
        std::vector<juce::String> texts;
        for (const auto& item : shown)
            texts.push_back(item.text);
        return texts;
    }

    // The items of the last menu that choose built; shownTexts and the enabled check read them.
    std::vector<MenuItem> shown;
};

TEST_F(ValueMenus, ChoicesComeBackAsValues)
{
    struct MenuCase
    {
        int displayId, minValue, maxValue;
        const char* pick;
        std::optional<int> expected;
        std::vector<juce::String> texts;
    };
    // Worked example for 380 over [-3, 3]: -3 "BPM", -2 "SEQUENCE", -1 "MULTI", 0 "EXTERNAL", and
    // 1 to 3 all "BPM", which merge into one item. Picking "BPM" returns -3 because the first
    // match wins. Only adjacent equal texts merge: 327 lists "" three times, while 1500 over [0,
    // 5] gives a single "" item for value 0.
    const MenuCase cases[] = {
        {121, 0, 127, "B", 1, {"A", "B"}},
        {121, 0, 127, "A", 0, {"A", "B"}},
        {400, 1, 2, "MULTI", 2, {"PROGRAM", "MULTI"}},
        {778, 0, 1, "OFF", 0, {"OFF", "ON"}},
        // negative values are ordinary choices
        {107, -2, 2, "L: 2", -2, {"L: 2", "L: 1", "< 0 >", "R: 1", "R: 2"}},
        {108, -96, -95, "-96 dB", -96, {"-96 dB", "-95 dB"}},
        {330, -1, 1, "NONE", -1, {"NONE", "0", "1"}},
        {0, -1001, -999, "-1000", -1000, {"-1001", "-1000", "-999"}},
        // a run of equal texts is listed once, under its first value
        {513 /* arpeggiator accents */, -1, 2, "NONE", -1, {"NONE", "Long-Short", "Long-2Short"}},
        {380, -3, 3, "BPM", -3, {"BPM", "SEQUENCE", "MULTI", "EXTERNAL", "BPM"}},
        {327, 0, 7, "Solo", 6, {"", "Muted", "Active", "", "Solo + Muted", "Solo", ""}},
        {1500, 0, 5, "", 0, {""}},
        {2200, 0, 2, "2 156:2", 2, {"NONE", "1 156:1", "2 156:2"}},
        // the far ends of the integers
        {0, INT_MAX - 1, INT_MAX, "2147483647", INT_MAX, {"2147483646", "2147483647"}},
        {0, INT_MIN, INT_MIN + 1, "-2147483648", INT_MIN, {"-2147483648", "-2147483647"}},
        // dismissed, and an empty range
        {121, 0, 127, nullptr, std::nullopt, {"A", "B"}},
        {121, 5, 4, nullptr, std::nullopt, {}},
    };
    // Values at INT_MAX and INT_MIN must not wrap while the range is walked, and the reversed
    // range [5, 4] must give no items.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << "display id " << c.displayId << " [" << c.minValue << ", " << c.maxValue << "]");
        EXPECT_EQ(choose(c.displayId, c.minValue, c.maxValue, c.pick), c.expected);
        EXPECT_EQ(shownTexts(), c.texts);
        // No item is greyed out in any menu.
        for (const auto& item : shown)
            EXPECT_TRUE(item.enabled);
    }
}

TEST_F(ValueMenus, UnknownItemIdsMeanNothingChosen)
{
    for (int answer : {-1, 0, 3, 1000, INT_MIN, INT_MAX})
    {
        // Ids outside the menu's own items, including 0, negatives and both limits, read as
        // nothing chosen; a caller must treat nullopt as no change.
        EXPECT_EQ(model.ParameterMenus(121, 0, 1).valueOf(answer), std::nullopt) << answer;
    }
}

// With names cycling "Chain 0", "Chain 1", "Chain 2" and each text prefixed by its number, no two
// adjacent texts match. The 8193 values 0 to 8192 therefore give 8193 items, with value 0 reading
// "NONE". The lookup is replaced only in this test's model.
TEST_F(ValueMenus, FxChainRowListsEveryChain)
{
    // The widest row of the automation table: FX chains 0 to 8192, one item per distinct text.
    EngineProbe::setObjectNameLookup(model, [](int, int id)
                                     { return juce::String("Chain ") + juce::String(id % 3); });
    EXPECT_EQ(choose(2200, 0, 8192, "8192 Chain 2"), 8192);
    ASSERT_EQ(shown.size(), 8193u);
    EXPECT_EQ(shown.front().text, "NONE");
}
