#include "objects/ObjMultiClass.h"
#include "objects/ObjBytes.h"

ObjMultiClass::ObjMultiClass()
{
    for (int z = 0; z < maxZones; ++z)
        zones.add(new subObjZone());
}

ObjMultiClass::~ObjMultiClass()
{
    for (int z = zones.size(); --z >= 0;)
        zones.remove(z);
}

void ObjMultiClass::Calculate_ZoneOffsets_OB()
{
    const juce::ScopedLock sl(lock);
    if (zoneOffsets.size() < 4)
    {
        zoneOffsets.resize(maxZones);
        zoneLengths.resize(maxZones);
    }
    editBuffer.modify(
        [this](juce::MemoryBlock& block)
        {
            const auto size = (juce::int64)block.getSize();
            const int Z = ObjBytes(block).u8(subObjMltCommon::zoneCountOffset);
            if (size < 1000 || Z == 0) return;
            // The multi holds sixteen zones: further zones of outside data are not walked.
            const int zoneCount = juce::jmin(Z, maxZones);
            auto* data = static_cast<juce::uint8*>(block.getData());
            juce::int64 p = subObjMltCommon::blockBytes;
            for (int z = 0; z < zoneCount; ++z)
            {
                const auto offset = juce::jmin(p, size);
                const auto w = ZoneWalk::walk(data, size, offset);
                const auto end = juce::jlimit(offset, size, w.end);
                if (z < zoneOffsets.size())
                {
                    zoneOffsets.set(z, (int)offset);
                    zoneLengths.set(z, (int)(end - offset));
                }
                else
                {
                    zoneOffsets.add((int)offset);
                    zoneLengths.add((int)(end - offset));
                }
                p = end;
            }
        });
}

juce::MemoryBlock ObjMultiClass::zoneBytes(int z) const
{
    return editBuffer.withData(
        [&](const juce::MemoryBlock& block)
        {
            const auto size = (juce::int64)block.getSize();
            const auto from = juce::jlimit<juce::int64>(0, size, zoneOffsets[z]);
            const auto to =
                juce::jlimit<juce::int64>(from, size, (juce::int64)zoneOffsets[z] + zoneLengths[z]);
            return juce::MemoryBlock(static_cast<const char*>(block.getData()) + from, (size_t)(to - from));
        });
}

void ObjMultiClass::loadSetup(const juce::MemoryBlock& setup)
{
    const juce::ScopedLock sl(lock);
    editBuffer.setData(setup);
    const int Z = ObjBytes(setup).u8(subObjMltCommon::zoneCountOffset);
    common.setCommon(
        juce::MemoryBlock(setup.getData(), juce::jmin<size_t>(setup.getSize(), subObjMltCommon::blockBytes)));
    common.loaded = true;
    if (Z == 0) return;

    // Each zone is found by walking again, as the instrument's own editor does, so
    // zones whose controller entries all name controller 1 rotate on every walk.
    const int zoneCount = juce::jmin(Z, maxZones);
    Calculate_ZoneOffsets_OB();
    zones[0]->SetZone(zoneBytes(0), false);
    for (int z = 1; z < zoneCount; ++z)
    {
        Calculate_ZoneOffsets_OB();
        const int offset = zoneOffsets[z];
        Calculate_ZoneOffsets_OB();
        const int length = zoneLengths[z];
        const auto bytes = editBuffer.withData(
            [&](const juce::MemoryBlock& block)
            {
                const auto size = (juce::int64)block.getSize();
                const auto from = juce::jlimit<juce::int64>(0, size, offset);
                const auto to = juce::jlimit<juce::int64>(from, size, (juce::int64)offset + length);
                return juce::MemoryBlock(static_cast<const char*>(block.getData()) + from,
                                         (size_t)(to - from));
            });
        zones[z]->SetZone(bytes, false);
    }
}

juce::Array<int> ObjMultiClass::getZoneOffsets() const
{
    const juce::ScopedLock sl(lock);
    return zoneOffsets;
}

juce::Array<int> ObjMultiClass::getZoneLengths() const
{
    const juce::ScopedLock sl(lock);
    return zoneLengths;
}
