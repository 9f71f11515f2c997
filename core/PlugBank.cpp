/*
 * Keeps the 64 program records as one block and moves values between a record and the row-value
 * column. Pack_Patch writes the name, 16 two-byte fields from offset 24 and the eight global
 * fields into the scratch record; UnPack_Patch reads the same places back. Every public member
 * takes the one lock, and holdsRecord is the bounds check they share under it. The default bank
 * and the factory records come from compiled-in resources.
 */
#include "core/PlugBank.h"
#include "TrelonData.h"

namespace
{
// A row and its place in a record: width 2 is stored big-endian over two bytes, width 1 as a
// single byte.
struct FieldSpec
{
    int row, offset, width;
};
// Rows 2304 to 2311 and where they sit in a record.
constexpr FieldSpec kGlobalFields[] = {{2304, 56, 2}, {2305, 58, 1}, {2306, 59, 2}, {2307, 61, 1},
                                       {2308, 62, 1}, {2309, 63, 2}, {2310, 65, 1}, {2311, 66, 1}};

int rowValue(const juce::Array<int>& values, int row)
{
    // A row beyond the column reads as 0, so a short column packs zeros.
    return juce::isPositiveAndBelow(row, values.size()) ? values[row] : 0;
}
} // namespace

void PlugBank::setBank(juce::MemoryBlock records)
{
    const juce::ScopedLock sl(lock);
    bank_ = std::move(records);
}

juce::MemoryBlock PlugBank::bank() const
{
    const juce::ScopedLock sl(lock);
    return bank_;
}

juce::MemoryBlock PlugBank::scratch() const
{
    const juce::ScopedLock sl(lock);
    return scratch_;
}

// Under the lock.
bool PlugBank::holdsRecord(int index) const
{
    // A slot counts only when the bank holds its whole record: a 3000-byte bank holds slots 0 to
    // 9.
    return juce::isPositiveAndBelow(index, kNumRecords) &&
           bank_.getSize() >= (size_t)(index + 1) * kRecordSize;
}

void PlugBank::get_Program_MB(int index, juce::MemoryBlock& out) const
{
    const juce::ScopedLock sl(lock);
    if (!holdsRecord(index))
    {
        out.reset();
        return;
    }
    out.replaceAll(static_cast<const char*>(bank_.getData()) + index * kRecordSize, kRecordSize);
}

juce::String PlugBank::Get_Program_Name(int index) const
{
    const juce::ScopedLock sl(lock);
    if (!holdsRecord(index)) return {};
    auto* p = static_cast<const juce::uint8*>(bank_.getData()) + index * kRecordSize;
    juce::String name;
    // The name is the first 24 bytes. Zero bytes are skipped rather than ending the name, and
    // every other byte becomes one character.
    for (int i = 0; i < 24; ++i)
        if (p[i] != 0) name += juce::String::charToString((juce::juce_wchar)p[i]);
    return name;
}

int PlugBank::fromASC(const juce::String& character)
{
    return character.length() == 1 ? nameCode(character[0]) : 32;
}

void PlugBank::writeName(juce::uint8* dest, const juce::String& name)
{
    // Longer names are cut to 24 characters and shorter ones are padded with spaces, so all 24
    // bytes are written; a character outside 20..159 becomes 32.
    auto padded = name.substring(0, 24).paddedRight(' ', 24);
    for (int i = 0; i < 24; ++i)
    {
        dest[i] = (juce::uint8)nameCode(padded[i]);
    }
}

void PlugBank::Set_Program_Name(int index, const juce::String& name)
{
    const juce::ScopedLock sl(lock);
    if (!holdsRecord(index)) return;
    writeName(static_cast<juce::uint8*>(bank_.getData()) + index * kRecordSize, name);
}

bool PlugBank::putRecord(int index, const void* record)
{
    const juce::ScopedLock sl(lock);
    if (!holdsRecord(index)) return false;
    bank_.copyFrom(record, index * kRecordSize, kRecordSize);
    return true;
}

void PlugBank::replaceLeading(const void* data, size_t bytes)
{
    const juce::ScopedLock sl(lock);
    if (bank_.getSize() < bytes) bank_.setSize(bytes, true);
    if (bytes > 0) bank_.copyFrom(data, 0, bytes);
}

