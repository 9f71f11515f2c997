#include "library/Plugin_File.h"
#include "core/FileMan.h"
#include "core/PluginProcessor.h"
#include "core/DataFiles.h"
#include "core/StateChunk.h"
#include "TrelonData.h"

namespace
{
using StateChunk::kBankMarker;
using StateChunk::kBankMarkerSize;
using StateChunk::kPresetMarker;
// The marker the bank container carries as written, and where.
constexpr char kContainerBankMarker[] = "R6910_Plugin_Bank";
constexpr int kContainerBankChunkAt = 160;

constexpr int kBankCopyFrom = 25; // bank chunk bytes 25 to 19224 go into the container
constexpr int kBankCopySize = PlugBank::kNumRecords * PlugBank::kRecordSize;
constexpr int kBankHandOver = 19225; // bytes from the marker handed to the restore
using StateChunk::kPresetHead;
// How far into a file each marker is looked for.
constexpr int kBankMarkerSearch = 200;
constexpr int kPresetMarkerSearch = 300;

juce::MemoryBlock resource(const char* name)
{
    int size = 0;
    const auto* data = TrelonData::getNamedResource(name, size);
    return data != nullptr && size > 0 ? juce::MemoryBlock(data, (size_t)size) : juce::MemoryBlock();
}

// The head of a chosen file, as far as a marker found within `search` bytes and the `size`
// bytes from it can reach: nothing a load takes lies further, and a huge or endless file
// (a device, a pipe) is never taken into memory whole. False when the file cannot be read.
bool readHead(const juce::File& file, int search, int size, juce::MemoryBlock& head)
{
    if (file.getFullPathName().isEmpty() || !file.existsAsFile()) return false;
    juce::FileInputStream in(file);
    if (!in.openedOk()) return false;
    in.readIntoMemoryBlock(head, (ssize_t)search - 1 + size);
    return true;
}

bool fitsAt(const juce::MemoryBlock& block, int position, int size)
{
    return position >= 0 && (juce::int64)position + size <= (juce::int64)block.getSize();
}

// A bank container written by this plug-in: everything before the chunk equals the template.
bool isOwnBankContainer(const juce::MemoryBlock& file, int chunkAt)
{
    const auto head = Plugin_File::bankTemplate();
    return chunkAt == kContainerBankChunkAt && fitsAt(head, 0, chunkAt + kBankMarkerSize) &&
           fitsAt(file, 0, chunkAt + kBankMarkerSize) &&
           std::memcmp(file.getData(), head.getData(), (size_t)chunkAt) == 0 &&
           std::memcmp(file.begin() + chunkAt, kContainerBankMarker, kBankMarkerSize) == 0;
}
} // namespace

Plugin_File::Plugin_File(TrelonAudioProcessor* p) : QelFile(juce::File()), processor_(p)
{
    fillRows(PlugBank::kNumRecords);
    setOpaque(true);
}

juce::String Plugin_File::rowName(int row) const
{
    if (processor_ == nullptr || !juce::isPositiveAndBelow(row, rowIds().size())) return {};
    return processor_->engine().plugBank().Get_Program_Name(rowIds()[row]);
}

juce::MemoryBlock Plugin_File::bankTemplate()
{
    return resource("vst_bank_template_fxb");
}
juce::MemoryBlock Plugin_File::programTemplate()
{
    return resource("vst_program_template_fxp");
}

bool Plugin_File::writeContent(const juce::File& file, const juce::MemoryBlock& content)
{
    if (processor_ == nullptr || content.getSize() < 10 || file.getFullPathName().isEmpty()) return false;
    return processor_->engine().dataFiles().write(file, content);
}

bool Plugin_File::Save_FXBankFile(const juce::File& file, int mode)
{
    if (processor_ == nullptr || (mode != kRawBank && mode != kContainerBank)) return false;
    juce::MemoryBlock chunk;
    processor_->appendBankChunk(chunk);

    juce::MemoryBlock content;
    if (mode == kRawBank)
        content = chunk;
    else
    {
        content = bankTemplate();
        const int at = FileMan::findString(kBankMarker, content, kBankMarkerSearch);
        if (!fitsAt(content, at, kBankCopyFrom + kBankCopySize) ||
            !fitsAt(chunk, kBankCopyFrom, kBankCopySize))
            return false;
        content.copyFrom(chunk.begin() + kBankCopyFrom, at + kBankCopyFrom, kBankCopySize);
    }
    // Only a bank that reached the disk counts as saved.
    if (!writeContent(file, content)) return false;
    setModified(false);
    return true;
}

