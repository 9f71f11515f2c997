#pragma once
// Byte strings as the tests build and compare them.
#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_core/juce_core.h>
#include <vector>

using Bytes = std::vector<juce::uint8>;

inline juce::MemoryBlock blockOf(const Bytes& b)
{
    return juce::MemoryBlock(b.data(), b.size());
}

// A block's bytes where they are (no copy), for reading at an offset.
inline const juce::uint8* bytes(const juce::MemoryBlock& m)
{
    return static_cast<const juce::uint8*>(m.getData());
}

inline Bytes bytesOf(const juce::MemoryBlock& b)
{
    const auto* p = static_cast<const juce::uint8*>(b.getData());
    return Bytes(p, p + b.getSize());
}

inline Bytes bytesOf(const juce::MidiMessage& m)
{
    return Bytes(m.getRawData(), m.getRawData() + m.getRawDataSize());
}

// A message of a MIDI buffer, as iterating the buffer gives it.
inline Bytes bytesOf(const juce::MidiMessageMetadata& m)
{
    return Bytes(m.data, m.data + m.numBytes);
}

// A file's whole contents; empty when it is missing.
inline juce::MemoryBlock fileBlock(const juce::File& f)
{
    juce::MemoryBlock m;
    f.loadFileAsData(m);
    return m;
}

inline Bytes fileBytes(const juce::File& f)
{
    return bytesOf(fileBlock(f));
}

// "F0 07 46" -> {0xF0, 0x07, 0x46}
inline Bytes hexBytes(const char* text)
{
    Bytes b;
    for (auto& t : juce::StringArray::fromTokens(text, " ", ""))
        if (t.isNotEmpty()) b.push_back((juce::uint8)t.getHexValue32());
    return b;
}

// size bytes, each of them c.
inline juce::MemoryBlock filled(size_t size, char c)
{
    juce::MemoryBlock m(size);
    m.fillWith((juce::uint8)c);
    return m;
}
