#include "objects/ParDes.h"
#include <cstdint>
#include <iterator>

namespace
{
// Controller names that destinations and modulation sources share; nullptr for others.
const char* sharedControllerName(int v)
{
    switch (v)
    {
    case 1:
        return "Mod Wheel";
    case 2:
        return "Breath";
    case 4:
        return "Foot";
    case 5:
        return "Port Time";
    case 6:
        return "Data";
    case 7:
        return "Volume";
    case 8:
        return "Balance";
    case 10:
        return "Pan";
    case 11:
        return "Expression";
    case 16:
        return "Control A";
    case 17:
        return "Control B";
    case 18:
        return "Control C";
    case 19:
        return "Control D";
    case 64:
        return "Sustain";
    case 67:
        return "Soft Ped";
    case 68:
        return "Legato Sw";
    default:
        return nullptr;
    }
}

// Names of MIDI controllers 0 to 127 as destinations; nullptr for unnamed numbers.
const char* controllerDestination(int v)
{
    switch (v)
    {
    case 0:
        return "Bank";
    case 32:
        return "Bank MSB";
    case 65:
        return "MIDI 65";
    case 66:
        return "Sostenut";
    case 69:
        return "Freeze";
    case 80:
        return "MIDI 80";
    case 81:
        return "MIDI 81";
    case 82:
        return "MIDI 82";
    case 83:
        return "MIDI 83";
    case 84:
        return "Portamento";
    case 91:
        return "GM Reverb";
    case 93:
        return "GM Chorus";
    case 96:
        return "Data Incr";
    case 97:
        return "Data Decr";
    case 98:
        return "NRegParL";
    case 99:
        return "NRegParM";
    case 100:
        return "RegParL";
    case 101:
        return "RegParM";
    case 120:
        return "Sound OFF";
    case 121:
        return "Rst Cntrs";
    case 122:
        return "Local";
    case 123:
        return "Notes OFF";
    case 124:
        return "Poly";
    case 125:
        return "Omni";
    case 126:
        return "Mono ON";
    case 127:
        return "Mono OFF";
    default:
        return sharedControllerName(v);
    }
}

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
static_assert(std::size(ownDestinations) == 54, "destinations 128 to 181");

const char* modulationSource(int v)
{
    switch (v)
    {
    case 32:
        return "Chan St";
    case 33:
        return "MPress";
    case 34:
        return "BMPRESS";
    case 35:
        return "PWheel";
    case 36:
        return "Bi-Mw1";
    case 37:
        return "AbsPw1";
    case 43:
        return "Vol Ctl";
    case 44:
        return "Bal Ctl";
    case 45:
        return "Pan Ctl";
    case 46:
        return "Chan Cnt";
    case 47:
        return "A Clk4";
    case 48:
        return "~AClk4";
    case 49:
        return "BClk4";
    case 50:
        return "~BCkl4";
    case 51:
        return "A CLk2";
    case 52:
        return "~A Ckl2";
    case 53:
        return "BCkl2";
    case 54:
        return "~BCkl2";
    case 55:
        return "Tempo";
    case 56:
        return "AClock";
    case 57:
        return "~A Clk";
    case 58:
        return "BClock";
    case 59:
        return "~ Bckl";
    case 60:
        return "GPhase1";
    case 61:
        return "GPhase2";
    case 62:
        return "GRand1";
    case 63:
        return "GRand2";
    case 65:
        return "Port Sw";
    case 66:
        return "Sos Ped";
    case 69:
        return "Frez Pd";
    case 80:
        return "Control E";
    case 81:
        return "Control F";
    case 82:
        return "Control G";
    case 83:
        return "Control H";
    case 91:
        return "FX Depth";
    case 96:
        return "Note St";
    case 97:
        return "Key St";
    case 98:
        return "Key Num";
    case 99:
        return "BKeyNum";
    case 100:
        return "Attvel";
    case 101:
        return "InvAVel";
    case 102:
        return "PPress";
    case 103:
        return "BPPress";
    case 104:
        return "RelVel";
    case 105:
        return "B-AVel";
    case 106:
        return "VTrig1";
    case 107:
        return "VTrig2";
    case 108:
        return "RandV1";
    case 109:
        return "RandV2";
    case 110:
        return "ASR1";
    case 111:
        return "ASR2";
    case 112:
        return "FUN1";
    case 113:
        return "FUN2";
    case 114:
        return "LFO1";
    case 115:
        return "LFO1PH";
    case 116:
        return "LFO2";
    case 117:
        return "Data+MP";
    case 118:
        return "FUN 3";
    case 119:
        return "FUN 4";
    case 120:
        return "AMPENV";
    case 121:
        return "ENV2";
    case 122:
        return "ENV3";
    case 123:
        return "Loop St";
    case 124:
        return "PB Rate";
    case 125:
        return "Atk State";
    case 126:
        return "Rel Stat";
    case 127:
        return "ON";
    case 128:
        return "-ON";
    case 129:
        return "GKeyNum";
    case 130:
        return "GAttVel";
    case 131:
        return "GLowKey";
    case 132:
        return "GHiKey";
    case 252:
        return "Roll Off";
    case 253:
        return "MPrs+MW";
    case 254:
        return "Slider 9 + Sw 9";
    case 255:
        return "Soft Pd+ MW";
    default:
        return sharedControllerName(v);
    }
}
} // namespace

juce::String ParDes::SEP_ModDest(int v)
{
    if (v == -1) return "NONE";
    if (v >= 128) return fromList(ownDestinations, v, 128);
    if (auto* name = controllerDestination(v)) return name;
    return "MIDI " + juce::String(v);
}

juce::String ParDes::PEPModControl(int v)
{
    if (v == -1 || v == 0) return "OFF";
    if (auto* name = modulationSource(v)) return name;
    return v <= 127 ? "MIDI " + juce::String(v) : juce::String();
}

juce::String ParDes::SEP_FXChnRT(int v)
{
    static const char* const list[] = {"PRG", "POST", "PRE"};
    return fromList(list, v);
}

juce::String ParDes::SEP_Status(int v)
{
    static const char* const list[] = {"Muted", "Active", "", "", "Solo + Muted", "Solo"};
    return fromList(list, v, 1);
}

juce::String ParDes::MSF_Destin(int v)
{
    static const char* const list[] = {"LOCAL",          "MIDI",          "MIDI+LOCAL",         "USB_MIDI",
                                       "USB_MIDI+LOCAL", "USB_MIDI MIDI", "USB_MIDI+MIDI+LOCAL"};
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
    return fromList(list, v, 1);
}

juce::String ParDes::SEP_RSyncZone(int v)
{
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
    return juce::String((std::int64_t)v + 1);
}

juce::String ParDes::SEP_InpCh(int v)
{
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
    if (v >= 17 && v <= 32) return "CC Seq Zone " + juce::String(v - 16);
    return {};
}

juce::String ParDes::Captions_MIX(int code)
{
    static const char* const list[] = {
        "Insert",    "Insert Out",  "FX Alloc",  "AUX 1 FXC",    "Aux 1 Level", "AUX 1 Out",
        "AUX 2 FXC", "Aux 2 Level", "AUX 2 Out", "Pan",          "Level",       "Program",
        "Solo",      "Mute",        nullptr,     "Program Bank", "RFU",         "Program No."};
    const std::int64_t index = (std::int64_t)code - 200;
    if (index >= 0 && index < (std::int64_t)std::size(list) && list[index] != nullptr) return list[index];
    return "Index " + juce::String(code);
}
