#include "core/MidiCntrState.h"
#include "core/DecimalText.h"
#include "core/SettingsPositions.h"
#include "core/FileMan.h"
#include "core/DataFileRead.h"
#include <atomic>
#include <cctype>
#include <climits>
#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace
{
constexpr int kIniPositions = SettingsAt::kCount;
constexpr char kPortEnds[] = {0x0f, 0x10, 0x11};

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

// Whether the ports file gives this name back at this position, as it is: its bytes read back
// as the same text; a first name is not empty (an end at the very start reads as no names);
// no name holds the end of a name before it (the reader splits at the last of each end).
bool portsFileCarries(int position, const juce::String& name)
{
    if (position == 0 && name.isEmpty()) return false;
    for (int earlier = 0; earlier < position; ++earlier)
        if (name.containsChar((juce::juce_wchar)kPortEnds[earlier])) return false;
    const auto bytes = DataFileRead::encodeText(name);
    return DataFileRead::decodeText(static_cast<const juce::uint8*>(bytes.getData()), bytes.getSize()) == name;
}

} // namespace

bool MidiCntrState::SaveFiles(const juce::File& file, const juce::MemoryBlock& data)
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

bool MidiCntrState::fileHolds(const juce::File& file, const juce::MemoryBlock& data)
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

int MidiCntrState::settingAsInt(const juce::String& value)
{
    return readDecimalInt(value);
}

int MidiCntrState::iniInt(int position) const
{
    return settingAsInt(settings[position]);
}

void MidiCntrState::setSetting(int position, const juce::String& value)
{
    if (position < 0) return;
    // A short list is filled up to the position, so the value lands where it is read.
    while (settings.size() <= position)
        settings.add("0");
    settings.set(position, value);
}

juce::String MidiCntrState::ArrayToString(juce::StringArray values)
{
    juce::String text;
    for (auto& v : values)
        text << "^|" << v << "|^";
    return text;
}

juce::StringArray MidiCntrState::iniTokens(const juce::String& text)
{
    juce::StringArray tokens;
    if (text.length() < 6) return tokens;
    int from = 0;
    for (;;)
    {
        const int a = text.indexOf(from, "^|");
        const int b = text.indexOf(from, "|^");
        if (a < 0 || b < 1) break;
        tokens.add(b > a + 2 ? text.substring(a + 2, b) : juce::String());
        from = b + 1;
    }
    return tokens;
}

void MidiCntrState::INI_Defaults()
{
    settings.clearQuick();
    settings.add("1.0.0 - 0 0 0");
    for (int i = 0; i < 3; ++i)
        settings.add("-1");
    settings.addArray({"100", "0", "", "", "1"});
    while (settings.size() < kIniPositions)
        settings.add("0");
    settings.set(SettingsAt::kProgramChangeByAutomation, "1");
}

void MidiCntrState::keepUnusable(const juce::File& file, const juce::String& why, const juce::String& usedInstead)
{
    keepAside(file, file.getFullPathName() + " could not be used (" + why + "); " + usedInstead);
}

void MidiCntrState::keepDamaged(const juce::File& file, const juce::String& whatWasRead)
{
    keepAside(file, file.getFullPathName() + " is damaged: " + whatWasRead);
}

void MidiCntrState::keepAside(const juce::File& file, const juce::String& text)
{
    {
        const juce::ScopedLock sl(unusableLock);
        unusableFiles.addIfNotAlreadyThere(file);
    }
    fileReports.report(text + ". The file is kept" +
                       (file.isDirectory() ? juce::String()
                                           : " (as " + DataFileRead::asideFileFor(file).getFileName() +
                                                 " once anything is saved in its place)"));
}

bool MidiCntrState::writeFile(const juce::File& file, const juce::MemoryBlock& data)
{
    const auto path = file.getFullPathName();
    if (!DataFileRead::permitsWriting(file))
    {
        fileReports.report("Could not save " + path + ": it is read-only");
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
            fileReports.report("Could not save " + path +
                               ": the unusable file there could not be moved aside");
            return false;
        }
        const juce::ScopedLock sl(unusableLock);
        unusableFiles.removeFirstMatchingValue(file);
    }
    if (SaveFiles(file, data)) return true;
    fileReports.report("Could not save " + path);
    return false;
}

