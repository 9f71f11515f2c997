#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "objects/EditDataClass.h"

// The 462-byte common block of the edited setup.
class subObjMltCommon
{
public:
    static constexpr int blockBytes = 462;
    static constexpr int zoneCountOffset = 67;

    subObjMltCommon() = default;
    ~subObjMltCommon() = default;

    void setCommon(const juce::MemoryBlock& block);
    // Writes `n` bytes at `position`, skipping every byte at or past the block's end.
    void writeBytes(int position, const void* data, int n);
    juce::MemoryBlock getCommon() const { return common.getData(); }
    // Byte 67, or 0 when the block does not reach it.
    int zoneCount() const;

    int r_MULTI_PAR_VALUE_fx(int id) const;

    std::atomic<bool> loaded{false};

private:
    EditDataClass common;
};
