#include "core/WZ_MidiClock.h"
#include <cmath>

WZ_MidiClock::WZ_MidiClock() : clock(0xF8), cont(0xFB), stop(0xFC) {}

juce::MidiMessage WZ_MidiClock::songPositionFor(double ppq) noexcept
{
    // Before the song's start (pre-roll) or on a position the host cannot give, start is 0;
    // the pointer carries 14 bits.
    const double sixteenths = std::ceil(4.0 * ppq);
    const int s = std::isfinite(sixteenths) && sixteenths > 0.0 ? (int)juce::jmin(sixteenths, 16383.0) : 0;
    return juce::MidiMessage(0xF2, s & 127, (s >> 7) & 127);
}
