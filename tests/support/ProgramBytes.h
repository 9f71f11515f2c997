#pragma once
// Program objects built byte by byte for tests: an info section of named records and a
// VPSection after it.
#include "support/BankImages.h"
#include "support/Bytes.h"
#include "objects/ObjProgramBankClass.h"
#include <juce_core/juce_core.h>
#include <string>
#include <vector>

struct InfoRecord
{
    int id, controller;
    std::string name;
};
using BankImages::VpEntry;

inline void put16(Bytes& b, int v)
{
    b.push_back((juce::uint8)((v >> 8) & 0xFF));
    b.push_back((juce::uint8)(v & 0xFF));
}

inline Bytes infoSection(const std::vector<InfoRecord>& records)
{
    Bytes b;
    put16(b, 0x0102);
    put16(b, (int)records.size());
    for (const auto& r : records)
    {
        put16(b, 0);
        put16(b, r.id);
        put16(b, r.controller);
        put16(b, (int)r.name.size());
        b.insert(b.end(), r.name.begin(), r.name.end());
    }
    return b;
}

// A program of `layers` layers with the given bytes set, its info section and its
// VPSection (whose count may claim more entries than it holds).
inline Bytes makeProgram(int layers, std::vector<std::pair<int, int>> bytes, std::vector<InfoRecord> info,
                         std::vector<VpEntry> vps, int claimedVpCount = -1)
{
    Bytes p((size_t)ProgramLayout::infoStartFor(layers), 0);
    const std::string name = "Test Program";
    std::copy(name.begin(), name.end(), p.begin());
    p[(size_t)ProgramLayout::layerCountOffset] = (juce::uint8)layers;
    for (auto [offset, value] : bytes)
        p[(size_t)offset] = (juce::uint8)value;
    const auto section = infoSection(info);
    p.insert(p.end(), section.begin(), section.end());
    put16(p, 3);
    put16(p, claimedVpCount >= 0 ? claimedVpCount : (int)vps.size());
    for (const auto& e : vps)
        for (int v : {e.subSystem, e.id, e.value, e.controller})
            p.push_back((juce::uint8)(v & 0xFF));
    return p;
}
