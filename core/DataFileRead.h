#pragma once
#include <juce_core/juce_core.h>

// Reading a data file that anything may have left behind, and the permissions a write
// must respect. Every read checks the size against the format's largest valid file
// before a byte is read, so an oversized file is never taken whole into memory.
namespace DataFileRead
{
enum class Status
{
    missing,   // no such path
    read,      // bytes holds the whole file
    folder,    // a folder stands where the file should be
    tooLarge,  // larger than any valid file of its format: not read
    unreadable // exists but could not be opened or read through
};

struct Result
{
    Status status = Status::missing;
    juce::MemoryBlock bytes;
};

Result read(const juce::File& file, juce::int64 maxBytes);

// Why a file was not used, for a report; empty for missing and read.
juce::String describe(const Result& result, juce::int64 maxBytes);

// Where an unusable file is kept: one copy per file, the newest.
juce::File asideFileFor(const juce::File& file);

// Moves the file to its aside name, replacing an older copy there. False when it stays.
bool moveAside(const juce::File& file);

// False when the permissions of `path` deny writing: to this process, or to everyone (a
// file or folder the user made read-only stays so even for a user the system lets write).
bool permitsWriting(const juce::File& path);

// Text in the settings and ports files: UTF-8 when the bytes are well-formed UTF-8 (shortest
// forms only, no surrogates, nothing past U+10FFFF), else one byte per character. A NUL
// byte carries no character and is left out.
juce::String decodeText(const juce::uint8* bytes, size_t size);
// The bytes those files hold for a text: all of its UTF-8. For a text that decodeText
// gave, decodeText reads them back as the same text.
juce::MemoryBlock encodeText(const juce::String& text);
} // namespace DataFileRead
