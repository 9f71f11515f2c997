#include "core/MidiCntrState.h"
#include "core/FileMan.h"

bool MidiCntrState::SaveFiles(const juce::File& file, const juce::MemoryBlock& data)
{
    if (file.existsAsFile())
        file.deleteFile();
    if (!file.create().wasOk())
        return false;
    if (data.getSize() == 0)
        return true;
    juce::FileOutputStream out(file, 8192);
    if (out.failedToOpen())
        return false;
    out.write(data.getData(), data.getSize());
    out.flush();
    return out.getStatus().wasOk();
}

void MidiCntrState::ReadWriteIni(int mode)
{
    if (mode == 0)
    {
        while (settings.size() < 55)
            settings.add("0");
        return;
    }
}

void MidiCntrState::ReadWritePorts(int mode)
{
    if (mode == 0)
    {
        while (portNames.size() < 3)
            portNames.add("NONE");
    }
}
