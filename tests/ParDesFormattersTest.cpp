/*
 * Unit tests pin down the display text that ParDes's static formatters produce for raw integer
 * parameter values, and the arpeggiator labels Let_Arp_Label returns for an id and a value. Most
 * tests build lists of Case rows, each naming a formatter pointer, an input and the exact expected
 * juce::String, and pass them to checkAll. checkAll calls each formatter and reports the row's
 * label and input on a mismatch. Inputs sit where a text rule changes, one step past each end of a
 * range, and at INT_MIN and INT_MAX. The last test adds blanket checks far outside every range,
 * then a sweep that only calls each formatter so the build's runtime checks can report overflow or
 * bad indexing.
 */
#include <gtest/gtest.h>
#include "objects/ParDes.h"
#include <climits>

namespace
{
using Formatter = juce::String (*)(int);

// One row of a table-driven check. Rows are brace-initialized in place, so every initializer list
// below must follow the member order name, fn, value, expected.
struct Case
{
    // Used only in failure output. Many rows share one label, so the printed value is what tells
    // them apart.
    const char* name;
    Formatter fn;
    int value;
    // Compared after conversion to juce::String, so an empty literal means the formatter must
    // return an empty string.
    const char* expected;
};

// Checks every row with EXPECT_EQ, which does not stop the test, so one wrong row still lets the
// rest run. The streamed name(value) identifies the failing row.
void checkAll(std::initializer_list<Case> cases)
{
    for (const auto& c : cases)
        EXPECT_EQ(c.fn(c.value), juce::String(c.expected)) << c.name << "(" << c.value << ")";
}

// Every single-int formatter under test, fed to the sweep at the end of the last test, so adding
// an entry here brings it into that sweep. Let_Arp_Label takes two ints and is swept by its own
// loop.
const std::pair<const char*, Formatter> allFormatters[] = {
    {"KeyListCol", &ParDes::KeyListCol},       {"PEPPORTO", &ParDes::PEPPORTO},
    {"PEP1VelTrk", &ParDes::PEP1VelTrk},       {"SCE_228ms", &ParDes::SCE_228ms},
    {"SCE_3000ms", &ParDes::SCE_3000ms},       {"SCE_EQWidth", &ParDes::SCE_EQWidth},
    {"SCE_25088_Frq", &ParDes::SCE_25088_Frq}, {"SCE_EQRatio", &ParDes::SCE_EQRatio},
    {"FXF_Gain", &ParDes::FXF_Gain},           {"SEP_ModDest", &ParDes::SEP_ModDest},
    {"PEPModControl", &ParDes::PEPModControl}, {"SEP_FXChnRT", &ParDes::SEP_FXChnRT},
    {"SEP_Status", &ParDes::SEP_Status},       {"MSF_Destin", &ParDes::MSF_Destin},
    {"SEP_BankMode", &ParDes::SEP_BankMode},   {"SEP_NoteMap", &ParDes::SEP_NoteMap},
    {"SEP_VelCurve", &ParDes::SEP_VelCurve},   {"SEP_RSyncZone", &ParDes::SEP_RSyncZone},
    {"SEP_RSyncType", &ParDes::SEP_RSyncType}, {"SEP_RSrcTrack", &ParDes::SEP_RSrcTrack},
    {"SEP_InpCh", &ParDes::SEP_InpCh},         {"SEP_PadControl", &ParDes::SEP_PadControl},
    {"Captions_MIX", &ParDes::Captions_MIX}};
} // namespace

// The expected names fit octave = value / 12 - 1 with truncating division, and the note from value
// % 12. For example, 61 has remainder 1 (C#) and octave 4, and -12 has remainder 0 and octave -2.
// When the remainder is negative, only the octave prints: -13 / 12 - 1 = -2.
TEST(ParDesNumbers, NoteNames)
{
    const auto f = &ParDes::KeyListCol;
    // For INT_MIN, -2147483648 / 12 truncates to -178956970 and subtracting 1 gives -178956971.
    // INT_MIN % 12 is -8, which is negative, so only that octave shows.
    checkAll({{"key", f, 60, "C4"},
              {"key", f, 61, "C#4"},
              {"key", f, 0, "C-1"},
              {"key", f, 11, "B-1"},
              {"key", f, 12, "C0"},
              {"key", f, 127, "G9"},
              {"key", f, -12, "C-2"},
              {"key", f, -1, "-1"}, // a negative remainder has no note name
              {"key", f, -13, "-2"},
              {"key", f, INT_MIN, "-178956971"}});
}

