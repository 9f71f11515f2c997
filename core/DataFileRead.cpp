#include "core/DataFileRead.h"
#include <cstdio>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace DataFileRead
{
namespace
{
constexpr const char* kAsideSuffix = ".unusable";
constexpr mode_t kAnyWrite = S_IWUSR | S_IWGRP | S_IWOTH;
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
    if (size < 0)
    {
        r.status = Status::unreadable;
        return r;
    }
    r.bytes.setSize((size_t)size);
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
    if (aside.isDirectory()) return false;
    // rename() replaces an older copy in one step.
    return std::rename(file.getFullPathName().toRawUTF8(), aside.getFullPathName().toRawUTF8()) == 0;
}

bool permitsWriting(const juce::File& path)
{
    struct stat st{};
    const auto name = path.getFullPathName().toRawUTF8();
    if (stat(name, &st) != 0) return true; // nothing there yet: its folder decides
    if ((st.st_mode & kAnyWrite) == 0) return false;
    const int wanted = S_ISDIR(st.st_mode) ? (W_OK | X_OK) : W_OK;
    return access(name, wanted) == 0;
}

juce::String decodeText(const juce::uint8* bytes, size_t size)
{
    const auto* chars = reinterpret_cast<const char*>(bytes);
    if (size == 0) return {};
    if (size <= (size_t)std::numeric_limits<int>::max() && juce::CharPointer_UTF8::isValidString(chars, (int)size))
        return juce::String::fromUTF8(chars, (int)size);
    juce::String s;
    s.preallocateBytes(size * 2);
    for (size_t i = 0; i < size; ++i)
        s += juce::String::charToString((juce::juce_wchar)bytes[i]);
    return s;
}
} // namespace DataFileRead
