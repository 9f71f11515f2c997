#include "objects/RL6Class.h"
#include "objects/ParDes.h"
#include <cstdint>
#include <vector>

namespace
{
using juce::String;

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
    return v == 0 ? String("OFF") : decimal((std::int64_t)v - 96) + " dB";
}

String modeFallback(int v)
{
    return v < 0 ? String("PER KEY") : v == 0 ? String("AUTO") : decimal(v);
}

// Values 2 to 9 of the three curve lists; nullptr elsewhere.
const char* curveTail(int v)
{
    static const char* const tail[] = {"Compress",    "Expand",      "Crossfade",     "Bump",
                                       "Rvrs Linear", "Rvrs Expand", "Rvrs Compress", "Rvrs Crossfade"};
    return v >= 2 && v <= 9 ? tail[v - 2] : nullptr;
}

// -1 "NONE", 0 and 1 their own texts, 2 to 9 the curve tail, else the mode fallback.
String curveList(int v, const char* zero, const char* one)
{
    if (v == -1) return "NONE";
    if (v == 0) return zero;
    if (v == 1) return one;
    if (auto* t = curveTail(v)) return t;
    return modeFallback(v);
}

// Note name with a blank before the octave ("C 4"); negative values read "None".
String spacedNoteName(int v)
{
    static const char* const names[12] = {"C ",  "C# ", "D ",  "D# ", "E ",  "F ",
                                          "F# ", "G ",  "G# ", "A ",  "A# ", "B "};
    if (v < 0) return "None";
    return String(names[v % 12]) + decimal(v / 12 - 1);
}

bool isOneOf(int id, std::initializer_list<int> ids)
{
    for (auto i : ids)
        if (i == id) return true;
    return false;
}

String tableA(int id, int v)
{
    switch (id)
    {
    case 103:
        return ParDes::PEPPORTO(v);
    case 104:
        return ParDes::PEP1VelTrk(v);
    case 105:
        return ParDes::SEP_ModDest(v);
    case 106:
        if (v == 0) return "Fixed";
        if (v == 1) return "+MIDI";
        return ParDes::PEPPORTO(v);
    case 107:
        if (v == 0) return "< 0 >";
        return v < 0 ? "L: " + decimal(-(std::int64_t)v) : "R: " + decimal(v);
    case 108:
        return decimal(v) + " dB";
    case 109:
        if (v == 0) return "OFF";
        if (v == 1) return "Velm 1";
        if (v == 2) return "Velm 2";
        return decimal(v) + " dB";
    case 112:
    case 117:
    case 123:
    case 124:
    case 125:
    case 127:
        return {};
    case 118:
    case 119:
        return dbFrom96(v);
    case 120:
        return v == 0 ? "Pre" : "Post";
    case 121:
        return v == 0 ? "A" : "B";
    case 122:
        return onOff(v);
    case 126:
        if (v == 0) return "dB";
        if (v == 1) return "%";
        return decimal((std::int64_t)v - 96) + " dB";
    case 130:
        if (v < 0) return "Current";
        return v == 0 ? String("Auto") : "Channel " + decimal(v);
    case 131:
        if (v < 0) return "Switch";
        if (v == 0) return "Arp";
        if (v == 1) return "CC Sequencer";
        if (v == 2) return "Note/Chords";
        return decimal((std::int64_t)v - 1);
    case 132:
        return spacedNoteName(v);
    case 134:
        return v == 0 ? "Off" : "On";
    case 135:
        return v < 0 ? String("Per Note") : v == 0 ? String("Auto") : decimal(v);
    default:
        return decimal(v);
    }
}

String tableB(int id, int v)
{
    if (isOneOf(id, {204, 254, 259})) return ParDes::PEP1VelTrk(v);
    if (isOneOf(id, {206, 260})) return onOff(v);
    if (isOneOf(id, {207, 255})) return decimal(v) + " ST";
    if ((id >= 209 && id <= 214) || isOneOf(id, {243, 249, 252})) return ParDes::SEP_ModDest(v);
    if (id == 245) return decimal(v) + " dB";
    if (id == 256) return decimal(v) + " ct";
    if (id == 261) return v == 0 ? "Pre" : "Post";
    if (isOneOf(id, {200, 201, 215, 220, 241, 262}) || id >= 264) return decimal(v);
    return {}; // the remaining ids of this hundred show nothing
}

