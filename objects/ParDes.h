#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <cstdint>
#include <memory>

// The value formatters of the instrument's parameters. Every formatter is a pure static
// function: it takes any integer and answers a value outside the instrument's range with
// the empty text or its stated fallback, so any thread may call it at any time.
class ParDes
{
public:
    ParDes() = default;
    ~ParDes();

    // The black look of every pop-up list of values, files and categories. The caller owns
    // it and keeps it alive while a list that uses it shows (lists answer later, without a
    // modal loop). Message thread only, unlike the formatters.
    static std::unique_ptr<juce::LookAndFeel> setLAF();

    // --- numbers, units and note names ---
    static juce::String KeyListCol(int key);  // "C4" for 60, "C-1" for 0
    static juce::String PEPPORTO(int v);      // portamento rate, "... Key/s"
    static juce::String PEP1VelTrk(int v);    // velocity tracking, "... ct"
    static juce::String SCE_228ms(int v);     // short time, "... mS"
    static juce::String SCE_3000ms(int v);    // long time, "... mS"
    static juce::String SCE_EQWidth(int v);   // equaliser width, no unit
    static juce::String SCE_25088_Frq(int v); // frequency, "... Hz"
    static juce::String SCE_EQRatio(int v);   // compressor ratio, "...:1"
    static juce::String FXF_Gain(int v);      // gain, "... dB"

    // --- name lists and mixer captions ---
    static juce::String SEP_ModDest(int v);
    static juce::String PEPModControl(int v);
    static juce::String SEP_FXChnRT(int v);
    static juce::String SEP_Status(int v);
    static juce::String MSF_Destin(int v);
    static juce::String SEP_BankMode(int v);
    static juce::String SEP_NoteMap(int v);
    static juce::String SEP_VelCurve(int v);
    static juce::String SEP_RSyncZone(int v);
    static juce::String SEP_RSyncType(int v);
    static juce::String SEP_RSrcTrack(int v);
    static juce::String SEP_InpCh(int v);
    static juce::String SEP_PadControl(int v);
    static juce::String Captions_MIX(int code);

    // --- arpeggiator labels (display ids 500 to 599) ---
    static juce::String Let_Arp_Label(int displayId, int value);

    // Entry v of a fixed list whose first entry is value `first`; the empty text outside it.
    template <size_t N> static juce::String fromList(const char* const (&list)[N], int v, int first = 0)
    {
        const std::int64_t index = (std::int64_t)v - first;
        return index >= 0 && index < (std::int64_t)N ? juce::String(list[index]) : juce::String();
    }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ParDes)
};