bool MidiCntrState::writeFileIfChanged(const juce::File& file, const juce::MemoryBlock& data)
{
    // Same bytes on disk: nothing to write, and the file keeps its modification time.
    return fileHolds(file, data) || writeFile(file, data);
}

bool MidiCntrState::writeIni()
{
    juce::MemoryOutputStream text;
    text.writeText(ArrayToString(settings), false, false, "\r\n");
    return writeFileIfChanged(FileMan::SettingsFile(), text.getMemoryBlock());
}

void MidiCntrState::ReadWriteIni(int mode)
{
    const auto file = FileMan::SettingsFile();
    if (mode == 1)
    {
        writeIni();
        return;
    }
    if (mode != 0) return;

    auto read = DataFileRead::read(file, kMaxSettingsFileBytes);
    if (read.status == DataFileRead::Status::missing)
    {
        INI_Defaults();
        writeIni();
        read = DataFileRead::read(file, kMaxSettingsFileBytes);
    }
    const auto tokens =
        read.status == DataFileRead::Status::read
            ? iniTokens(DataFileRead::decodeText(static_cast<const juce::uint8*>(read.bytes.getData()), read.bytes.getSize()))
            : juce::StringArray();
    if (tokens.size() < 3)
    {
        INI_Defaults();
        if (read.status != DataFileRead::Status::missing)
        {
            const auto why = read.status == DataFileRead::Status::read ? juce::String("it holds no settings")
                                                                        : DataFileRead::describe(read, kMaxSettingsFileBytes);
            keepUnusable(file, why, "the default settings are used");
        }
    }
    else
    {
        settings.clearQuick();
        for (int i = 0; i < juce::jmin(kIniPositions, tokens.size()); ++i)
            settings.add(tokens[i]);
    }
    while (settings.size() < kIniPositions)
        settings.add("0");
}

bool MidiCntrState::SavePortStrings()
{
    // UTF-8 on both sides: ASCII names stay byte for byte, others come back equal too. A name
    // the file cannot give back goes as "NONE", so the next start reads every name written.
    juce::MemoryBlock bytes;
    for (int i = 0; i < 3; ++i)
    {
        const auto name = DataFileRead::encodeText(portsFileCarries(i, portNames[i]) ? portNames[i] : kNoPortName);
        bytes.append(name.getData(), name.getSize());
        bytes.append(&kPortEnds[i], 1);
    }
    return writeFileIfChanged(FileMan::MidiPortsFile(), bytes);
}

void MidiCntrState::ReadWritePorts(int mode)
{
    if (portNames.size() < 3)
        for (int i = 0; i < 3; ++i)
            portNames.add(kNoPortName);

    const auto file = FileMan::MidiPortsFile();
    if (!file.existsAsFile()) SavePortStrings();
    if (!file.existsAsFile()) return;

    if (mode == 1)
    {
        SavePortStrings();
        return;
    }
    if (mode != 0) return;

    auto read = DataFileRead::read(file, kMaxPortsFileBytes);
    if (read.status != DataFileRead::Status::read)
    {
        keepUnusable(file, DataFileRead::describe(read, kMaxPortsFileBytes), "no saved ports are opened");
        return;
    }
    const auto& data = read.bytes;
    if (data.getSize() < 3)
    {
        keepUnusable(file, "it is too short", "no saved ports are opened");
        SavePortStrings();
        return;
    }
    const auto* bytes = static_cast<const juce::uint8*>(data.getData());
    const auto size = data.getSize();
    auto lastOf = [&](juce::uint8 value) -> juce::int64
    {
        for (auto i = (juce::int64)size - 1; i >= 0; --i)
            if (bytes[i] == value) return i;
        return -1;
    };
    const auto a = lastOf(0x0f), b = lastOf(0x10);
    // No separator, one at the very start, or the two in the wrong order: keep the names.
    if (a <= 0 || b <= 0 || b < a)
    {
        keepUnusable(file, "it holds no port names", "no saved ports are opened");
        return;
    }
    const auto name0 = DataFileRead::decodeText(bytes, (size_t)a);
    const auto name1 = DataFileRead::decodeText(bytes + a + 1, (size_t)(b - a - 1));
    while (portNames.size() < 2)
        portNames.add({});
    portNames.set(0, name0);
    portNames.set(1, name1);
}
