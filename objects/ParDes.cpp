/*
 * Turns raw parameter values of the instrument into display text. Each formatter splits its input
 * range into pieces with their own step, worked out by integer arithmetic or a table lookup.
 * Values outside every piece get the empty text or a fixed fallback. Results counted in tenths go
 * through fixedTenths, so a value such as 5.3 prints exactly; the black pop-up look is built
 * separately and handed to its caller.
 */
#include "objects/ParDes.h"
#include <cstdint>

namespace
{
// Tenths as a fixed one-decimal text ("-0.2", "5.3"), without the rounding noise of binary fractions.
juce::String fixedTenths(std::int64_t tenths)
{
    // Sign and magnitude are split so the remainder is never negative: for -2 the magnitude is 2,
    // giving "-" + "0" + "." + "2" = "-0.2"; for 53 it gives "5.3".
    const auto magnitude = tenths < 0 ? -tenths : tenths;
    return juce::String(tenths < 0 ? "-" : "") + juce::String(magnitude / 10) + "." +
           juce::String(magnitude % 10);
}

// The frequencies of the equaliser, 440 * 2^((v - 57) / 12) rounded, for v = -2 to 127.
// The first entry is the instrument's own reading of -2.
constexpr std::uint32_t frequencyTable[130] = {
    14u,    15u,    16u,    17u,    18u,    19u,    21u,    22u,    23u,    24u,    26u,    28u,    29u,
    31u,    33u,    35u,    37u,    39u,    41u,    44u,    46u,    49u,    52u,    55u,    58u,    62u,
    65u,    69u,    73u,    78u,    82u,    87u,    92u,    98u,    104u,   110u,   117u,   123u,   131u,
    139u,   147u,   156u,   165u,   175u,   185u,   196u,   208u,   220u,   233u,   247u,   262u,   277u,
    294u,   311u,   330u,   349u,   370u,   392u,   415u,   440u,   466u,   494u,   523u,   554u,   587u,
    622u,   659u,   698u,   740u,   784u,   831u,   880u,   932u,   988u,   1047u,  1109u,  1175u,  1245u,
    1319u,  1397u,  1480u,  1568u,  1661u,  1760u,  1865u,  1976u,  2093u,  2217u,  2349u,  2489u,  2637u,
    2794u,  2960u,  3136u,  3322u,  3520u,  3729u,  3951u,  4186u,  4435u,  4699u,  4978u,  5274u,  5588u,
    5920u,  6272u,  6645u,  7040u,  7459u,  7902u,  8372u,  8870u,  9397u,  9956u,  10548u, 11175u, 11840u,
    12544u, 13290u, 14080u, 14917u, 15804u, 16744u, 17740u, 18795u, 19912u, 21096u, 22351u, 23680u, 25088u};

// Widths for values 0 to 24, read by direct index in SCE_EQWidth; values 0 and 1 both read
// "0.010".
const char* const eqWidthList[25] = {"0.010", "0.010", "0.011", "0.013", "0.014", "0.015", "0.015",
                                     "0.016", "0.018", "0.019", "0.020", "0.021", "0.024", "0.025",
                                     "0.028", "0.030", "0.031", "0.034", "0.035", "0.038", "0.040",
                                     "0.041", "0.044", "0.045", "0.048"};
} // namespace

ParDes::~ParDes() = default;

std::unique_ptr<juce::LookAndFeel> ParDes::setLAF()
{
    // The caller takes ownership of the look; only the five pop-up menu colours differ from a
    // plain LookAndFeel_V2.
    auto laf = std::make_unique<juce::LookAndFeel_V2>();
    laf->setColour(juce::PopupMenu::backgroundColourId, juce::Colour(0xFF000000));
    laf->setColour(juce::PopupMenu::textColourId, juce::Colour(0xFFFFFFFF));
    laf->setColour(juce::PopupMenu::headerTextColourId, juce::Colour(0xFFFFFFFF));
    laf->setColour(juce::PopupMenu::highlightedBackgroundColourId, juce::Colour(0xFF808080));
    laf->setColour(juce::PopupMenu::highlightedTextColourId, juce::Colour(0xFFFFFFFF));
    return laf;
}