// Up to 20 the expected rates follow value / 5 + 1 with one decimal: -6 gives -0.2 and 20 gives
// 5.0. Above that, each decade repeats one step pattern scaled by ten: 5.0, 5.3, 5.6, 6.0 recur as
// 50, 53, 56, 60 and as 500, 530, 560, 600. Past 127 the text is empty. INT_MIN keeps the low
// rule: -2147483648 / 5 + 1 = -429496728.6.
TEST(ParDesNumbers, PortamentoRateRanges)
{
    const auto f = &ParDes::PEPPORTO;
    checkAll({{"porto", f, -6, "-0.2 Key/s"},
              {"porto", f, -5, "0.0 Key/s"},
              {"porto", f, 0, "1.0 Key/s"},
              {"porto", f, 20, "5.0 Key/s"},
              {"porto", f, 21, "5.3 Key/s"},
              {"porto", f, 22, "5.6 Key/s"},
              {"porto", f, 23, "6.0 Key/s"},
              {"porto", f, 31, "10.0 Key/s"},
              {"porto", f, 32, "11.0 Key/s"},
              {"porto", f, 47, "26.0 Key/s"},
              {"porto", f, 48, "28.0 Key/s"},
              {"porto", f, 59, "50.0 Key/s"},
              {"porto", f, 60, "53.0 Key/s"},
              {"porto", f, 61, "56.0 Key/s"},
              {"porto", f, 62, "60.0 Key/s"},
              {"porto", f, 70, "100.0 Key/s"},
              {"porto", f, 71, "110.0 Key/s"},
              {"porto", f, 86, "260.0 Key/s"},
              {"porto", f, 87, "280.0 Key/s"},
              {"porto", f, 98, "500.0 Key/s"},
              {"porto", f, 99, "530.0 Key/s"},
              {"porto", f, 100, "560.0 Key/s"},
              {"porto", f, 101, "600.0 Key/s"},
              {"porto", f, 109, "1000.0 Key/s"},
              {"porto", f, 110, "1100.0 Key/s"},
              {"porto", f, 125, "2600.0 Key/s"},
              {"porto", f, 126, "2800.0 Key/s"},
              {"porto", f, 127, "3000.0 Key/s"},
              {"porto", f, 128, ""},
              {"porto", f, INT_MAX, ""},
              {"porto", f, INT_MIN, "-429496728.6 Key/s"}});
}

// Negative readings are not simply the negated positive ones. 118 and -118 give 5300 and -5300 ct,
// but 119 gives 5500 ct while -119 gives -5200 ct. From -19 to 19 the cents equal the input. The
// positive side ends at 123, with 124 and up empty. The negative side keeps producing numbers, and
// INT_MIN gives one wider than an int.
TEST(ParDesNumbers, VelocityTrackingIsNotMirrored)
{
    const auto f = &ParDes::PEP1VelTrk;
    checkAll({{"veltrk", f, -124, "-7700 ct"},
              {"veltrk", f, -123, "-7200 ct"},
              {"veltrk", f, -122, "-6700 ct"},
              {"veltrk", f, -121, "-6200 ct"},
              {"veltrk", f, -120, "-5700 ct"},
              {"veltrk", f, -119, "-5200 ct"},
              {"veltrk", f, -118, "-5300 ct"},
              {"veltrk", f, -117, "-5000 ct"},
              {"veltrk", f, -77, "-1000 ct"},
              {"veltrk", f, -76, "-950 ct"},
              {"veltrk", f, -65, "-400 ct"},
              {"veltrk", f, -64, "-380 ct"},
              {"veltrk", f, -55, "-200 ct"},
              {"veltrk", f, -54, "-190 ct"},
              {"veltrk", f, -45, "-100 ct"},
              {"veltrk", f, -44, "-95 ct"},
              {"veltrk", f, -35, "-50 ct"},
              {"veltrk", f, -34, "-48 ct"},
              {"veltrk", f, -20, "-20 ct"},
              {"veltrk", f, -19, "-19 ct"},
              {"veltrk", f, 0, "0 ct"},
              {"veltrk", f, 19, "19 ct"},
              {"veltrk", f, 20, "22 ct"},
              {"veltrk", f, 34, "50 ct"},
              {"veltrk", f, 35, "55 ct"},
              {"veltrk", f, 45, "105 ct"},
              {"veltrk", f, 46, "110 ct"},
              {"veltrk", f, 55, "200 ct"},
              {"veltrk", f, 56, "220 ct"},
              {"veltrk", f, 65, "400 ct"},
              {"veltrk", f, 66, "450 ct"},
              {"veltrk", f, 77, "1000 ct"},
              {"veltrk", f, 78, "1100 ct"},
              {"veltrk", f, 117, "5000 ct"},
              {"veltrk", f, 118, "5300 ct"},
              {"veltrk", f, 119, "5500 ct"},
              {"veltrk", f, 120, "6000 ct"},
              {"veltrk", f, 121, "6500 ct"},
              {"veltrk", f, 122, "6700 ct"},
              {"veltrk", f, 123, "7200 ct"},
              {"veltrk", f, 124, ""},
              {"veltrk", f, INT_MAX, ""},
              {"veltrk", f, INT_MIN, "-1073741769700 ct"}});
}

