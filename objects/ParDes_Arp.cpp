/*
 * Labels the arpeggiator's display values by display id. Some ids pick a name from a fixed list
 * through fromList, which answers the empty text outside the list; others add a unit or prefix to
 * the number; every id without a case shows the plain number.
 */
#include "objects/ParDes.h"
#include <cstdint>

juce::String ParDes::Let_Arp_Label(int displayId, int value)
{
    // Ids 503, 510, 514 and 517 have no case and, like any other unlisted id, reach the default
    // and show the value as a number.
    switch (displayId)
    {
    case 500:
        return value == 0 ? "OFF" : "ON";
    case 501:
    {
        static const char* const list[] = {"Keys",   "Overplay", "Arpeg",     "Add",          "Auto",
                                           "Pedals", "AutoHold", "1NoteAuto", "1NoteAutoLow", "1NoteAutoHi"};
        return fromList(list, value);
    }
    case 502:
    {
        static const char* const list[] = {"Played", "Upwards", "Downwards", "UpDown",      "UpDown Repeat",
                                           "Random", "Shuffle", "Walking",   "Simultaneous"};
        return fromList(list, value);
    }
    case 504:
        // The value is the divisor, so 16 gives "1/16".
        return "1/" + juce::String(value);
    case 505:
        if (value == -1) return "Off";
        if (value == 0) return "Classic";
        if (value == 1) return "Step Sequencer";
        return {};
    case 506:
    {
        static const char* const list[] = {"Stop",        "Reset",          "Unipolar",     "Bipolar",
                                           "Float Reset", "Float Unipolar", "Float Bipolar"};
        return fromList(list, value);
    }
    case 507:
        return value == 0 ? "Fixed" : "Pattern";
    case 508:
        if (value == 0) return "Alg";
        if (value == 1) return "Pattern";
        return {};
    case 509:
        return juce::String(value) + "%";
    case 511:
    {
        static const char* const list[] = {
            "First",      "Played",     "Last",       "Aftertouch", "MIDI 109",   "Fixed",
            "Pattern",    "Human1",     "Human2",     "Human3",     "Human4",     "Chimp1",
            "Chimp2",     "Chimp3",     "Chimp4",     "MissNotes1", "MissNotes2", "MissNotes3",
            "MissNotes4", "MissNotes5", "MissNotes6", "MissNotes7", "MissNotes8", "MissNotes9"};
        return fromList(list, value);
    }
    case 512:
        return juce::String(value) + " ST";
    case 513:
    {
        static const char* const list[] = {"NONE",    "Long-Short", "Long-2Short", "Long-3Short",
                                           "6 Short", "8 Short",    "12 Short",    "16 Short"};
        // -1 and 0 both read NONE; unlike the other lists, values past the end show as plain
        // numbers rather than the empty text.
        if (value == -1) return "NONE";
        return value >= 0 && value <= 7 ? juce::String(list[value]) : juce::String(value);
    }
    case 515:
        // Every value of 19 and below reads System; 120 gives "120 bpm".
        return value <= 19 ? juce::String("System") : juce::String(value) + " bpm";
    case 516:
        // Always two digits after the point: 5 gives ".05", 25 gives ".25".
        return (value >= 10 ? "." : ".0") + juce::String(value);
    case 518:
        return value < 0 ? juce::String("NONE") : KeyListCol(value);
    case 519:
        // 0 and 1 both read NONE, 2 is named, and 3 upward show as numbers.
        if (value == 0 || value == 1) return "NONE";
        if (value == 2) return "Any Beat";
        return juce::String(value);
    default:
        return juce::String(value);
    }
}
