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
} // namespace StateChunk