// Both tables accept only 0..255 and return empty outside it. The pairs inside sit on either side
// of each change of step or printed precision.
TEST(ParDesNumbers, Times)
{
    const auto s = &ParDes::SCE_228ms;
    const auto l = &ParDes::SCE_3000ms;
    // In the short table, inputs under 100 are tenths of a millisecond, with a decimal only when
    // not whole: 13 gives 1.3 and 10 gives 1. From 100 on, whole milliseconds print. The long
    // table equals the input up to 60 and then uses coarser steps, and 102 and 103 pin the texts
    // 144 and 140.
    checkAll({{"228ms", s, -1, ""},          {"228ms", s, 0, "0 mS"},       {"228ms", s, 1, "0.1 mS"},
              {"228ms", s, 5, "0.5 mS"},     {"228ms", s, 10, "1 mS"},      {"228ms", s, 13, "1.3 mS"},
              {"228ms", s, 99, "9.9 mS"},    {"228ms", s, 100, "10 mS"},    {"228ms", s, 189, "99 mS"},
              {"228ms", s, 190, "100 mS"},   {"228ms", s, 255, "230 mS"},   {"228ms", s, 256, ""},
              {"228ms", s, INT_MIN, ""},     {"3000ms", l, -1, ""},         {"3000ms", l, 0, "0 mS"},
              {"3000ms", l, 59, "59 mS"},    {"3000ms", l, 60, "60 mS"},    {"3000ms", l, 102, "144 mS"},
              {"3000ms", l, 103, "140 mS"},  {"3000ms", l, 174, "495 mS"},  {"3000ms", l, 175, "500 mS"},
              {"3000ms", l, 224, "990 mS"},  {"3000ms", l, 225, "1000 mS"}, {"3000ms", l, 244, "1950 mS"},
              {"3000ms", l, 245, "2000 mS"}, {"3000ms", l, 255, "3000 mS"}, {"3000ms", l, 256, ""},
              {"3000ms", l, INT_MAX, ""}});
}

// Width prints three decimals below 35 and two from 35 on, and neighbours can share a text: 0 and
// 1 both give 0.010. Frequency is never empty but drops to 0 Hz outside -20..127. Ratio ends with
// INF at 89. Gain prints half the input, as -95 gives -47.5 and -129 gives -64.5, except that -128
// is OFF and -127 gives -79.0 dB.
TEST(ParDesNumbers, EqualiserWidthFrequencyRatioGain)
{
    const auto w = &ParDes::SCE_EQWidth;
    const auto h = &ParDes::SCE_25088_Frq;
    const auto r = &ParDes::SCE_EQRatio;
    const auto g = &ParDes::FXF_Gain;
    checkAll({
        {"width", w, -1, ""},          {"width", w, 0, "0.010"},
        {"width", w, 1, "0.010"},      {"width", w, 5, "0.015"},
        {"width", w, 6, "0.015"},      {"width", w, 8, "0.018"},
        {"width", w, 24, "0.048"},     {"width", w, 25, "0.050"},
        {"width", w, 27, "0.060"},     {"width", w, 34, "0.095"},
        {"width", w, 35, "0.10"},      {"width", w, 44, "0.19"},
        {"width", w, 45, "0.20"},      {"width", w, 59, "0.48"},
        {"width", w, 60, "0.50"},      {"width", w, 61, "0.55"},
        {"width", w, 151, "5.05"},     {"width", w, 152, ""},
        {"freq", h, INT_MIN, "0 Hz"},  {"freq", h, -21, "0 Hz"},
        {"freq", h, -20, "8 Hz"},      {"freq", h, -3, "8 Hz"},
        {"freq", h, -2, "14 Hz"},      {"freq", h, -1, "15 Hz"},
        {"freq", h, 0, "16 Hz"},       {"freq", h, 45, "220 Hz"},
        {"freq", h, 57, "440 Hz"},     {"freq", h, 60, "523 Hz"},
        {"freq", h, 69, "880 Hz"},     {"freq", h, 126, "23680 Hz"},
        {"freq", h, 127, "25088 Hz"},  {"freq", h, 128, "0 Hz"},
        {"freq", h, INT_MAX, "0 Hz"},  {"ratio", r, -1, ""},
        {"ratio", r, 0, "1:1"},        {"ratio", r, 1, "1.1:1"},
        {"ratio", r, 3, "1.3:1"},      {"ratio", r, 10, "2:1"},
        {"ratio", r, 39, "4.9:1"},     {"ratio", r, 40, "5:1"},
        {"ratio", r, 41, "5.2:1"},     {"ratio", r, 64, "9.8:1"},
        {"ratio", r, 65, "10:1"},      {"ratio", r, 66, "10.5:1"},
        {"ratio", r, 84, "19.5:1"},    {"ratio", r, 85, "20.0:1"},
        {"ratio", r, 86, "30.0:1"},    {"ratio", r, 87, "50.0:1"},
        {"ratio", r, 88, "100.0:1"},   {"ratio", r, 89, "INF"},
        {"ratio", r, 90, ""},          {"gain", g, INT_MIN, "-1073741824.0 dB"},
        {"gain", g, -129, "-64.5 dB"}, {"gain", g, -128, "OFF"},
        {"gain", g, -127, "-79.0 dB"}, {"gain", g, -96, "-48.0 dB"},
        {"gain", g, -95, "-47.5 dB"},  {"gain", g, -1, "-0.5 dB"},
        {"gain", g, 0, "0.0 dB"},      {"gain", g, 1, "0.5 dB"},
        {"gain", g, 127, "63.5 dB"},
    });
}