juce::String ParDes::KeyListCol(int key)
{
    static const char* const names[12] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    // Key 60 gives octave 5 and note 0, so "C" + "4"; key 0 gives "C-1". A negative key that is
    // not a multiple of 12 has a negative remainder and gets no note name: -1 gives octave 0 and
    // note -1, hence just "-1".
    const int octave = key / 12, note = key % 12; // both truncate toward zero
    return juce::String(note >= 0 ? names[note] : "") + juce::String(octave - 1);
}

juce::String ParDes::PEPPORTO(int v)
{
    // Rate in tenths of a key per second, range by range.
    const std::int64_t x = v;
    std::int64_t tenths;
    // Widening to 64 bits keeps every product below in range for any int. Examples: 0 gives 10
    // tenths, "1.0 Key/s"; 21 gives 53, "5.3"; 48 gives 10 * 28 = 280, "28.0"; 127 gives 10 *
    // 3000, "3000.0". Each branch takes every value up to its bound, so all values up to 20 use
    // the first line; above 127 the text is empty.
    if (x <= 20)
        tenths = 10 + 2 * x;
    else if (x <= 22)
        tenths = 50 + 3 * (x - 20);
    else if (x <= 31)
        tenths = 60 + 5 * (x - 23);
    else if (x <= 47)
        tenths = 10 * (x - 21);
    else if (x <= 59)
        tenths = 10 * (26 + 2 * (x - 47));
    else if (x <= 61)
        tenths = 10 * (53 + 3 * (x - 60));
    else if (x <= 70)
        tenths = 10 * (60 + 5 * (x - 62));
    else if (x <= 86)
        tenths = 10 * (100 + 10 * (x - 70));
    else if (x <= 98)
        tenths = 10 * (280 + 20 * (x - 87));
    else if (x <= 100)
        tenths = 10 * (530 + 30 * (x - 99));
    else if (x <= 109)
        tenths = 10 * (600 + 50 * (x - 101));
    else if (x <= 125)
        tenths = 10 * (1100 + 100 * (x - 110));
    else if (x <= 127)
        tenths = 10 * (2800 + 200 * (x - 126));
    else
        return {};
    return fixedTenths(tenths) + " Key/s";
}

juce::String ParDes::PEP1VelTrk(int v)
{
    // The two halves of the curve are not mirror images; the instrument reads them this way.
    const std::int64_t x = v;
    std::int64_t cents;
    // Examples: -123 gives 500 * 0 - 7200 = -7200; -118 is fixed at -5300; -117 gives -5000; -19
    // to 19 pass through unchanged; 20 gives 22; 121 gives 6500; 123 gives 7200. Above 123 the
    // text is empty.
    if (x <= -119)
        cents = 500 * (x + 123) - 7200;
    else if (x == -118)
        cents = -5300;
    else if (x <= -77)
        cents = 100 * x + 6700;
    else if (x <= -65)
        cents = 50 * x + 2850;
    else if (x <= -55)
        cents = 20 * x + 900;
    else if (x <= -45)
        cents = 10 * x + 350;
    else if (x <= -35)
        cents = 5 * x + 125;
    else if (x <= -20)
        cents = 2 * x + 20;
    else if (x <= 19)
        cents = x;
    else if (x <= 34)
        cents = 2 * x - 18;
    else if (x <= 45)
        cents = 5 * x - 120;
    else if (x <= 55)
        cents = 10 * x - 350;
    else if (x <= 65)
        cents = 20 * x - 900;
    else if (x <= 77)
        cents = 50 * x - 2850;
    else if (x <= 117)
        cents = 100 * x - 6700;
    else if (x == 118)
        cents = 5300;
    else if (x <= 121)
        cents = 500 * x - 54000;
    else if (x == 122)
        cents = 6700;
    else if (x == 123)
        cents = 7200;
    else
        return {};
    return juce::String(cents) + " ct";
}

