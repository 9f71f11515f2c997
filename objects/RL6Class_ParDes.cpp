/*
 * Turns a display id and a value into the text a control shows, and builds value menus from those
 * texts. GetParDes picks a band of display ids by testing its bounds in rising order. In bands 100
 * to 399 and 600 to 2000, a sorted table of id runs names the formatter, and each band has its own
 * fallback for unlisted ids. Ids above 2000 go to Get_ObjName, which maps each hundred from 2100
 * to a store type and asks objectNameLookup for the name. ParameterMenus calls GetParDes for every
 * value of a range and keeps one item per run of equal texts.
 */
#include "objects/RL6Class.h"
#include "objects/ParDes.h"
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

namespace
{
using juce::String;

// Takes a 64-bit value so callers can offset or negate an int first without leaving the int range,
// as v - 96 and -v below do.
String decimal(std::int64_t v)
{
    return String(v);
}
String onOff(int v)
{
    return v == 0 ? "OFF" : "ON";
}

// Level on the scale where 96 reads 0 dB, 0 switches off.
String dbFrom96(int v)
{
    // Example: 96 reads "0 dB", 90 reads "-6 dB" and 0 reads "OFF".
    return v == 0 ? String("OFF") : decimal((std::int64_t)v - 96) + " dB";
}

String modeFallback(int v)
{
    // Negative values read PER KEY, zero reads AUTO and positive values read their number; several
    // lists use it for values past their named ones.
    return v < 0 ? String("PER KEY") : v == 0 ? String("AUTO") : decimal(v);
}

// Values 2 to 9 of the three curve lists; nullptr elsewhere.
const char* curveTail(int v)
{
    static const char* const tail[] = {"Compress",    "Expand",      "Crossfade",     "Bump",
                                       "Rvrs Linear", "Rvrs Expand", "Rvrs Compress", "Rvrs Crossfade"};
    // Example: 2 gives Compress and 9 gives Rvrs Crossfade; 1 or 10 gives nullptr, so the caller
    // falls back.
    return v >= 2 && v <= 9 ? tail[v - 2] : nullptr;
}

// -1 "NONE", 0 and 1 their own texts, 2 to 9 the curve tail, else the mode fallback.
String curveList(int v, const char* zero, const char* one)
{
    if (v == -1) return "NONE";
    if (v == 0) return zero;
    if (v == 1) return one;
    if (auto* t = curveTail(v)) return t;
    // Example: curveList(10, ...) gives "10" and curveList(-2, ...) gives PER KEY, since -1 is
    // caught first.
    return modeFallback(v);
}

// Note name with a blank before the octave ("C 4"); negative values read "None".
String spacedNoteName(int v)
{
    static const char* const names[12] = {"C ",  "C# ", "D ",  "D# ", "E ",  "F ",
                                          "F# ", "G ",  "G# ", "A ",  "A# ", "B "};
    // Negative values return before the array index, so v % 12 always lies in 0 to 11.
    if (v < 0) return "None";
    // Example: 60 gives "C 4", 61 gives "C# 4" and 0 gives "C -1"; the octave is v / 12 - 1.
    return String(names[v % 12]) + decimal(v / 12 - 1);
}

String number(int v)
{
    return decimal(v);
}
String nothing(int)
{
    return {};
}
String decibels(int v)
{
    return decimal(v) + " dB";
}
String semitones(int v)
{
    return decimal(v) + " ST";
}
String cents(int v)
{
    return decimal(v) + " ct";
}
String percent(int v)
{
    return decimal(v) + "%";
}
String preOrPost(int v)
{
    return v == 0 ? String("Pre") : String("Post");
}
// 0, 1 and 2 name themselves; other values show nothing.
template <const char* const (&names)[3]> String threeNames(int v)
{
    // The array is a template argument by reference, so each list gets its own function that the
    // tables can hold as a plain Format pointer.
    return v >= 0 && v <= 2 ? String(names[v]) : String();
}
constexpr const char* kOutInRight[] = {"OUT", "IN", "RIGHT"};
constexpr const char* kBothLeftRight[] = {"L+R", "LEFT", "RIGHT"};
constexpr const char* kMeanLeftRight[] = {"(L + R) / 2", "LEFT", "RIGHT"};
constexpr const char* kNoMaybeYes[] = {"N", "(Y)", "Y"};
constexpr const char* kAutoAB[] = {"Auto", "A", "B"};
constexpr const char* kZoneMutesHM5Once[] = {"Zone Mutes ", "HM5 Control", "Once"};
constexpr const char* kNoneForeverOnce[] = {"None", "Forever", "Once"};

using Format = String (*)(int v);

// Display ids first to last that show their values one way. A table lists runs in order.
struct IdRun
{
    int first, last;
    Format format;
};

template <size_t N> constexpr bool inOrder(const IdRun (&runs)[N])
{
    // A run must not end before it starts, and each run must start after the previous one ends;
    // formatBy's binary search depends on this order.
    for (size_t i = 0; i < N; ++i)
        if (runs[i].first > runs[i].last || (i > 0 && runs[i - 1].last >= runs[i].first)) return false;
    return true;
}

// The text of v for `id` by the table, or by `otherwise` for an id it does not list.
template <size_t N> String formatBy(const IdRun (&runs)[N], int id, int v, Format otherwise)
{
    // Finds the first run whose last id is at or above id; the id lies in that run only if the run
    // also starts at or below it.
    const auto* at = std::lower_bound(std::begin(runs), std::end(runs), id,
                                      [](const IdRun& r, int wanted) { return r.last < wanted; });
    // Example: in kHundredOne, id 110 finds {112, 112}, which starts above 110, so otherwise
    // formats it; id 124 finds {123, 125} and shows nothing.
    return (at != std::end(runs) && at->first <= id ? at->format : otherwise)(v);
}

// Display ids 100 to 199; unlisted ids show the number.
constexpr IdRun kHundredOne[] = {
    {103, 103, ParDes::PEPPORTO},
    {104, 104, ParDes::PEP1VelTrk},
    {105, 105, ParDes::SEP_ModDest},
    {106, 106,
     [](int v) { return v == 0   ? String("Fixed")
                        : v == 1 ? String("+MIDI")
                                 : ParDes::PEPPORTO(v); }},
    {107, 107,
     [](int v)
     {
         if (v == 0) return String("< 0 >");
         // The 64-bit negation stays in range even for the lowest int; -5 reads "L: 5" and 3 reads
         // "R: 3".
         return v < 0 ? "L: " + decimal(-(std::int64_t)v) : "R: " + decimal(v);
     }},
    {108, 108, decibels},
    {109, 109,
     [](int v)
     {
         if (v == 0) return String("OFF");
         if (v == 1) return String("Velm 1");
         if (v == 2) return String("Velm 2");
         return decibels(v);
     }},
    {112, 112, nothing},
    {117, 117, nothing},
    {118, 119, dbFrom96},
    {120, 120, preOrPost},
    {121, 121, [](int v) { return v == 0 ? String("A") : String("B"); }},
    {122, 122, onOff},
    {123, 125, nothing},
    {126, 126,
     [](int v)
     {
         if (v == 0) return String("dB");
         if (v == 1) return String("%");
         // Values from 2 up read relative to 96: 100 gives "4 dB" and 90 gives "-6 dB".
         return decimal((std::int64_t)v - 96) + " dB";
     }},
    {127, 127, nothing},
    {130, 130,
     [](int v)
     {
         if (v < 0) return String("Current");
         return v == 0 ? String("Auto") : "Channel " + decimal(v);
     }},
    {131, 131,
     [](int v)
     {
         if (v < 0) return String("Switch");
         if (v == 0) return String("Arp");
         if (v == 1) return String("CC Sequencer");
         if (v == 2) return String("Note/Chords");
         // Values past 2 are shifted down by one: 3 reads "2" and 10 reads "9".
         return decimal((std::int64_t)v - 1);
     }},
    {132, 132, spacedNoteName},
    {134, 134, [](int v) { return v == 0 ? String("Off") : String("On"); }},
    {135, 135, [](int v) { return v < 0    ? String("Per Note")
                                  : v == 0 ? String("Auto")
                                           : decimal(v); }},
};
// Checked at compile time, so an entry out of order stops the build instead of sending its ids to
// the fallback.
static_assert(inOrder(kHundredOne));

// Display ids 200 to 299; unlisted ids show nothing.
constexpr IdRun kHundredTwo[] = {
    {200, 201, number},
    {204, 204, ParDes::PEP1VelTrk},
    {206, 206, onOff},
    {207, 207, semitones},
    {209, 214, ParDes::SEP_ModDest},
    {215, 215, number},
    {220, 220, number},
    {241, 241, number},
    {243, 243, ParDes::SEP_ModDest},
    {245, 245, decibels},
    {249, 249, ParDes::SEP_ModDest},
    {252, 252, ParDes::SEP_ModDest},
    {254, 254, ParDes::PEP1VelTrk},
    {255, 255, semitones},
    {256, 256, cents},
    {259, 259, ParDes::PEP1VelTrk},
    {260, 260, onOff},
    {261, 261, preOrPost},
    {262, 262, number},
    {264, 299, number},
};
// The last run, 264 to 299, gives the rest of the band its number, while gaps below 264, such as
// 202, show nothing.
static_assert(inOrder(kHundredTwo));

// Display ids 300 to 399; unlisted ids show the number.
constexpr IdRun kHundredThree[] = {
    {303, 303,
     [](int v) { return v == 0   ? String("MASTER")
                        : v == 1 ? String("MULTI")
                                 : ParDes::SCE_228ms(v); }},
    {304, 304,
     [](int v) {
         return v == 0 ? String("EQ=>Compressor") : v == 1 ? String("Compressor=>EQ") : ParDes::SCE_228ms(v);
     }},
    {305, 305,
     [](int v)
     {
         return v == 0   ? String("Master FX Enabled")
                : v == 1 ? String("Master FX Bypassed")
                         : ParDes::SCE_228ms(v);
     }},
    {306, 306, ParDes::SCE_228ms},
    {307, 307, ParDes::SCE_3000ms},
    {308, 308, ParDes::SCE_EQWidth},
    {309, 309, ParDes::SCE_25088_Frq},
    {310, 310, ParDes::SCE_EQRatio},
    {311, 311, ParDes::FXF_Gain},
    {312, 312, threeNames<kOutInRight>},
    {313, 313, threeNames<kBothLeftRight>},
    {314, 314, threeNames<kMeanLeftRight>},
    {315, 315, threeNames<kNoMaybeYes>},
    {317, 317, threeNames<kAutoAB>},
    {318, 318, [](int v) { return v == 0   ? String("NO")
                                  : v == 1 ? String("YES")
                                           : ParDes::SEP_ModDest(v); }},
    {319, 319, ParDes::SEP_ModDest},
    {320, 320, threeNames<kZoneMutesHM5Once>},
    {321, 321, threeNames<kNoneForeverOnce>},
    {324, 324, [](int v) { return "Channel " + decimal((std::int64_t)v + 1); }},
    {327, 327, ParDes::SEP_Status},
    {328, 328, ParDes::MSF_Destin},
    {329, 329, ParDes::SEP_BankMode},
    {330, 330, [](int v) { return v == -1 ? String("NONE") : decimal(v); }},
    {331, 331, semitones},
    {332, 332, ParDes::SEP_NoteMap},
    {333, 333, percent},
    {336, 336, ParDes::SEP_VelCurve},
    {337, 337, ParDes::SEP_ModDest},
    {338, 338, nothing},
    {339, 339, [](int v) { return curveList(v, "Absolute", "Relative"); }},
    {340, 340, [](int v) { return curveList(v, "One Section", "Three Sections"); }},
    {341, 343, nothing},
    {344, 344, [](int v) { return v == 0 ? String("OFF") : "Arp " + decimal(v); }},
    {352, 352, [](int v) { return v < 0 ? String("PROG") : semitones(v); }},
    {353, 353, [](int v) { return v < 0 ? String("PROG") : cents(v); }},
    {354, 354, [](int v) { return v < 0 ? String("NONE") : decimal(v); }},
    {355, 355, ParDes::SEP_RSyncZone},
    {356, 356, [](int v) { return "1/" + decimal(v); }},
    {357, 357, ParDes::SEP_RSyncType},
    {358, 358, ParDes::SEP_RSrcTrack},
    {359, 359, [](int v) { return decimal(v) + " bpm"; }},
    {363, 363, [](int v) { return v < 0 ? String("NONE") : ParDes::KeyListCol(v); }},
    {364, 364, [](int v) { return v == -1 ? String("PRG") : decimal(v); }},
    {365, 365, onOff},
    {366, 366, percent},
    {367, 367, nothing},
    {368, 368, [](int v) { return v == 0   ? String("Internal")
                                  : v == 1 ? String("External")
                                           : String(); }},
    {369, 369, nothing},
    {370, 370, [](int v) { return v == 0 ? String("AUTO") : decimal(v); }},
    {371, 371,
     [](int v) {
         return v == 0 ? String("This Zone") : v == 1 ? String("All Zones") : ParDes::SEP_FXChnRT(v);
     }},
    {372, 372,
     [](int v) {
         return v == 0 ? String("Start/Stop") : v == 1 ? String("One Shot") : ParDes::SEP_FXChnRT(v);
     }},
    {373, 373,
     [](int v) {
         return v == 0 ? String("Parameter") : v == 1 ? String("Controller") : ParDes::SEP_FXChnRT(v);
     }},
    {375, 375, ParDes::SEP_FXChnRT},
    {376, 376, ParDes::SEP_InpCh},
    {377, 377, [](int v) { return curveList(v, "Momentary", "Linear"); }},
    {378, 378,
     [](int v)
     {
         return v == -1  ? String("NONE")
                : v == 0 ? String("Momentary")
                : v == 1 ? String("Toggled")
                         : modeFallback(v);
     }},
    {379, 379,
     [](int v) {
         // -1 reads NONE, 0 reads OFF and 1 reads ON; other negatives read PER KEY and larger
         // values read their number.
         return v == -1 ? String("NONE") : v == 0 ? String("OFF") : v == 1 ? String("ON") : modeFallback(v);
     }},
    {380, 380,
     [](int v)
     {
         // Any value other than -2, -1 and 0, negative or positive, reads BPM.
         return v == -2   ? String("SEQUENCE")
                : v == -1 ? String("MULTI")
                : v == 0  ? String("EXTERNAL")
                          : String("BPM");
     }},
    {381, 381, ParDes::PEPModControl},
    {382, 382,
     [](int v)
     {
         return v == -1  ? String("OFF")
                : v == 0 ? String("MIDI CC")
                : v == 1 ? String("Notes/Chord")
                         : modeFallback(v);
     }},
    {383, 383, [](int v) { return v == 0   ? String("Both")
                                  : v == 1 ? String("Only SW")
                                           : modeFallback(v); }},
    {384, 384, modeFallback},
    {385, 385, [](int v) { return v == 0 ? String("Traditional") : String("Fixed"); }},
    {386, 386, ParDes::SEP_PadControl},
};
static_assert(inOrder(kHundredThree));

// Display ids 600 to 2000; unlisted ids show nothing.
constexpr IdRun kUnitIds[] = {
    {744, 744, [](int v) { return "Bank " + decimal((std::int64_t)v + 1); }},
    {777, 777, ParDes::KeyListCol},
    {778, 778, onOff},
    {779, 779, [](int v) { return v < 0 ? String("OFF") : decimal(v); }},
    {780, 780, semitones},
    {781, 781, cents},
    {782, 782, percent},
    {783, 783, [](int v) { return v < 0 ? String("NONE") : decimal(v); }},
    {784, 784, decibels},
};
static_assert(inOrder(kUnitIds));

// The instrument's type codes of the stores that object-name display ids 2100 to 2999
// select, by hundred from 21.
constexpr int kFirstStoreHundred = 21;
constexpr int kStoreOfHundred[] = {
    138, // programs
    156, // FX chains
    112, // songs
    163, // shift patterns
    164, // velocity patterns
    103, // intonation tables
    133, // keymaps
    155, // setups
    168, // arpeggiators
};

// The store type that an object-name display id selects; 0 for none.
int storeTypeOfDisplayId(int displayId)
{
    const int at = displayId / 100 - kFirstStoreHundred;
    // Integer division picks the hundred: 2100 to 2199 give index 0 (138), 2850 gives index 7
    // (155) and 2999 gives index 8 (168); 2099 gives -1 and 3000 gives 9, and both of those return
    // 0.
    return at >= 0 && at < (int)std::size(kStoreOfHundred) ? kStoreOfHundred[at] : 0;
}
} // namespace

