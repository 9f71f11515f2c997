/*
 * Names controller numbers, modulation sources and the remaining enumerated settings. Sparse names
 * sit in value-sorted tables searched by binary search, with compile-time checks that each table
 * stays sorted. Dense ranges use plain arrays through fromList with a first value, and the rest
 * are range tests. Destinations and modulation sources each fall back to the shared controller
 * table, then to a generic "MIDI n" text.
 */
#include "objects/ParDes.h"
#include <algorithm>
#include <cstdint>
#include <iterator>

namespace
{
// A value and its name; the tables below are sorted by value.
struct NamedValue
{
    int value;
    const char* name;
};

// Orders entries by value alone, the key both the sortedness checks and lower_bound rely on.
constexpr bool byValue(const NamedValue& a, const NamedValue& b)
{
    return a.value < b.value;
}

// The name of v in a sorted table; nullptr when it has none.
template <size_t N> const char* nameIn(const NamedValue (&table)[N], int v)
{
    // lower_bound finds the first entry not below v; a match also needs an equal value, so 3 in
    // the shared table lands on 4 and yields nullptr. The search is only correct because the
    // static_asserts keep every table sorted.
    const auto* at = std::lower_bound(std::begin(table), std::end(table), NamedValue{v, nullptr}, byValue);
    return at != std::end(table) && at->value == v ? at->name : nullptr;
}

// Controller names that destinations and modulation sources share.
constexpr NamedValue kSharedControllers[] = {
    {1, "Mod Wheel"},   {2, "Breath"},     {4, "Foot"},       {5, "Port Time"},
    {6, "Data"},        {7, "Volume"},     {8, "Balance"},    {10, "Pan"},
    {11, "Expression"}, {16, "Control A"}, {17, "Control B"}, {18, "Control C"},
    {19, "Control D"},  {64, "Sustain"},   {67, "Soft Ped"},  {68, "Legato Sw"},
};
// An entry added out of order stops the build here instead of making lookups miss.
static_assert(std::is_sorted(std::begin(kSharedControllers), std::end(kSharedControllers), byValue));

// Names of MIDI controllers 0 to 127 as destinations, beside the shared ones.
constexpr NamedValue kControllerDestinations[] = {
    {0, "Bank"},       {32, "Bank MSB"},   {65, "MIDI 65"},   {66, "Sostenut"},   {69, "Freeze"},
    {80, "MIDI 80"},   {81, "MIDI 81"},    {82, "MIDI 82"},   {83, "MIDI 83"},    {84, "Portamento"},
    {91, "GM Reverb"}, {93, "GM Chorus"},  {96, "Data Incr"}, {97, "Data Decr"},  {98, "NRegParL"},
    {99, "NRegParM"},  {100, "RegParL"},   {101, "RegParM"},  {120, "Sound OFF"}, {121, "Rst Cntrs"},
    {122, "Local"},    {123, "Notes OFF"}, {124, "Poly"},     {125, "Omni"},      {126, "Mono ON"},
    {127, "Mono OFF"},
};
static_assert(std::is_sorted(std::begin(kControllerDestinations), std::end(kControllerDestinations),
                             byValue));

// The instrument's own control destinations, 128 to 181.
const char* const ownDestinations[] = {"Pitch",         "Pitch Rev",  "Pitch Up",
                                       "Pitch Down",    "Pressure",   "Tempo",
                                       "Key Num",       "Key Vel",    "Prog Incr",
                                       "Prog Decr",     "Prog Goto",  "Multi Incr",
                                       "Multi Decr",    "Multi GoTo", "Start",
                                       "Stop",          "Continue",   "Transp Up",
                                       "Transp Down",   "Arp ON",     "Unused",
                                       "Mute Zn",       "Arp Order",  "Arp Beats",
                                       "Arp Shift",     "Arp Limit",  "Arp Lmt Op",
                                       "Arp Vel",       "Arp Dur",    "Latch",
                                       "Latch 2",       "Arp Gliss",  "Sus Latch",
                                       "Panic",         "Solo Zone",  "Unused",
                                       "Unused",        "Unused",     "Unused",
                                       "Unused",        "Tap Tempo",  "HM5 Mutes",
                                       "-Arp Shift",    "Shift Patt", "Shift Bank",
                                       "Vel Patt",      "Vel Bank",   "Vel Fixed",
                                       "Shift Key Num", "Shift Key",  "Shift Key Num+Vel",
                                       "Favorites",     "ChInt",      "ChIntKey"};
// SEP_ModDest reads this array at v - 128, so the count pins the last entry to 181.
static_assert(std::size(ownDestinations) == 54, "destinations 128 to 181");

// Modulation source names, beside the shared controller names.
constexpr NamedValue kModulationSources[] = {
    {32, "Chan St"},      {33, "MPress"},    {34, "BMPRESS"},   {35, "PWheel"},    {36, "Bi-Mw1"},
    {37, "AbsPw1"},       {43, "Vol Ctl"},   {44, "Bal Ctl"},   {45, "Pan Ctl"},   {46, "Chan Cnt"},
    {47, "A Clk4"},       {48, "~AClk4"},    {49, "BClk4"},     {50, "~BCkl4"},    {51, "A CLk2"},
    {52, "~A Ckl2"},      {53, "BCkl2"},     {54, "~BCkl2"},    {55, "Tempo"},     {56, "AClock"},
    {57, "~A Clk"},       {58, "BClock"},    {59, "~ Bckl"},    {60, "GPhase1"},   {61, "GPhase2"},
    {62, "GRand1"},       {63, "GRand2"},    {65, "Port Sw"},   {66, "Sos Ped"},   {69, "Frez Pd"},
    {80, "Control E"},    {81, "Control F"}, {82, "Control G"}, {83, "Control H"}, {91, "FX Depth"},
    {96, "Note St"},      {97, "Key St"},    {98, "Key Num"},   {99, "BKeyNum"},   {100, "Attvel"},
    {101, "InvAVel"},     {102, "PPress"},   {103, "BPPress"},  {104, "RelVel"},   {105, "B-AVel"},
    {106, "VTrig1"},      {107, "VTrig2"},   {108, "RandV1"},   {109, "RandV2"},   {110, "ASR1"},
    {111, "ASR2"},        {112, "FUN1"},     {113, "FUN2"},     {114, "LFO1"},     {115, "LFO1PH"},
    {116, "LFO2"},        {117, "Data+MP"},  {118, "FUN 3"},    {119, "FUN 4"},    {120, "AMPENV"},
    {121, "ENV2"},        {122, "ENV3"},     {123, "Loop St"},  {124, "PB Rate"},  {125, "Atk State"},
    {126, "Rel Stat"},    {127, "ON"},       {128, "-ON"},      {129, "GKeyNum"},  {130, "GAttVel"},
    {131, "GLowKey"},     {132, "GHiKey"},   {252, "Roll Off"}, {253, "MPrs+MW"},  {254, "Slider 9 + Sw 9"},
    {255, "Soft Pd+ MW"},
};
static_assert(std::is_sorted(std::begin(kModulationSources), std::end(kModulationSources), byValue));

// The name of v in a table, else among the shared controller names; nullptr for neither.
template <size_t N> const char* nameOrShared(const NamedValue (&table)[N], int v)
{
    // The given table is searched first, so a value present in both would take its name from it.
    if (auto* name = nameIn(table, v)) return name;
    return nameIn(kSharedControllers, v);
}
} // namespace

