#pragma once
#include <juce_core/juce_core.h>

// One library item: a 300-byte header whose first 256 bytes hold the name, then the
// arrangement's preset chunk.
class LibObj
{
public:
    static constexpr int kNameBytes = 256;
    static constexpr int kHeaderBytes = 300;

    LibObj() = default;
    explicit LibObj(juce::MemoryBlock bytes) : data_(std::move(bytes)) {}
    // A new item: the name (its first 256 characters, low 8 bits each) and the chunk.
    static LibObj make(const juce::String& name, const juce::MemoryBlock& chunk);

    // Printable bytes of the name field, trailing spaces removed; empty for a short item.
    juce::String NAME() const;
    // The item's chunk (everything after the header); empty for an item of 300 bytes or fewer.
    juce::MemoryBlock get_DATA() const;
    // Replaces the name field by the first 256 characters of name; false for a short item.
    bool rename(const juce::String& name);

    const juce::MemoryBlock& data() const noexcept { return data_; }

private:
    juce::MemoryBlock data_;

    static void writeName(juce::uint8* dest, const juce::String& name);
};
