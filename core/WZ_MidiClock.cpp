#include "core/WZ_MidiClock.h"

WZ_MidiClock::WZ_MidiClock()
    : clock(0xF8), cont(0xFB), stop(0xFC), songPosition(0xF2, 0x00, 0x00)
{
}
