/*
 * Reads a data file whole once its opened size is within a limit, words the reason a file went
 * unused, moves such a file to its one aside name, checks permissions before a write, and converts
 * between file bytes and text. read returns the default missing result for an empty path or a path
 * with nothing there. decodeText accepts UTF-8 only after the stricter check here, else keeps each
 * byte as the character of the same value.
 */
#include "core/DataFileRead.h"
#include <cstdio>
#include <cstring>
#include <string>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace DataFileRead
{
namespace
{
constexpr const char* kAsideSuffix = ".unusable";
constexpr mode_t kAnyWrite = S_IWUSR | S_IWGRP | S_IWOTH;

// UTF-8 as it is written: shortest forms only, no surrogates, nothing past U+10FFFF.
// (JUCE's own check lets overlong forms through, which then re-encode shorter.)
bool isWellFormedUtf8(const juce::uint8* b, size_t n)
{
    for (size_t i = 0; i < n;)
    {
        const juce::uint8 lead = b[i];
        if (lead < 0x80)
        {
            ++i;
            continue;
        }
        size_t extra = 0;
        juce::uint32 code = 0, lowest = 0;
        // C0 and C1 are left out because they could only start an overlong form of a character
        // below 0x80.
        if (lead >= 0xC2 && lead <= 0xDF)
            extra = 1, code = lead & 0x1Fu, lowest = 0x80;
        else if (lead >= 0xE0 && lead <= 0xEF)
            extra = 2, code = lead & 0x0Fu, lowest = 0x800;
        else if (lead >= 0xF0 && lead <= 0xF4)
            extra = 3, code = lead & 0x07u, lowest = 0x10000;
        else
            return false;
        // The lead and its continuation bytes need extra + 1 bytes, so a lead of E2 with only two
        // bytes left (n - i = 2, extra = 2) is cut off and fails.
        if (n - i <= extra) return false;
        for (size_t k = 1; k <= extra; ++k)
        {
            if ((b[i + k] & 0xC0) != 0x80) return false;
            code = (code << 6) | (b[i + k] & 0x3Fu);
        }
        // The lowest bound rejects overlong forms: E0 80 80 decodes to 0, below 0x800.
        if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}
} // namespace

Result read(const juce::File& file, juce::int64 maxBytes)
{
    Result r;
    if (file.getFullPathName().isEmpty() || !file.exists()) return r;
    if (file.isDirectory())
    {
        r.status = Status::folder;
        return r;
    }
    juce::FileInputStream in(file);
    if (!in.openedOk())
    {
        r.status = Status::unreadable;
        return r;
    }
    // The size of the opened file, not of the path looked at before it was opened.
    const auto size = in.getTotalLength();
    if (size > maxBytes)
    {
        r.status = Status::tooLarge;
        return r;
    }
    // A negative total length means the stream could not tell its size.
    if (size < 0)
    {
        r.status = Status::unreadable;
        return r;
    }
    r.bytes.setSize((size_t)size);
    // An empty file skips the read and comes back as read with an empty block; a short read
    // empties the block, so a partial file is never returned.
    if (size > 0 && in.read(r.bytes.getData(), (int)size) != (int)size)
    {
        r.bytes.reset();
        r.status = Status::unreadable;
        return r;
    }
    r.status = Status::read;
    return r;
}

juce::String describe(const Result& result, juce::int64 maxBytes)
{
    switch (result.status)
    {
    case Status::folder:
        return "a folder stands in its place";
    case Status::tooLarge:
        return "it is larger than " + juce::String(maxBytes) + " bytes and was not read";
    case Status::unreadable:
        return "it could not be read";
    case Status::missing:
    case Status::read:
        break;
    }
    return {};
}

juce::File asideFileFor(const juce::File& file)
{
    return file.getSiblingFile(file.getFileName() + kAsideSuffix);
}

bool moveAside(const juce::File& file)
{
    const auto aside = asideFileFor(file);
    // A folder at the aside name is refused before any rename is tried.
    if (aside.isDirectory()) return false;
    // rename() replaces an older copy in one step.
    return std::rename(file.getFullPathName().toRawUTF8(), aside.getFullPathName().toRawUTF8()) == 0;
}

bool permitsWriting(const juce::File& path)
{
    struct stat st
    {
    };
    const auto name = path.getFullPathName().toRawUTF8();
    if (stat(name, &st) != 0) return true; // nothing there yet: its folder decides
    // No write bit for anyone counts as read-only, even for a user whom access() would let write.
    if ((st.st_mode & kAnyWrite) == 0) return false;
    // Creating an entry in a folder needs search permission as well as write.
    const int wanted = S_ISDIR(st.st_mode) ? (W_OK | X_OK) : W_OK;
    return access(name, wanted) == 0;
}

juce::String decodeText(const juce::uint8* bytes, size_t size)
{
    std::string kept;
    kept.reserve(size);
    for (size_t i = 0; i < size; ++i)
        if (bytes[i] != 0) kept.push_back((char)bytes[i]);
    if (kept.empty()) return {};
    // The size is checked against int because fromUTF8 takes an int length.
    if (kept.size() <= (size_t)std::numeric_limits<int>::max() &&
        isWellFormedUtf8(reinterpret_cast<const juce::uint8*>(kept.data()), kept.size()))
        return juce::String::fromUTF8(kept.data(), (int)kept.size());
    // Each byte becomes the character of the same value, so a lone 0xE9 becomes U+00E9, which
    // takes two UTF-8 bytes; hence twice the room.
    juce::String s;
    s.preallocateBytes(kept.size() * 2);
    for (const char c : kept)
        s += juce::String::charToString((juce::juce_wchar)(juce::uint8)c);
    return s;
}

juce::MemoryBlock encodeText(const juce::String& text)
{
    // Every byte the text holds: a count of its characters re-encoded could be shorter.
    const auto* utf8 = text.toRawUTF8();
    // strlen stops at the first NUL, and decodeText never yields one, so its texts come back
    // whole.
    return {utf8, std::strlen(utf8)};
}
} // namespace DataFileRead
