/*
 * Keeps per-source tables of ids, controllers and names, and reads names out of data blocks. The
 * constructor gives every source initialEntries zero ids, zero controllers and empty names.
 * Description_Info maps an index through vpIds to an id and returns the first matching name across
 * the sources, in order.
 */
#include "objects/VinfoP_Class.h"

VinfoP_Class::VinfoP_Class()
{
    for (auto& s : sources)
    {
        s.ids.insertMultiple(0, 0, initialEntries);
        s.controllers.insertMultiple(0, 0, initialEntries);
        for (int i = 0; i < initialEntries; ++i)
            s.names.add({});
    }
}

juce::String VinfoP_Class::getString(const juce::MemoryBlock& block, int offset, int length)
{
    juce::String text;
    if (length < 1 || offset < 0) return text;
    auto* d = static_cast<const juce::uint8*>(block.getData());
    const auto size = (juce::int64)block.getSize();
    if (offset >= size) return text;
    // A leading byte below 15 (read signed) is a format byte, not part of the name.
    juce::int64 from = (juce::int8)d[offset] < 15 ? offset + 1 : offset;
    const auto to = juce::jmin<juce::int64>(from + length, size);
    for (auto i = from; i < to; ++i)
        if (d[i] >= 1 && d[i] <= 127) text += (juce::juce_wchar)d[i];
    return text;
}

juce::String VinfoP_Class::Description_Info(int index) const
{
    if (vpsCount < 1) return {};
    const int v = juce::isPositiveAndBelow(index, vpIds.size()) ? vpIds[index] : 0;
    for (const auto& s : sources)
    {
        for (int i = 0; i < s.count; ++i)
        {
            const int id = i < s.ids.size() ? s.ids[i] : 0;
            if (id == v) return i < s.names.size() ? s.names[i] : juce::String();
        }
    }
    return {};
}
