#pragma once
#include <cstring>

// The plug-in's state chunks as the host and the bank and program files keep them: a
// marker, a version text, then the records.
namespace StateChunk
{
inline constexpr char kBankMarker[] = "R5730_Plugin_Bank";
inline constexpr char kPresetMarker[] = "R5730PluginSettings";
inline constexpr char kVersion[] = "Version100";
inline constexpr int kBankMarkerSize = (int)sizeof(kBankMarker) - 1;     // 17
inline constexpr int kPresetMarkerSize = (int)sizeof(kPresetMarker) - 1; // 19
inline constexpr int kVersionSize = (int)sizeof(kVersion) - 1;           // 10
// Where the records start.
inline constexpr int kBankHead = kBankMarkerSize + kVersionSize;     // 27
inline constexpr int kPresetHead = kPresetMarkerSize + kVersionSize; // 29

// The host's own state carries, after the bank chunk, what the bank alone cannot give
// back: the current program and the live arrangement with every row's value.
//   marker "R5730_Live_State" (16 bytes), version (4), current program (4),
//   preset chunk length (4), the preset chunk (329), row count (4), one value per row (4 each).
// Numbers are little-endian 32-bit, values signed. Bank and program files never carry it.
inline constexpr char kLiveMarker[] = "R5730_Live_State";
inline constexpr int kLiveMarkerSize = (int)sizeof(kLiveMarker) - 1; // 16
inline constexpr int kLiveVersion = 1;
inline constexpr int kLiveVersionAt = kLiveMarkerSize;
inline constexpr int kLiveProgramAt = kLiveVersionAt + 4;
inline constexpr int kLivePresetLengthAt = kLiveProgramAt + 4;
inline constexpr int kLivePresetAt = kLivePresetLengthAt + 4; // 28
// A row value further out than the instrument's two-byte fields is damage.
inline constexpr int kLowestRowValue = -32768, kHighestRowValue = 65535;
} // namespace StateChunk