juce::String RL6Class::GetParDes(int displayId, int value) const
{
    // The bands are tested in rising order, so each bound also excludes every band before it;
    // negative ids land in this first band.
    if (displayId <= 99) return decimal(value);
    if (displayId <= 199) return formatBy(kHundredOne, displayId, value, number);
    if (displayId <= 299) return formatBy(kHundredTwo, displayId, value, nothing);
    if (displayId <= 399) return formatBy(kHundredThree, displayId, value, number);
    // Only id 400 has its own texts; ids 401 to 499 show the number.
    if (displayId == 400)
        return value == 0   ? String("NONE")
               : value == 1 ? String("PROGRAM")
               : value == 2 ? String("MULTI")
                            : decimal(value);
    if (displayId <= 499) return decimal(value);
    // Ids 500 to 599 all go to ParDes::Let_Arp_Label along with their id.
    if (displayId <= 599) return ParDes::Let_Arp_Label(displayId, value);
    if (displayId <= 2000) return formatBy(kUnitIds, displayId, value, nothing);
    // Every id above 2000 goes here, including ids past 2999, which Get_ObjName answers with the
    // number alone.
    return Get_ObjName(displayId, value);
}

juce::String RL6Class::Get_ObjName(int displayId, int value) const
{
    // Zero and negative values name no object: ids 2103 and 2104 read Current Program, and every
    // other id reads NONE.
    if (value <= 0) return (displayId == 2103 || displayId == 2104) ? "Current Program" : "NONE";

    // The number and a blank, shared by every result below that shows the number.
    const String prefix = decimal(value) + " ";
    const int type = storeTypeOfDisplayId(displayId);
    // The last two digits choose the form: 00 gives number and name, 01 the name alone, and 02 to
    // 04 number and name for type kObjProgram only.
    const int kind = displayId % 100;
    const bool namesStore = type != 0 && displayId >= 2100 && displayId <= 2999;

    // Id 2900 with value 1 reads Edited Arp without a lookup.
    if (namesStore && displayId == 2900 && value == 1) return "Edited Arp";

    const bool withNumber = namesStore && (kind == 0 || (type == kObjProgram && kind >= 2 && kind <= 4));
    const bool nameAlone = namesStore && kind == 1;
    // Example: id 3005 has no store type, so value 5 gives "5 ", the number alone.
    if (!withNumber && !nameAlone) return prefix;

    // With no lookup set, the name is empty, so a number form reads "5 " and a name form reads
    // empty.
    const String name = objectNameLookup ? objectNameLookup(type, value) : String();
    return withNumber ? prefix + name : name;
}

ValueMenu RL6Class::ParameterMenus(int displayId, int minValue, int maxValue) const
{
    ValueMenu menu;
    String previous;
    bool first = true;
    // A 64-bit counter lets maxValue be INT_MAX without ++v wrapping, and it gives no item when
    // minValue is above maxValue.
    for (std::int64_t v = minValue; v <= maxValue; ++v)
    {
        auto text = GetParDes(displayId, (int)v);
        // Only adjacent equal texts merge: for id 380 over -3 to 1, BPM appears at -3 and again at
        // 1. The first value is always added, even when its text is empty.
        if (first || text != previous)
        {
            previous = text;
            // Each item keeps the first value of its run; id 122 over 0 to 3 gives OFF at 0 and ON
            // at 1.
            menu.items.push_back({(int)v, std::move(text)});
            first = false;
        }
    }
    return menu;
}