TEST(ParDesNumbers, FrequencyTableFollowsThePitchRule)
{
    // Between the stated readings every frequency is 440 * 2^((v - 57) / 12), rounded.
    for (int v = -1; v <= 127; ++v)
    {
        // The expected text is rebuilt from the same pitch formula with roundToInt, so an entry
        // off by one Hz anywhere in -1..127 fails. For example, v = 57 gives 440 and v = 69 gives
        // 880.
        const auto expected = juce::roundToInt(440.0 * std::pow(2.0, (v - 57) / 12.0));
        EXPECT_EQ(ParDes::SCE_25088_Frq(v), juce::String(expected) + " Hz") << v;
    }
}

// Controller numbers with no name print as MIDI n, as 3, 65 and 102 do. Every negative except -1
// takes that path too, down to INT_MIN, while -1 is NONE. The list ends at 181, so 182 and up are
// empty. 148, 163 and 167 pin Unused entries inside the list.
TEST(ParDesLists, ControllerDestinations)
{
    const auto f = &ParDes::SEP_ModDest;
    checkAll({{"dest", f, INT_MIN, "MIDI -2147483648"},
              {"dest", f, -5, "MIDI -5"},
              {"dest", f, -2, "MIDI -2"},
              {"dest", f, -1, "NONE"},
              {"dest", f, 0, "Bank"},
              {"dest", f, 3, "MIDI 3"},
              {"dest", f, 7, "Volume"},
              {"dest", f, 32, "Bank MSB"},
              {"dest", f, 65, "MIDI 65"},
              {"dest", f, 66, "Sostenut"},
              {"dest", f, 101, "RegParM"},
              {"dest", f, 102, "MIDI 102"},
              {"dest", f, 127, "Mono OFF"},
              {"dest", f, 128, "Pitch"},
              {"dest", f, 138, "Prog Goto"},
              {"dest", f, 139, "Multi Incr"},
              {"dest", f, 140, "Multi Decr"},
              {"dest", f, 141, "Multi GoTo"},
              {"dest", f, 148, "Unused"},
              {"dest", f, 162, "Solo Zone"},
              {"dest", f, 163, "Unused"},
              {"dest", f, 167, "Unused"},
              {"dest", f, 168, "Tap Tempo"},
              {"dest", f, 178, "Shift Key Num+Vel"},
              {"dest", f, 181, "ChIntKey"},
              {"dest", f, 182, ""},
              {"dest", f, INT_MAX, ""}});
}

// Both -1 and 0 read OFF, while other negatives print MIDI n. Inputs 133..251 form a gap that
// returns empty, and 252..255 are named again. So the rows hit each side of the gap, plus 256 past
// the end.
TEST(ParDesLists, ModulationSources)
{
    const auto f = &ParDes::PEPModControl;
    checkAll({{"mod", f, -7, "MIDI -7"},
              {"mod", f, -1, "OFF"},
              {"mod", f, 0, "OFF"},
              {"mod", f, 1, "Mod Wheel"},
              {"mod", f, 3, "MIDI 3"},
              {"mod", f, 20, "MIDI 20"},
              {"mod", f, 32, "Chan St"},
              {"mod", f, 59, "~ Bckl"},
              {"mod", f, 127, "ON"},
              {"mod", f, 128, "-ON"},
              {"mod", f, 132, "GHiKey"},
              {"mod", f, 133, ""},
              {"mod", f, 251, ""},
              {"mod", f, 252, "Roll Off"},
              {"mod", f, 254, "Slider 9 + Sw 9"},
              {"mod", f, 255, "Soft Pd+ MW"},
              {"mod", f, 256, ""}});
}

