#include "core/DataFiles.h"
#include "core/DataFileRead.h"
#include <atomic>
#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace
{
// A name beside the target that no other writer, in this process or another, will pick.
juce::File tempSiblingOf(const juce::File& target)
{
    static std::atomic<juce::uint32> counter{0};
    juce::Random random;
    const auto unique = juce::String::toHexString((juce::int64)getpid()) + "-" +
                        juce::String::toHexString((int)counter.fetch_add(1)) + "-" +
                        juce::String::toHexString(random.nextInt64());
    // The name is cut so that a long target name still leaves room for the suffix.
    return target.getSiblingFile("." + target.getFileName().substring(0, 100) + "." + unique + ".tmp");
}
} // namespace

bool DataFiles::replace(const juce::File& file, const juce::MemoryBlock& data)
{
    // The new content is written beside the file and moved over it in one step, so a failed
    // write keeps the old file and two writers at once leave one whole file.
    if (file.getFullPathName().isEmpty() || file.isDirectory()) return false;
    if (!file.getParentDirectory().createDirectory().wasOk()) return false;
    // A file or folder made read-only keeps what it holds.
    if (!DataFileRead::permitsWriting(file) || !DataFileRead::permitsWriting(file.getParentDirectory()))
        return false;

    const auto temp = tempSiblingOf(file);
    bool written = false;
    {
        juce::FileOutputStream out(temp, 8192);
        if (out.openedOk())
        {
            written = data.getSize() == 0 || out.write(data.getData(), data.getSize());
            out.flush();
            written = written && out.getStatus().wasOk();
        }
    }
    if (written)
    {
        std::error_code error;
        std::filesystem::rename(temp.getFullPathName().toStdString(), file.getFullPathName().toStdString(),
                                error);
        written = !error;
    }
    if (!written) temp.deleteFile();
    return written;
}

bool DataFiles::holds(const juce::File& file, const juce::MemoryBlock& data)
{
    if (!file.existsAsFile() || file.getSize() != (juce::int64)data.getSize()) return false;
    juce::FileInputStream in(file);
    if (!in.openedOk()) return false;
    // Read in pieces and stop at the first difference: a changed file costs little to tell.
    constexpr size_t kPiece = 1 << 16;
    juce::HeapBlock<char> piece(kPiece);
    const auto* bytes = static_cast<const char*>(data.getData());
    for (size_t at = 0; at < data.getSize();)
    {
        const auto want = juce::jmin(kPiece, data.getSize() - at);
        if (in.read(piece.get(), (int)want) != (int)want || std::memcmp(piece.get(), bytes + at, want) != 0)
            return false;
        at += want;
    }
    return in.isExhausted();
}

void DataFiles::keepUnusable(const juce::File& file, const juce::String& why, const juce::String& usedInstead)
{
    keepAside(file, file.getFullPathName() + " could not be used (" + why + "); " + usedInstead);
}

void DataFiles::keepDamaged(const juce::File& file, const juce::String& whatWasRead)
{
    keepAside(file, file.getFullPathName() + " is damaged: " + whatWasRead);
}

void DataFiles::keepAside(const juce::File& file, const juce::String& text)
{
    {
        const juce::ScopedLock sl(unusableLock);
        unusableFiles.addIfNotAlreadyThere(file);
    }
    reports.report(text + ". The file is kept" +
                   (file.isDirectory() ? juce::String()
                                       : " (as " + DataFileRead::asideFileFor(file).getFileName() +
                                             " once anything is saved in its place)"));
}

bool DataFiles::write(const juce::File& file, const juce::MemoryBlock& data)
{
    const auto path = file.getFullPathName();
    if (!DataFileRead::permitsWriting(file))
    {
        reports.report("Could not save " + path + ": it is read-only");
        return false;
    }
    bool unusable = false;
    {
        const juce::ScopedLock sl(unusableLock);
        unusable = unusableFiles.contains(file);
    }
    if (unusable && file.existsAsFile())
    {
        if (!DataFileRead::moveAside(file))
        {
            reports.report("Could not save " + path + ": the unusable file there could not be moved aside");
            return false;
        }
        const juce::ScopedLock sl(unusableLock);
        unusableFiles.removeFirstMatchingValue(file);
    }
    if (replace(file, data)) return true;
    reports.report("Could not save " + path);
    return false;
}

bool DataFiles::writeIfChanged(const juce::File& file, const juce::MemoryBlock& data)
{
    // Same bytes on disk: nothing to write, and the file keeps its modification time.
    return holds(file, data) || write(file, data);
}