String tableC(int id, int v)
{
    switch (id)
    {
    case 303:
        return v == 0 ? String("MASTER") : v == 1 ? String("MULTI") : ParDes::SCE_228ms(v);
    case 304:
        return v == 0 ? String("EQ=>Compressor") : v == 1 ? String("Compressor=>EQ") : ParDes::SCE_228ms(v);
    case 305:
        return v == 0   ? String("Master FX Enabled")
               : v == 1 ? String("Master FX Bypassed")
                        : ParDes::SCE_228ms(v);
    case 306:
        return ParDes::SCE_228ms(v);
    case 307:
        return ParDes::SCE_3000ms(v);
    case 308:
        return ParDes::SCE_EQWidth(v);
    case 309:
        return ParDes::SCE_25088_Frq(v);
    case 310:
        return ParDes::SCE_EQRatio(v);
    case 311:
        return ParDes::FXF_Gain(v);
    case 312:
        return v == 0 ? String("OUT") : v == 1 ? String("IN") : v == 2 ? String("RIGHT") : String();
    case 313:
        return v == 0 ? String("L+R") : v == 1 ? String("LEFT") : v == 2 ? String("RIGHT") : String();
    case 314:
        return v == 0 ? String("(L + R) / 2") : v == 1 ? String("LEFT") : v == 2 ? String("RIGHT") : String();
    case 315:
        return v == 0 ? String("N") : v == 1 ? String("(Y)") : v == 2 ? String("Y") : String();
    case 317:
        return v == 0 ? String("Auto") : v == 1 ? String("A") : v == 2 ? String("B") : String();
    case 318:
        return v == 0 ? String("NO") : v == 1 ? String("YES") : ParDes::SEP_ModDest(v);
    case 319:
    case 337:
        return ParDes::SEP_ModDest(v);
    case 320:
        return v == 0   ? String("Zone Mutes ")
               : v == 1 ? String("HM5 Control")
               : v == 2 ? String("Once")
                        : String();
    case 321:
        return v == 0 ? String("None") : v == 1 ? String("Forever") : v == 2 ? String("Once") : String();
    case 324:
        return "Channel " + decimal((std::int64_t)v + 1);
    case 327:
        return ParDes::SEP_Status(v);
    case 328:
        return ParDes::MSF_Destin(v);
    case 329:
        return ParDes::SEP_BankMode(v);
    case 330:
        return v == -1 ? String("NONE") : decimal(v);
    case 331:
        return decimal(v) + " ST";
    case 332:
        return ParDes::SEP_NoteMap(v);
    case 333:
    case 366:
        return decimal(v) + "%";
    case 336:
        return ParDes::SEP_VelCurve(v);
    case 338:
    case 341:
    case 342:
    case 343:
    case 367:
    case 369:
        return {};
    case 339:
        return curveList(v, "Absolute", "Relative");
    case 340:
        return curveList(v, "One Section", "Three Sections");
    case 344:
        return v == 0 ? String("OFF") : "Arp " + decimal(v);
    case 352:
        return v < 0 ? String("PROG") : decimal(v) + " ST";
    case 353:
        return v < 0 ? String("PROG") : decimal(v) + " ct";
    case 354:
        return v < 0 ? String("NONE") : decimal(v);
    case 355:
        return ParDes::SEP_RSyncZone(v);
    case 356:
        return "1/" + decimal(v);
    case 357:
        return ParDes::SEP_RSyncType(v);
    case 358:
        return ParDes::SEP_RSrcTrack(v);
    case 359:
        return decimal(v) + " bpm";
    case 363:
        return v < 0 ? String("NONE") : ParDes::KeyListCol(v);
    case 364:
        return v == -1 ? String("PRG") : decimal(v);
    case 365:
        return onOff(v);
    case 368:
        return v == 0 ? String("Internal") : v == 1 ? String("External") : String();
    case 370:
        return v == 0 ? String("AUTO") : decimal(v);
    case 371:
        return v == 0 ? String("This Zone") : v == 1 ? String("All Zones") : ParDes::SEP_FXChnRT(v);
    case 372:
        return v == 0 ? String("Start/Stop") : v == 1 ? String("One Shot") : ParDes::SEP_FXChnRT(v);
    case 373:
        return v == 0 ? String("Parameter") : v == 1 ? String("Controller") : ParDes::SEP_FXChnRT(v);
    case 375:
        return ParDes::SEP_FXChnRT(v);
    case 376:
        return ParDes::SEP_InpCh(v);
    case 377:
        return curveList(v, "Momentary", "Linear");
    case 378:
        return v == -1  ? String("NONE")
               : v == 0 ? String("Momentary")
               : v == 1 ? String("Toggled")
                        : modeFallback(v);
    case 379:
        return v == -1 ? String("NONE") : v == 0 ? String("OFF") : v == 1 ? String("ON") : modeFallback(v);
    case 380:
        return v == -2   ? String("SEQUENCE")
               : v == -1 ? String("MULTI")
               : v == 0  ? String("EXTERNAL")
                         : String("BPM");
    case 381:
        return ParDes::PEPModControl(v);
    case 382:
        return v == -1  ? String("OFF")
               : v == 0 ? String("MIDI CC")
               : v == 1 ? String("Notes/Chord")
                        : modeFallback(v);
    case 383:
        return v == 0 ? String("Both") : v == 1 ? String("Only SW") : modeFallback(v);
    case 384:
        return modeFallback(v);
    case 385:
        return v == 0 ? "Traditional" : "Fixed";
    case 386:
        return ParDes::SEP_PadControl(v);
    default:
        return decimal(v);
    }
}