// Each short list is checked at its first and last entry and one step outside, where the text is
// empty. Status, destin and velcurve start at 1, so 0 is outside them, and status also has empty
// gaps at 3 and 4. Input channel and pad control number two blocks of sixteen, so 17 restarts at
// 1. The source track prints value + 1 with -1 as ALL, and INT_MAX gives 2147483648, one past the
// int range.
TEST(ParDesLists, ShortListsAndNumberedLists)
{
    checkAll({
        {"fxrt", &ParDes::SEP_FXChnRT, -1, ""},
        {"fxrt", &ParDes::SEP_FXChnRT, 0, "PRG"},
        {"fxrt", &ParDes::SEP_FXChnRT, 2, "PRE"},
        {"fxrt", &ParDes::SEP_FXChnRT, 3, ""},
        {"status", &ParDes::SEP_Status, 0, ""},
        {"status", &ParDes::SEP_Status, 1, "Muted"},
        {"status", &ParDes::SEP_Status, 2, "Active"},
        {"status", &ParDes::SEP_Status, 3, ""},
        {"status", &ParDes::SEP_Status, 4, ""},
        {"status", &ParDes::SEP_Status, 5, "Solo + Muted"},
        {"status", &ParDes::SEP_Status, 6, "Solo"},
        {"status", &ParDes::SEP_Status, 7, ""},
        {"destin", &ParDes::MSF_Destin, 0, ""},
        {"destin", &ParDes::MSF_Destin, 1, "LOCAL"},
        {"destin", &ParDes::MSF_Destin, 6, "USB_MIDI MIDI"},
        {"destin", &ParDes::MSF_Destin, 7, "USB_MIDI+MIDI+LOCAL"},
        {"destin", &ParDes::MSF_Destin, 8, ""},
        {"bank", &ParDes::SEP_BankMode, -1, ""},
        {"bank", &ParDes::SEP_BankMode, 0, "---"},
        {"bank", &ParDes::SEP_BankMode, 4, "R6420"},
        {"bank", &ParDes::SEP_BankMode, 5, ""},
        {"notemap", &ParDes::SEP_NoteMap, -1, ""},
        {"notemap", &ParDes::SEP_NoteMap, 0, "OFF"},
        {"notemap", &ParDes::SEP_NoteMap, 5, "2 of 3"},
        {"notemap", &ParDes::SEP_NoteMap, 12, "Constant"},
        {"notemap", &ParDes::SEP_NoteMap, 13, ""},
        {"velcurve", &ParDes::SEP_VelCurve, 0, ""},
        {"velcurve", &ParDes::SEP_VelCurve, 1, "Linear"},
        {"velcurve", &ParDes::SEP_VelCurve, 9, "Rvrs Crossfade"},
        {"velcurve", &ParDes::SEP_VelCurve, 10, ""},
        {"synctype", &ParDes::SEP_RSyncType, -1, ""},
        {"synctype", &ParDes::SEP_RSyncType, 0, "-----"},
        {"synctype", &ParDes::SEP_RSyncType, 10, "Stop Wait"},
        {"synctype", &ParDes::SEP_RSyncType, 11, ""},
        {"synczone", &ParDes::SEP_RSyncZone, -1, ""},
        {"synczone", &ParDes::SEP_RSyncZone, 0, "First Available"},
        {"synczone", &ParDes::SEP_RSyncZone, 1, "Riff 1"},
        {"synczone", &ParDes::SEP_RSyncZone, 16, "Riff 16"},
        {"synczone", &ParDes::SEP_RSyncZone, 17, "Main Seq."},
        {"synczone", &ParDes::SEP_RSyncZone, 18, "Arp 1"},
        {"synczone", &ParDes::SEP_RSyncZone, 33, "Arp 16"},
        {"synczone", &ParDes::SEP_RSyncZone, 34, "First Riff Avl"},
        {"synczone", &ParDes::SEP_RSyncZone, 35, "First Arp Avl"},
        {"synczone", &ParDes::SEP_RSyncZone, 36, ""},
        {"track", &ParDes::SEP_RSrcTrack, INT_MIN, "-2147483647"},
        {"track", &ParDes::SEP_RSrcTrack, -5, "-4"},
        {"track", &ParDes::SEP_RSrcTrack, -1, "ALL"},
        {"track", &ParDes::SEP_RSrcTrack, 0, "1"},
        {"track", &ParDes::SEP_RSrcTrack, INT_MAX, "2147483648"},
        {"input", &ParDes::SEP_InpCh, -3, "None"},
        {"input", &ParDes::SEP_InpCh, 0, "None"},
        {"input", &ParDes::SEP_InpCh, 1, "1 Local + MIDI"},
        {"input", &ParDes::SEP_InpCh, 16, "16 Local + MIDI"},
        {"input", &ParDes::SEP_InpCh, 17, "1 MIDI"},
        {"input", &ParDes::SEP_InpCh, 32, "16 MIDI"},
        {"input", &ParDes::SEP_InpCh, 33, "Any Local + MIDI"},
        {"input", &ParDes::SEP_InpCh, 34, "Any MIDI"},
        {"input", &ParDes::SEP_InpCh, 35, ""},
        {"pad", &ParDes::SEP_PadControl, -1, ""},
        {"pad", &ParDes::SEP_PadControl, 0, "Switches"},
        {"pad", &ParDes::SEP_PadControl, 1, "Arp Zone 1"},
        {"pad", &ParDes::SEP_PadControl, 14, "Arp Zone 14"},
        {"pad", &ParDes::SEP_PadControl, 15, "Arp Zone 15"},
        {"pad", &ParDes::SEP_PadControl, 16, "Arp Zone 16"},
        {"pad", &ParDes::SEP_PadControl, 17, "CC Seq Zone 1"},
        {"pad", &ParDes::SEP_PadControl, 32, "CC Seq Zone 16"},
        {"pad", &ParDes::SEP_PadControl, 33, ""},
    });
}

