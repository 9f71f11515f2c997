#pragma once

// Where each setting stands in the settings file's list of values.
namespace SettingsAt
{
enum : int
{
    kEditorWidth = 6,
    kEditorHeight = 7,
    kThruHostToInstrument = 8,
    kDelayTableMark = 10, // holds kDelayTableMarkValue once the user delay table below is set up
    kUserDelayFirst = 11, // user delays: 11 to 16, then 18
    kUserDelayLast = 16,
    kLatencyPreset = 17,
    kUserDelayExtra = 18,
    kKeyboardChannel = 42,
    kClockOn = 43,
    kThruInstrumentToHost = 46,
    kProgramChangeByAutomation = 47,
    kCount = 55
};
inline constexpr int kDelayTableMarkValue = 333;
// The user delay table's seven entries and where the settings keep each: 0 to 5 at 11 to
// 16, the last at 18.
inline constexpr int kUserDelayEntries = 7;
constexpr int userDelayPosition(int entry) noexcept
{
    return entry < kUserDelayEntries - 1 ? kUserDelayFirst + entry : kUserDelayExtra;
}
} // namespace SettingsAt
