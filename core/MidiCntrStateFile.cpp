#include "core/MidiCntrState.h"
#include "core/DataFileRead.h"
#include "core/DataFiles.h"
#include "core/FileMan.h"
#include "core/IniSettings.h"

namespace
{
constexpr char kPortEnds[] = {0x0f, 0x10, 0x11};

// Whether the ports file gives this name back at this position, as it is: its bytes read back
// as the same text; a first name is not empty (an end at the very start reads as no names);
// no name holds the end of a name before it (the reader splits at the last of each end).
bool portsFileCarries(int position, const juce::String& name)
{
    if (position == 0 && name.isEmpty()) return false;
    for (int earlier = 0; earlier < position; ++earlier)
        if (name.containsChar((juce::juce_wchar)kPortEnds[earlier])) return false;
    const auto bytes = DataFileRead::encodeText(name);
    return DataFileRead::decodeText(static_cast<const juce::uint8*>(bytes.getData()), bytes.getSize()) ==
           name;
}

} // namespace

juce::String MidiCntrState::ArrayToString(juce::StringArray values)
{
    return IniSettings::toText(values);
}

void MidiCntrState::INI_Defaults()
{
    iniSettings->setDefaults();
}

void MidiCntrState::setSetting(SettingsPosition position, const juce::String& value)
{
    iniSettings->set(position, value);
}

bool MidiCntrState::writeIni()
{
    juce::MemoryOutputStream text;
    text.writeText(iniSettings->text(), false, false, "\r\n");
    return files->writeIfChanged(FileMan::SettingsFile(), text.getMemoryBlock());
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

    constexpr auto maxBytes = IniSettings::kMaxFileBytes;
    auto read = DataFileRead::read(file, maxBytes);
    if (read.status == DataFileRead::Status::missing)
    {
        INI_Defaults();
        writeIni();
        read = DataFileRead::read(file, maxBytes);
    }
    const bool taken = read.status == DataFileRead::Status::read &&
                       iniSettings->takeText(DataFileRead::decodeText(
                           static_cast<const juce::uint8*>(read.bytes.getData()), read.bytes.getSize()));
    if (!taken)
    {
        INI_Defaults();
        if (read.status != DataFileRead::Status::missing)
        {
            const auto why = read.status == DataFileRead::Status::read
                                 ? juce::String("it holds no settings")
                                 : DataFileRead::describe(read, maxBytes);
            files->keepUnusable(file, why, "the default settings are used");
        }
    }
    iniSettings->fillPositions();
}

bool MidiCntrState::SavePortStrings()
{
    // UTF-8 on both sides: ASCII names stay byte for byte, others come back equal too. A name
    // the file cannot give back goes as "NONE", so the next start reads every name written.
    juce::MemoryBlock bytes;
    for (int i = 0; i < 3; ++i)
    {
        const auto name =
            DataFileRead::encodeText(portsFileCarries(i, portNames[i]) ? portNames[i] : kNoPortName);
        bytes.append(name.getData(), name.getSize());
        bytes.append(&kPortEnds[i], 1);
    }
    return files->writeIfChanged(FileMan::MidiPortsFile(), bytes);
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
        files->keepUnusable(file, DataFileRead::describe(read, kMaxPortsFileBytes),
                            "no saved ports are opened");
        return;
    }
    const auto& data = read.bytes;
    if (data.getSize() < 3)
    {
        files->keepUnusable(file, "it is too short", "no saved ports are opened");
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
        files->keepUnusable(file, "it holds no port names", "no saved ports are opened");
        return;
    }
    const auto name0 = DataFileRead::decodeText(bytes, (size_t)a);
    const auto name1 = DataFileRead::decodeText(bytes + a + 1, (size_t)(b - a - 1));
    while (portNames.size() < 2)
        portNames.add({});
    portNames.set(0, name0);
    portNames.set(1, name1);
}