// Only 200..217 carry words. 214, like everything outside that span, falls back to Index n with
// the full int, so INT_MIN prints unchanged.
TEST(ParDesLists, MixerCaptions)
{
    const auto f = &ParDes::Captions_MIX;
    checkAll({{"cap", f, INT_MIN, "Index -2147483648"},
              {"cap", f, 0, "Index 0"},
              {"cap", f, 199, "Index 199"},
              {"cap", f, 200, "Insert"},
              {"cap", f, 201, "Insert Out"},
              {"cap", f, 202, "FX Alloc"},
              {"cap", f, 203, "AUX 1 FXC"},
              {"cap", f, 204, "Aux 1 Level"},
              {"cap", f, 205, "AUX 1 Out"},
              {"cap", f, 206, "AUX 2 FXC"},
              {"cap", f, 207, "Aux 2 Level"},
              {"cap", f, 208, "AUX 2 Out"},
              {"cap", f, 209, "Pan"},
              {"cap", f, 210, "Level"},
              {"cap", f, 211, "Program"},
              {"cap", f, 212, "Solo"},
              {"cap", f, 213, "Mute"},
              {"cap", f, 214, "Index 214"},
              {"cap", f, 215, "Program Bank"},
              {"cap", f, 216, "RFU"},
              {"cap", f, 217, "Program No."},
              {"cap", f, 218, "Index 218"}});
}

