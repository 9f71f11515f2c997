#include "core/PlugBank.h"

namespace
{
struct FieldSpec
{
    int row, offset, width;
};
// Rows 2304 to 2311 and where they sit in a record.
constexpr FieldSpec kGlobalFields[] = {{2304, 56, 2}, {2305, 58, 1}, {2306, 59, 2}, {2307, 61, 1},
                                       {2308, 62, 1}, {2309, 63, 2}, {2310, 65, 1}, {2311, 66, 1}};

int rowValue(const juce::Array<int>& values, int row) { return juce::isPositiveAndBelow(row, values.size()) ? values[row] : 0; }
} // namespace

bool PlugBank::holdsRecord(int index) const
{
    return juce::isPositiveAndBelow(index, kNumRecords) && bank.getSize() >= (size_t) (index + 1) * kRecordSize;
}

void PlugBank::get_Program_MB(int index, juce::MemoryBlock& out) const
{
    if (!holdsRecord(index))
        return;
    out.replaceAll(static_cast<const char*>(bank.getData()) + index * kRecordSize, kRecordSize);
}

juce::String PlugBank::Get_Program_Name(int index) const
{
    if (!holdsRecord(index))
        return {};
    auto* p = static_cast<const juce::uint8*>(bank.getData()) + index * kRecordSize;
    juce::String name;
    for (int i = 0; i < 24; ++i)
        if (p[i] != 0)
            name += juce::String::charToString((juce::juce_wchar) p[i]);
    return name;
}

int PlugBank::fromASC(const juce::String& character)
{
    for (int c = 20; c <= 159; ++c)
        if (juce::String::charToString((juce::juce_wchar) c) == character)
            return c;
    return 32;
}

void PlugBank::writeName(juce::uint8* dest, const juce::String& name)
{
    auto padded = name.substring(0, 24).paddedRight(' ', 24);
    for (int i = 0; i < 24; ++i)
    {
        const auto c = (int) padded[i];
        dest[i] = (juce::uint8) (c >= 20 && c <= 159 ? c : 32);
    }
}

void PlugBank::Set_Program_Name(int index, const juce::String& name)
{
    if (!holdsRecord(index))
        return;
    writeName(static_cast<juce::uint8*>(bank.getData()) + index * kRecordSize, name);
}

juce::MemoryBlock& PlugBank::Pack_Patch(juce::MemoryBlock& out, const juce::Array<int>& values,
                                        const juce::String& name, int index)
{
    if (scratch.getSize() != kRecordSize)
    {
        scratch.setSize(kRecordSize, true);
        scratch.fillWith(0);
        if (holdsRecord(index))
            scratch.copyFrom(static_cast<const char*>(bank.getData()) + index * kRecordSize, 0, kRecordSize);
    }
    auto* r = static_cast<juce::uint8*>(scratch.getData());
    writeName(r, name);
    for (int k = 0; k < 16; ++k)
    {
        const int v = rowValue(values, 16 * k + 11);
        r[24 + 2 * k] = (juce::uint8) ((v / 256) % 256);
        r[25 + 2 * k] = (juce::uint8) (v % 256);
    }
    for (auto& f : kGlobalFields)
    {
        const int v = rowValue(values, f.row);
        if (f.width == 2)
        {
            r[f.offset] = (juce::uint8) ((v / 256) % 256);
            r[f.offset + 1] = (juce::uint8) (v % 256);
        }
        else
            r[f.offset] = (juce::uint8) (v & 0xff);
    }
    out = scratch;
    return out;
}

void PlugBank::UnPack_Patch(const juce::MemoryBlock& record, juce::Array<int>& values)
{
    if (record.getSize() < 67)
        return;
    scratch = record;
    if (scratch.getSize() < kRecordSize)
        scratch.ensureSize(kRecordSize, true);
    const auto* r = static_cast<const juce::uint8*>(record.getData());
    if (values.size() < kGlobalFields[7].row + 1)
        values.resize(kGlobalFields[7].row + 1);
    for (int k = 0; k < 16; ++k)
        values.set(16 * k + 11, r[24 + 2 * k] * 256 + r[25 + 2 * k]);
    for (auto& f : kGlobalFields)
        values.set(f.row, f.width == 2 ? r[f.offset] * 256 + r[f.offset + 1] : r[f.offset]);
}

juce::MemoryBlock PlugBank::emptyRecord()
{
    juce::MemoryBlock m(kRecordSize, true);
    auto* r = static_cast<juce::uint8*>(m.getData());
    for (int i = 0; i < 24; ++i)
        r[i] = '-';
    for (int k = 0; k < 16; ++k)
        r[25 + 2 * k] = 1;
    const std::pair<int, int> fixed[] = {{63, 127}, {66, 64},  {69, 64},   {78, 111},  {79, 34},
                                         {80, 101}, {82, 31},  {84, 20},   {191, 127}, {194, 64},
                                         {207, 2},  {210, 45}, {212, 49}};
    for (auto [at, v] : fixed)
        r[at] = (juce::uint8) v;
    return m;
}

void PlugBank::buildDefaultBank()
{
    bank.reset();
    const char* names[] = {"EDM", "Hip Hop", "Rock"};
    for (auto* n : names)
    {
        auto rec = emptyRecord();
        auto* r = static_cast<juce::uint8*>(rec.getData());
        writeName(r, n);
        r[56] = 0;
        r[57] = 1; // multi 1
        r[58] = 1; // program mode
        for (int i = 59; i <= 66; ++i)
            r[i] = 0;
        bank.append(rec.getData(), rec.getSize());
    }
    const auto empty = emptyRecord();
    for (int i = 3; i < kNumRecords; ++i)
        bank.append(empty.getData(), empty.getSize());
}