void Plugin_File::SaveAs_FXBankFile(std::function<void()> then)
{
    withChosenFile(
        FileMan::kSave, 110, "Untitled",
        [this](const juce::File& f) { return Save_FXBankFile(f, kContainerBank); },
        whateverCame(std::move(then)));
}

bool Plugin_File::Load_PlugBank_File(const juce::File& file)
{
    juce::MemoryBlock data;
    if (processor_ == nullptr || !readHead(file, kBankMarkerSearch, kBankHandOver, data)) return false;
    const int at = FileMan::findString(kBankMarker, data, kBankMarkerSearch);
    if (!fitsAt(data, at, kBankHandOver)) return false;

    juce::MemoryBlock chunk(data.begin() + at, kBankHandOver);
    // Our own bank containers carry the template's marker; their chunk is ours all the same.
    if (isOwnBankContainer(data, at)) chunk.copyFrom(kBankMarker, 0, kBankMarkerSize);
    if (!processor_->restoreBankChunk(chunk.getData(), (int)chunk.getSize())) return false;

    setModified(false);
    repaint();
    return true;
}

void Plugin_File::Load_PlugBank_As(bool, std::function<void()> then)
{
    withChosenFile(
        FileMan::kOpen, 10, {}, [this](const juce::File& f) { return Load_PlugBank_File(f); },
        whateverCame(std::move(then)));
}

void Plugin_File::Save_Plug_FXPreset_As(int slot, std::function<void(bool)> then)
{
    if (processor_ == nullptr || !juce::isPositiveAndBelow(slot, PlugBank::kNumRecords))
    {
        if (then) then(false);
        return;
    }
    withChosenFile(
        FileMan::kSave, 111, processor_->engine().plugBank().Get_Program_Name(slot).trim(),
        [this, slot](const juce::File& f) { return Save_Plug_FXPreset_File(slot, f); }, std::move(then));
}

bool Plugin_File::Save_Plug_FXPreset_File(int slot, const juce::File& file)
{
    if (processor_ == nullptr || !juce::isPositiveAndBelow(slot, PlugBank::kNumRecords)) return false;
    auto content = programTemplate();
    juce::MemoryBlock record;
    processor_->engine().plugBank().get_Program_MB(slot, record);
    const int at = FileMan::findString(kPresetMarker, content, kPresetMarkerSearch);
    if (record.getSize() != (size_t)PlugBank::kRecordSize ||
        !fitsAt(content, at, kPresetHead + PlugBank::kRecordSize))
        return false;
    content.copyFrom(record.getData(), at + kPresetHead, PlugBank::kRecordSize);
    return writeContent(file, content);
}

void Plugin_File::Load_Plug_FXPreset_As(int slot, std::function<void(bool)> then)
{
    if (processor_ == nullptr || !juce::isPositiveAndBelow(slot, PlugBank::kNumRecords))
    {
        if (then) then(false);
        return;
    }
    withChosenFile(
        FileMan::kOpen, 11, {},
        [this, slot](const juce::File& f) { return Load_Plug_FXPreset_File(slot, f); }, std::move(then));
}

bool Plugin_File::Load_Plug_FXPreset_File(int slot, const juce::File& file)
{
    if (processor_ == nullptr || !juce::isPositiveAndBelow(slot, PlugBank::kNumRecords)) return false;
    juce::MemoryBlock data;
    if (!readHead(file, kPresetMarkerSearch, kPresetHead + PlugBank::kRecordSize, data) ||
        data.getSize() < (size_t)PlugBank::kRecordSize)
        return false;
    const int at = FileMan::findString(kPresetMarker, data, kPresetMarkerSearch);
    if (!fitsAt(data, at, kPresetHead + PlugBank::kRecordSize)) return false;

    // Stored only: the record is neither unpacked nor applied.
    if (!processor_->engine().plugBank().putRecord(slot, data.begin() + at + kPresetHead)) return false;
    repaint();
    return true;
}