TEST(ParDesArp, Labels)
{
    struct ArpCase
    {
        int id, value;
        const char* expected;
    };
    // Some ids are lists that return empty one step outside. Ids 500, 513 and 519 swap a few
    // values for words and print the rest as numbers: 500 is OFF only for 0. Ids 504, 509, 512 and
    // 515 wrap the number in fixed text, and 515 shows System below 20. Id 516 adds a zero after
    // the point below 10, negatives included, so -3 gives .0-3 and 100 gives .100. Id 518 names
    // notes as KeyListCol does, with -1 as NONE.
    const ArpCase cases[] = {
        {500, 0, "OFF"},
        {500, -1, "ON"},
        {501, -1, ""},
        {501, 0, "Keys"},
        {501, 9, "1NoteAutoHi"},
        {501, 10, ""},
        {502, 0, "Played"},
        {502, 8, "Simultaneous"},
        {502, 9, ""},
        {503, -4, "-4"},
        {504, 16, "1/16"},
        {504, -2, "1/-2"},
        {505, -2, ""},
        {505, -1, "Off"},
        {505, 0, "Classic"},
        {505, 1, "Step Sequencer"},
        {505, 2, ""},
        {506, 0, "Stop"},
        {506, 6, "Float Bipolar"},
        {506, 7, ""},
        {507, 0, "Fixed"},
        {507, 3, "Pattern"},
        {508, 0, "Alg"},
        {508, 1, "Pattern"},
        {508, 2, ""},
        {509, 50, "50%"},
        {510, 9, "9"},
        {511, -1, ""},
        {511, 0, "First"},
        {511, 4, "MIDI 109"},
        {511, 15, "MissNotes1"},
        {511, 23, "MissNotes9"},
        {511, 24, ""},
        {512, -12, "-12 ST"},
        {513, -2, "-2"},
        {513, -1, "NONE"},
        {513, 0, "NONE"},
        {513, 1, "Long-Short"},
        {513, 7, "16 Short"},
        {513, 8, "8"},
        {514, 3, "3"},
        {515, INT_MIN, "System"},
        {515, 19, "System"},
        {515, 20, "20 bpm"},
        {516, -3, ".0-3"},
        {516, 0, ".00"},
        {516, 5, ".05"},
        {516, 9, ".09"},
        {516, 10, ".10"},
        {516, 99, ".99"},
        {516, 100, ".100"},
        {517, 1, "1"},
        {518, -1, "NONE"},
        {518, 0, "C-1"},
        {518, 60, "C4"},
        {519, 0, "NONE"},
        {519, 1, "NONE"},
        {519, 2, "Any Beat"},
        {519, 3, "3"},
        {519, -1, "-1"},
        {520, 7, "7"},
        {560, 7, "7"},
        {599, -7, "-7"},
    };
    // The failure output carries both id and value, because the same value appears under many ids.
    for (const auto& c : cases)
        EXPECT_EQ(ParDes::Let_Arp_Label(c.id, c.value), juce::String(c.expected)) << c.id << " " << c.value;
}