juce::MemoryBlock& PlugBank::Pack_Patch(juce::MemoryBlock& out, const juce::Array<int>& values,
                                        const juce::String& name, int index)
{
    const juce::ScopedLock sl(lock);
    // The scratch record is seeded from the slot only when it is not already 300 bytes. After
    // that, the bytes Pack_Patch does not set keep whatever the last Pack_Patch or UnPack_Patch
    // left there.
    if (scratch_.getSize() != kRecordSize)
    {
        scratch_.setSize(kRecordSize, true);
        scratch_.fillWith(0);
        if (holdsRecord(index))
            scratch_.copyFrom(static_cast<const char*>(bank_.getData()) + index * kRecordSize, 0,
                              kRecordSize);
    }
    auto* r = static_cast<juce::uint8*>(scratch_.getData());
    writeName(r, name);
    for (int k = 0; k < 16; ++k)
    {
        // Rows 11, 27 and so on up to 251 (every 16th row from 11) fill bytes 24 to 55 as
        // big-endian pairs: value 300 gives bytes 1 and 44.
        const int v = rowValue(values, 16 * k + 11);
        r[24 + 2 * k] = (juce::uint8)((v / 256) % 256);
        r[25 + 2 * k] = (juce::uint8)(v % 256);
    }
    for (auto& f : kGlobalFields)
    {
        const int v = rowValue(values, f.row);
        if (f.width == 2)
        {
            r[f.offset] = (juce::uint8)((v / 256) % 256);
            r[f.offset + 1] = (juce::uint8)(v % 256);
        }
        else
            r[f.offset] = (juce::uint8)(v & 0xff);
    }
    // The caller gets a copy, and the scratch record stays as the starting point for the next
    // call.
    out = scratch_;
    return out;
}

void PlugBank::UnPack_Patch(const juce::MemoryBlock& record, juce::Array<int>& values)
{
    const juce::ScopedLock sl(lock);
    // A record shorter than 67 bytes changes nothing, because offset 66 is the last global field.
    if (record.getSize() < 67) return;
    // The scratch record stays 300 bytes whatever length came in.
    juce::MemoryBlock copy(record.getData(), juce::jmin(record.getSize(), (size_t)kRecordSize));
    // Bytes past the end of a short record read as zero.
    copy.setSize(kRecordSize, true);
    scratch_ = std::move(copy);
    const auto* r = static_cast<const juce::uint8*>(scratch_.getData());
    // A shorter value column grows to hold every row the record sets.
    if (values.size() < kGlobalFields[7].row + 1) values.resize(kGlobalFields[7].row + 1);
    for (int k = 0; k < 16; ++k)
        values.set(16 * k + 11, r[24 + 2 * k] * 256 + r[25 + 2 * k]);
    for (auto& f : kGlobalFields)
        values.set(f.row, f.width == 2 ? r[f.offset] * 256 + r[f.offset + 1] : r[f.offset]);
}

juce::MemoryBlock PlugBank::emptyRecord()
{
    int size = 0;
    const auto* data = TrelonData::getNamedResource("arr_empty_record_bin", size);
    juce::MemoryBlock m(kRecordSize, true);
    // A missing resource leaves the record all zeros, and a longer resource is cut to 300 bytes.
    if (data != nullptr) m.copyFrom(data, 0, (size_t)juce::jmin(size, kRecordSize));
    return m;
}

juce::MemoryBlock PlugBank::factoryArrangementFile(int index)
{
    static const char* const names[] = {"arr_factory_edm_fxp", "arr_factory_hiphop_fxp",
                                        "arr_factory_rock_fxp"};
    if (!juce::isPositiveAndBelow(index, kNumFactoryArrangements)) return {};
    int size = 0;
    const auto* data = TrelonData::getNamedResource(names[index], size);
    return data != nullptr && size > 0 ? juce::MemoryBlock(data, (size_t)size) : juce::MemoryBlock();
}

juce::MemoryBlock PlugBank::factoryArrangement(int index)
{
    const auto file = factoryArrangementFile(index);
    // A file too short to hold a record at offset 89 gives an empty block, which buildDefaultBank
    // replaces with the empty record.
    if (file.getSize() < (size_t)(kFactoryRecordOffset + kRecordSize)) return {};
    return {file.begin() + kFactoryRecordOffset, (size_t)kRecordSize};
}

void PlugBank::buildDefaultBank()
{
    const juce::ScopedLock sl(lock);
    // The bank is rebuilt from nothing: three factory slots, each falling back to the empty
    // record, then 61 empty ones, 19200 bytes in all.
    bank_.reset();
    for (int i = 0; i < kNumFactoryArrangements; ++i)
    {
        auto record = factoryArrangement(i);
        if (record.getSize() != kRecordSize) record = emptyRecord();
        bank_.append(record.getData(), record.getSize());
    }
    const auto empty = emptyRecord();
    for (int i = kNumFactoryArrangements; i < kNumRecords; ++i)
        bank_.append(empty.getData(), empty.getSize());
}
