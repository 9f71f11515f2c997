#pragma once
#include <algorithm>

// Where each setting stands in the settings file's list of values.
namespace SettingsAt
{
enum : int
{
    // The editor's size, written on every resize and read by nothing: kept for the file
    // format, so a file written here carries the size it always carried.
    kEditorWidth = 6,
    kEditorHeight = 7,
    kThruHostToInstrument = 8,
    kDelayTableMark = 10, // holds kDelayTableMarkValue once the user delay table below is set up
    kUserDelayFirst = 11, // user delays: 11 to 16, then 18
    kUserDelayLast = 16,
    kLatencyPreset = 17, // a LatencyPreset
    kUserDelayExtra = 18,
    // The keyboard channel 1 to 16: one outside is rewritten as 1 at start-up, and then not
    // read, as the keyboard always starts on channel 1. Kept for the file format.
    kKeyboardChannel = 42,
    kClockOn = 43,
    kThruInstrumentToHost = 46,
    kProgramChangeByAutomation = 47,
    // The positions the reader keeps; later entries of a file are dropped at the next start.
    kCount = 55
};
inline constexpr int kDelayTableMarkValue = 333;
// The user delay table's seven entries and where the settings keep each: 0 to 5 at 11 to
// 16, the last at 18.
inline constexpr int kUserDelayEntries = 7;
static_assert(kUserDelayLast - kUserDelayFirst + 1 == kUserDelayEntries - 1);

// Called only where a position would be dropped by the reader, which stops the compile.
void positionBeyondWhatTheReaderKeeps();
} // namespace SettingsAt

// The latency presets the settings and the engine keep: the user's table, or a fixed delay
// for a small, medium or large host buffer. Any other value means none.
namespace LatencyPreset
{
enum : int
{
    kUser = 400,
    kSmall = 401,
    kMedium = 402,
    kLarge = 403
};
} // namespace LatencyPreset

// A position that a write may name: one the reader keeps, below SettingsAt::kCount. Made only
// from a constant, checked when the code is compiled, so a value is never written where the
// next start drops it.
class SettingsPosition
{
public:
    consteval SettingsPosition(int position) : at(position)
    {
        if (position < 0 || position >= SettingsAt::kCount) SettingsAt::positionBeyondWhatTheReaderKeeps();
    }
    constexpr operator int() const noexcept { return at; }

private:
    int at;
};

namespace SettingsAt
{
inline constexpr SettingsPosition kUserDelayPositions[kUserDelayEntries] = {
    kUserDelayFirst,     kUserDelayFirst + 1, kUserDelayFirst + 2, kUserDelayFirst + 3,
    kUserDelayFirst + 4, kUserDelayLast,      kUserDelayExtra};

// Where the settings keep entry 0 to 6 of the user delay table; an entry outside counts as
// the nearest one.
constexpr SettingsPosition userDelayPosition(int entry) noexcept
{
    return kUserDelayPositions[std::clamp(entry, 0, kUserDelayEntries - 1)];
}
} // namespace SettingsAt
