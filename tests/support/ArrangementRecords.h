#pragma once
// Arrangement records and preset chunks as the library tests build them.
#include <array>
#include "core/PlugBank.h"

// The record of a factory arrangement (0 "EDM", 1 "Hip Hop", 2 "Rock") whose channel c plays
// programs[c]: bank * 128 + number, high byte first, at byte 24 + 2c.
inline juce::MemoryBlock arrangementPlaying(int factory, const std::array<int, 16>& programs)
{
    auto record = PlugBank::factoryArrangement(factory);
    auto* r = static_cast<juce::uint8*>(record.getData());
    for (int c = 0; c < 16; ++c)
    {
        r[24 + 2 * c] = (juce::uint8)(programs[(size_t)c] >> 8);
        r[25 + 2 * c] = (juce::uint8)(programs[(size_t)c] & 0xFF);
    }
    return record;
}

// Programs for the 16 channels: channel c plays first + step * c.
inline std::array<int, 16> programsFrom(int first, int step)
{
    std::array<int, 16> programs{};
    for (int c = 0; c < 16; ++c)
        programs[(size_t)c] = first + step * c;
    return programs;
}

// A preset chunk of this plug-in: its marker, then the record.
inline juce::MemoryBlock presetChunkHolding(const juce::MemoryBlock& record)
{
    juce::MemoryBlock chunk("R5730PluginSettingsVersion100", 29);
    chunk.append(record.getData(), record.getSize());
    return chunk;
}