String tableD(int id, int v)
{
    switch (id)
    {
    case 744:
        return "Bank " + decimal((std::int64_t)v + 1);
    case 777:
        return ParDes::KeyListCol(v);
    case 778:
        return onOff(v);
    case 779:
        return v < 0 ? String("OFF") : decimal(v);
    case 780:
        return decimal(v) + " ST";
    case 781:
        return decimal(v) + " ct";
    case 782:
        return decimal(v) + "%";
    case 783:
        return v < 0 ? String("NONE") : decimal(v);
    case 784:
        return decimal(v) + " dB";
    default:
        return {};
    }
}

// The instrument's type code of the store that an object-name display id selects; 0 for none.
int storeTypeOfDisplayId(int displayId)
{
    switch (displayId / 100)
    {
    case 21:
        return 138; // programs
    case 22:
        return 156; // FX chains
    case 23:
        return 112; // songs
    case 24:
        return 163; // shift patterns
    case 25:
        return 164; // velocity patterns
    case 26:
        return 103; // intonation tables
    case 27:
        return 133; // keymaps
    case 28:
        return 155; // setups
    case 29:
        return 168; // arpeggiators
    default:
        return 0;
    }
}
} // namespace

juce::String RL6Class::GetParDes(int displayId, int value) const
{
    if (displayId <= 99) return decimal(value);
    if (displayId <= 199) return tableA(displayId, value);
    if (displayId <= 299) return tableB(displayId, value);
    if (displayId <= 399) return tableC(displayId, value);
    if (displayId == 400)
        return value == 0   ? String("NONE")
               : value == 1 ? String("PROGRAM")
               : value == 2 ? String("MULTI")
                            : decimal(value);
    if (displayId <= 499) return decimal(value);
    if (displayId <= 599) return ParDes::Let_Arp_Label(displayId, value);
    if (displayId <= 2000) return tableD(displayId, value);
    return Get_ObjName(displayId, value);
}

juce::String RL6Class::Get_ObjName(int displayId, int value) const
{
    if (value <= 0) return (displayId == 2103 || displayId == 2104) ? "Current Program" : "NONE";

    const String prefix = decimal(value) + " ";
    const int type = storeTypeOfDisplayId(displayId);
    const int kind = displayId % 100;
    const bool namesStore = type != 0 && displayId >= 2100 && displayId <= 2999;

    if (namesStore && displayId == 2900 && value == 1) return "Edited Arp";

    const bool withNumber = namesStore && (kind == 0 || (type == kObjProgram && kind >= 2 && kind <= 4));
    const bool nameAlone = namesStore && kind == 1;
    if (!withNumber && !nameAlone) return prefix;

    const String name = objectNameLookup ? objectNameLookup(type, value) : String();
    return withNumber ? prefix + name : name;
}

std::optional<int> RL6Class::ParameterMenus(int displayId, int minValue, int maxValue) const
{
    // Items carry their position (from 1) rather than the value, so every value can be chosen,
    // negative ones included; 0 is the menu's own answer for "dismissed".
    juce::PopupMenu menu;
    std::vector<int> itemValues;
    String previous;
    bool first = true;
    for (std::int64_t v = minValue; v <= maxValue; ++v)
    {
        auto text = GetParDes(displayId, (int)v);
        if (first || text != previous)
        {
            itemValues.push_back((int)v);
            menu.addItem((int)itemValues.size(), text, true, false);
            previous = text;
            first = false;
        }
    }

    int chosen = 0;
    if (valueMenuShower)
    {
        chosen = valueMenuShower(menu);
    }
    else
    {
        JUCE_ASSERT_MESSAGE_THREAD
        auto look = ParDes::setLAF(); // must outlive the shown menu
        menu.setLookAndFeel(look.get());
        chosen = menu.showMenu(juce::PopupMenu::Options().withMousePosition());
    }

    if (chosen < 1 || chosen > (int)itemValues.size()) return std::nullopt;
    return itemValues[(size_t)chosen - 1];
}