juce::String ParDes::SEP_ModDest(int v)
{
    // -1 means none; 128 to 181 name the instrument's own destinations and 182 upward give the
    // empty text. Below 128, 7 gives "Volume", 0 "Bank", and an unnamed 3 gives "MIDI 3".
    if (v == -1) return "NONE";
    if (v >= 128) return fromList(ownDestinations, v, 128);
    if (auto* name = nameOrShared(kControllerDestinations, v)) return name;
    return "MIDI " + juce::String(v);
}

juce::String ParDes::PEPModControl(int v)
{
    // Both -1 and 0 read OFF. Named sources reach up to 255, so 252 gives "Roll Off"; an unnamed
    // value gets "MIDI n" only up to 127, so 200 gives the empty text.
    if (v == -1 || v == 0) return "OFF";
    if (auto* name = nameOrShared(kModulationSources, v)) return name;
    return v <= 127 ? "MIDI " + juce::String(v) : juce::String();
}

juce::String ParDes::SEP_FXChnRT(int v)
{
    static const char* const list[] = {"PRG", "POST", "PRE"};
    return fromList(list, v);
}

juce::String ParDes::SEP_Status(int v)
{
    // The list starts at value 1: 1 is Muted, 2 Active, 3 and 4 give empty entries, 6 is Solo; 0
    // lies outside it.
    static const char* const list[] = {"Muted", "Active", "", "", "Solo + Muted", "Solo"};
    return fromList(list, v, 1);
}