juce::String ParDes::SCE_228ms(int v)
{
    // Below 100 the value counts tenths of a millisecond (5 gives 0.5); 100 to 189 step by 1 ms
    // from 10 to 99; 190 to 255 step by 2 ms from 100 to 230.
    if (v >= 0 && v <= 99) return juce::String(v / 10.0) + " mS";
    if (v >= 100 && v <= 189) return juce::String(v - 90) + " mS";
    if (v >= 190 && v <= 255) return juce::String(2 * v - 280) + " mS";
    return {};
}

juce::String ParDes::SCE_3000ms(int v)
{
    int ms;
    if (v < 0 || v > 255) return {};
    // Steps widen with the value: 59 gives 59, 175 gives 500, 225 gives 1000, 245 gives 2000 and
    // 255 gives 3000 mS; values outside 0 to 255 were turned away above.
    if (v <= 59)
        ms = v;
    else if (v <= 102)
        ms = 2 * v - 60;
    else if (v <= 174)
        ms = 5 * v - 375;
    else if (v <= 224)
        ms = 10 * v - 1250;
    else if (v <= 244)
        ms = 50 * v - 10250;
    else
        ms = 100 * v - 22500;
    return juce::String(ms) + " mS";
}

juce::String ParDes::SCE_EQWidth(int v)
{
    if (v >= 0 && v <= 24) return eqWidthList[v];
    // Past the table the step grows range by range while the digits after the point shrink: 25
    // gives "0.050", 35 gives "0.10", 45 "0.20", 60 "0.50", 151 "5.05". The fixed decimal count
    // keeps binary fraction noise out of the text.
    if (v >= 25 && v <= 34) return juce::String((float)(0.05 + 0.005 * (v - 25)), 3);
    if (v >= 35 && v <= 44) return juce::String((float)(0.1 + 0.01 * (v - 35)), 2);
    if (v >= 45 && v <= 59) return juce::String((float)(0.2 + 0.02 * (v - 45)), 2);
    if (v >= 60 && v <= 151) return juce::String((float)(0.5 + 0.05 * (v - 60)), 2);
    return {};
}

juce::String ParDes::SCE_25088_Frq(int v)
{
    // Index v + 2 shifts -2 to entry 0: -2 gives 14 Hz, 57 gives entry 59, 440 Hz, and 127 gives
    // 25088 Hz.
    if (v >= -2 && v <= 127) return juce::String(frequencyTable[v + 2]) + " Hz";
    // Values -20 to -3 all read 8 Hz; anything else, above 127 included, reads 0 Hz rather than
    // the empty text.
    if (v >= -20 && v <= -3) return "8 Hz";
    return "0 Hz";
}

juce::String ParDes::SCE_EQRatio(int v)
{
    // Three linear pieces: 0 to 39 step 0.1 from 1.0, 40 to 64 step 0.2 from 5.0, 65 to 84 step
    // 0.5 from 10.0; 85 to 89 are named by the switch below.
    if (v >= 0 && v <= 39) return juce::String(1.0 + 0.1 * v) + ":1";
    if (v >= 40 && v <= 64) return juce::String(5.0 + 0.2 * (v - 40)) + ":1";
    if (v >= 65 && v <= 84) return juce::String(10.0 + 0.5 * (v - 65)) + ":1";
    switch (v)
    {
    case 85:
        return "20.0:1";
    case 86:
        return "30.0:1";
    case 87:
        return "50.0:1";
    case 88:
        return "100.0:1";
    case 89:
        return "INF";
    default:
        return {};
    }
}

juce::String ParDes::FXF_Gain(int v)
{
    // -128 is kept for off. From -127 to -96 the value plus 48 is whole decibels (-127 gives
    // -79.0, -96 gives -48.0); every other value counts half decibels, so -95 gives -47.5 and 127
    // gives 63.5.
    if (v == -128) return "OFF";
    const float db = (v >= -127 && v <= -96) ? (float)(v + 48) : (float)v / 2.0f;
    return juce::String(db, 1) + " dB";
}