// Whatever a control or a corrupt object hands over, a formatter answers: far outside the
// instrument's range each gives the text its rules give there, with no overflow on the way.
TEST(ParDesFormatters, FarOutsideTheRangeEachGivesItsFallback)
{
    // These lie past the low end of every tested range, down to INT_MIN and INT_MIN + 1. At those
    // values, negating or scaling an int overflows.
    const int below[] = {INT_MIN, INT_MIN + 1, -1000000, -1001, -1000, -999};
    // These run from one million up to INT_MAX, where adding to or multiplying an int overflows.
    const int above[] = {1000000, INT_MAX - 1, INT_MAX};
    // Formatters whose text out there does not depend on the value; nullptr: it does (below).
    const struct
    {
        const char* name;
        Formatter fn;
        // Each is the text expected for every value in that side's array. nullptr skips that side,
        // because the result depends on the value, and those cases are checked by the explicit
        // rows further down.
        const char *belowText, *aboveText;
    } ends[] = {
        {"PEPPORTO", &ParDes::PEPPORTO, nullptr, ""},
        {"PEP1VelTrk", &ParDes::PEP1VelTrk, nullptr, ""},
        {"SCE_228ms", &ParDes::SCE_228ms, "", ""},
        {"SCE_3000ms", &ParDes::SCE_3000ms, "", ""},
        {"SCE_EQWidth", &ParDes::SCE_EQWidth, "", ""},
        {"SCE_25088_Frq", &ParDes::SCE_25088_Frq, "0 Hz", "0 Hz"},
        {"SCE_EQRatio", &ParDes::SCE_EQRatio, "", ""},
        {"SEP_ModDest", &ParDes::SEP_ModDest, nullptr, ""},
        {"PEPModControl", &ParDes::PEPModControl, nullptr, ""},
        {"SEP_FXChnRT", &ParDes::SEP_FXChnRT, "", ""},
        {"SEP_Status", &ParDes::SEP_Status, "", ""},
        {"MSF_Destin", &ParDes::MSF_Destin, "", ""},
        {"SEP_BankMode", &ParDes::SEP_BankMode, "", ""},
        {"SEP_NoteMap", &ParDes::SEP_NoteMap, "", ""},
        {"SEP_VelCurve", &ParDes::SEP_VelCurve, "", ""},
        {"SEP_RSyncZone", &ParDes::SEP_RSyncZone, "", ""},
        {"SEP_RSyncType", &ParDes::SEP_RSyncType, "", ""},
        {"SEP_InpCh", &ParDes::SEP_InpCh, "None", ""},
        {"SEP_PadControl", &ParDes::SEP_PadControl, "", ""},
    };
    // Every value on a side must give the same text. So a formatter that returns empty at -1000
    // but a number at INT_MIN fails here.
    for (const auto& e : ends)
    {
        if (e.belowText != nullptr)
        {
            for (int v : below)
                EXPECT_EQ(e.fn(v), juce::String(e.belowText)) << e.name << "(" << v << ")";
        }
        if (e.aboveText != nullptr)
        {
            for (int v : above)
                EXPECT_EQ(e.fn(v), juce::String(e.aboveText)) << e.name << "(" << v << ")";
        }
    }

    // Rules that go on out there: their numbers, wider than an int where they grow past it.
    checkAll({{"key", &ParDes::KeyListCol, INT_MIN + 1, "-178956971"},
              {"key", &ParDes::KeyListCol, -1000, "-84"},
              {"key", &ParDes::KeyListCol, 1000000, "E83332"},
              {"key", &ParDes::KeyListCol, INT_MAX, "G178956969"},
              {"porto", &ParDes::PEPPORTO, -1000, "-199.0 Key/s"},
              {"porto", &ParDes::PEPPORTO, INT_MIN, "-429496728.6 Key/s"},
              {"veltrk", &ParDes::PEP1VelTrk, -1000, "-445700 ct"},
              {"veltrk", &ParDes::PEP1VelTrk, INT_MIN, "-1073741769700 ct"},
              {"gain", &ParDes::FXF_Gain, -1000, "-500.0 dB"},
              {"gain", &ParDes::FXF_Gain, INT_MIN, "-1073741824.0 dB"},
              {"gain", &ParDes::FXF_Gain, 1000000, "500000.0 dB"},
              {"gain", &ParDes::FXF_Gain, INT_MAX, "1073741824.0 dB"}, // single precision
              {"moddest", &ParDes::SEP_ModDest, -1000, "MIDI -1000"},
              {"moddest", &ParDes::SEP_ModDest, INT_MIN, "MIDI -2147483648"},
              {"modcontrol", &ParDes::PEPModControl, -1000, "MIDI -1000"},
              {"modcontrol", &ParDes::PEPModControl, INT_MIN, "MIDI -2147483648"},
              {"track", &ParDes::SEP_RSrcTrack, INT_MIN, "-2147483647"},
              {"track", &ParDes::SEP_RSrcTrack, -1000, "-999"},
              {"track", &ParDes::SEP_RSrcTrack, INT_MAX, "2147483648"},
              {"caption", &ParDes::Captions_MIX, INT_MIN, "Index -2147483648"},
              {"caption", &ParDes::Captions_MIX, INT_MAX, "Index 2147483647"}});

    // The arpeggiator labels: lists and words by their rules, every other id the number.
    const struct
    {
        int id, value;
        const char* expected;
    } labels[] = {
        {500, INT_MIN, "ON"},
        {501, INT_MIN, ""},
        {501, INT_MAX, ""},
        {502, INT_MAX, ""},
        {504, INT_MIN, "1/-2147483648"},
        {505, INT_MAX, ""},
        {506, INT_MIN, ""},
        {507, INT_MAX, "Pattern"},
        {508, INT_MIN, ""},
        {509, INT_MAX, "2147483647%"},
        {511, INT_MAX, ""},
        {512, INT_MIN, "-2147483648 ST"},
        {513, INT_MIN, "-2147483648"},
        {515, INT_MIN, "System"},
        {515, INT_MAX, "2147483647 bpm"},
        {516, INT_MIN, ".0-2147483648"},
        {516, INT_MAX, ".2147483647"},
        {518, INT_MIN, "NONE"},
        {518, INT_MAX, "G178956969"},
        {519, INT_MAX, "2147483647"},
    };
    // The ends show each rule holding at the extremes. 516 pads INT_MIN as a value below 10, 518
    // gives NONE for INT_MIN, and 507 gives Pattern for INT_MAX just as for 3.
    for (const auto& l : labels)
        EXPECT_EQ(ParDes::Let_Arp_Label(l.id, l.value), juce::String(l.expected)) << l.id << " " << l.value;
    // These ids only echo the value, so juce::String(v) is the expected text at -1000 and at both
    // int ends.
    for (int id : {503, 510, 514, 517, 520, 560, 599})
        for (int v : {INT_MIN, -1000, INT_MAX})
            EXPECT_EQ(ParDes::Let_Arp_Label(id, v), juce::String(v)) << id << " " << v;

    // Every formatter across and beyond its range, and every label id at the ends: what the
    // sanitized build watches for.
    for (const auto& [name, fn] : allFormatters)
        for (int v = -400; v <= 400; ++v)
            (void)fn(v);
    // Ids from 490 to 610 reach beyond every id tested above, so ids with no rule of their own are
    // called as well. The results are discarded, and only the build's runtime checks judge these
    // calls.
    for (int id = 490; id <= 610; ++id)
        for (int v : {INT_MIN, -1000, INT_MAX})
            (void)ParDes::Let_Arp_Label(id, v);
}