juce::String ParDes::MSF_Destin(int v)
{
    static const char* const list[] = {"LOCAL",          "MIDI",          "MIDI+LOCAL",         "USB_MIDI",
                                       "USB_MIDI+LOCAL", "USB_MIDI MIDI", "USB_MIDI+MIDI+LOCAL"};
    // The first entry is value 1, so 1 gives LOCAL and 0 the empty text.
    return fromList(list, v, 1);
}

juce::String ParDes::SEP_BankMode(int v)
{
    static const char* const list[] = {"---", "Ctl 0", "Ctl 32", "Ctl 0/32", "R6420"};
    return fromList(list, v);
}

juce::String ParDes::SEP_NoteMap(int v)
{
    static const char* const list[] = {"OFF",    "Linear", "1 of 2", "2 of 2", "1 of 3",  "2 of 3",  "3 of 3",
                                       "1 of 4", "2 of 4", "3 of 4", "4 of 4", "Inverse", "Constant"};
    return fromList(list, v);
}

juce::String ParDes::SEP_VelCurve(int v)
{
    static const char* const list[] = {"Linear",      "Compress",    "Expand",        "Crossfade",     "Bump",
                                       "Rvrs Linear", "Rvrs Expand", "Rvrs Compress", "Rvrs Crossfade"};
    // Curves are numbered from 1; 0 gives the empty text.
    return fromList(list, v, 1);
}

juce::String ParDes::SEP_RSyncZone(int v)
{
    // 1 to 16 are riffs and 18 to 33 arpeggiators 1 to 16 (18 gives "Arp 1"); 0, 17, 34 and 35 are
    // named.
    if (v == 0) return "First Available";
    if (v >= 1 && v <= 16) return "Riff " + juce::String(v);
    if (v == 17) return "Main Seq.";
    if (v >= 18 && v <= 33) return "Arp " + juce::String(v - 17);
    if (v == 34) return "First Riff Avl";
    if (v == 35) return "First Arp Avl";
    return {};
}

juce::String ParDes::SEP_RSyncType(int v)
{
    static const char* const list[] = {"-----",         "Down Beat", "Any Beat", "DownBeat Wait",
                                       "Any Beat Wait", "Start",     "Loop",     "Stop",
                                       "Start Wait",    "Loop Wait", "Stop Wait"};
    return fromList(list, v);
}

juce::String ParDes::SEP_RSrcTrack(int v)
{
    if (v == -1) return "ALL";
    // Tracks show one-based: 0 gives "1". Widening before the addition keeps the largest int from
    // overflowing.
    return juce::String((std::int64_t)v + 1);
}

juce::String ParDes::SEP_InpCh(int v)
{
    // Every value up to 0 reads None. 1 to 16 are local plus MIDI channels; 17 to 32 are MIDI-only
    // channels 1 to 16, so 20 gives "4 MIDI".
    if (v <= 0) return "None";
    if (v <= 16) return juce::String(v) + " Local + MIDI";
    if (v <= 32) return juce::String(v - 16) + " MIDI";
    if (v == 33) return "Any Local + MIDI";
    if (v == 34) return "Any MIDI";
    return {};
}

juce::String ParDes::SEP_PadControl(int v)
{
    if (v == 0) return "Switches";
    if (v >= 1 && v <= 16) return "Arp Zone " + juce::String(v);
    // Numbering restarts at 1 here, so 17 gives "CC Seq Zone 1".
    if (v >= 17 && v <= 32) return "CC Seq Zone " + juce::String(v - 16);
    return {};
}

juce::String ParDes::Captions_MIX(int code)
{
    static const char* const list[] = {
        "Insert",    "Insert Out",  "FX Alloc",  "AUX 1 FXC",    "Aux 1 Level", "AUX 1 Out",
        "AUX 2 FXC", "Aux 2 Level", "AUX 2 Out", "Pan",          "Level",       "Program",
        "Solo",      "Mute",        nullptr,     "Program Bank", "RFU",         "Program No."};
    // Captions start at code 200, so 211 gives "Program". The null entry for 214, and any code
    // outside 200 to 217, fall back to "Index n".
    const std::int64_t index = (std::int64_t)code - 200;
    if (index >= 0 && index < (std::int64_t)std::size(list) && list[index] != nullptr) return list[index];
    return "Index " + juce::String(code);
}
