/*
 * Holds a multi's edit buffer and common block, and finds its zones inside the buffer. loadSetup
 * stores a setup, takes its common block, then fills each zone object from bytes located by
 * Calculate_ZoneOffsets_OB. That walk lays zones end to end after the common block. rowValue
 * answers a row by group and id from the common block in one of two layouts, from the common's
 * effect values, or from a zone's bytes through offset tables. Offsets, lengths and reads are held
 * to the data, so outside input reads as 0 or empty.
 */
#include "objects/ObjMultiClass.h"
#include "objects/ObjBytes.h"

ObjMultiClass::ObjMultiClass()
{
    // All maxZones zone objects exist from the start, so every index below maxZones is valid,
    // zones[0] included.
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
    // The arrays grow to maxZones only once; entries past the zones walked keep values from
    // earlier walks.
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
            // Buffers under 1000 bytes, or with no zones, leave the previous offsets and lengths
            // untouched.
            if (size < 1000 || Z == 0) return;
            // The multi holds sixteen zones: further zones of outside data are not walked.
            const int zoneCount = juce::jmin(Z, maxZones);
            auto* data = static_cast<juce::uint8*>(block.getData());
            // The first zone begins right after the common block, and each later one begins where
            // the previous one ended.
            juce::int64 p = subObjMltCommon::blockBytes;
            for (int z = 0; z < zoneCount; ++z)
            {
                const auto offset = juce::jmin(p, size);
                const auto w = ZoneWalk::walk(data, size, offset);
                // The end is held between the zone's start and the buffer's end, so a length is
                // never negative and no zone runs past the data.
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
            // Both ends are clamped to the buffer, so stale or oversized offsets yield a shorter
            // or empty block.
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
    // The common block is the setup's first blockBytes, or the whole setup when it is shorter.
    common.setCommon(
        juce::MemoryBlock(setup.getData(), juce::jmin<size_t>(setup.getSize(), subObjMltCommon::blockBytes)));
    common.loaded = true;
    // A setup with no zones leaves the zone objects as they were.
    if (Z == 0) return;

    // Each zone is found by walking again, as the instrument's own editor does, so
    // zones whose controller entries all name controller 1 rotate on every walk.
    const int zoneCount = juce::jmin(Z, maxZones);
    Calculate_ZoneOffsets_OB();
    zones[0]->SetZone(zoneBytes(0), false);
    // Zone 0 takes one walk; each later zone reads its offset after one walk and its length after
    // another.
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

int ObjMultiClass::shownZoneCount() const
{
    const juce::ScopedLock sl(lock);
    // The common's zone count is held to 0 to maxZones.
    return juce::jlimit(0, maxZones, common.zoneCount());
}

namespace
{
// Common-block positions of the values the zone rows read, in the block's two layouts.
struct CommonPlace
{
    int group, extended, compact;
};
constexpr CommonPlace kCommonBytes[] = {{27, 301, 217}, {29, 307, 221},  {31, 303, 219},
                                        {33, 309, 223}, {271, 312, 224}, {311, 313, 225}};
constexpr CommonPlace kCommonWords[] = {{272, 294, 212}, {312, 296, 214}};
// The common block reaches the extended layout's last field.
constexpr int kExtendedLayoutBytes = 314;

// Group 13 to 46: the effect value id the common block answers to.
struct FxGroup
{
    int group, idOffset;
};
// Example: group 17 with id 5 asks the common for effect value 3305; groups 15, 21 and 46 pass the
// id unchanged.
constexpr FxGroup kFxGroups[] = {{13, 3000}, {15, 0},    {17, 3300}, {19, 3100},
                                 {21, 0},    {23, 3400}, {25, 3200}, {46, 0}};

// Group 43: where an id's value lies in the zone's data, or at its program block.
enum class Read
{
    u8,
    s8,
    s16
};
struct ZoneField
{
    int id;
    bool atProgram;
    int offset;
    Read read;
};
// Entries marked atProgram are offsets from getUPlus5 rather than from the zone's first byte.
constexpr ZoneField kZoneFields[] = {
    {2, false, 2, Read::s8},   {3, false, 3, Read::u8},    {4, false, 5, Read::s8},
    {5, false, 6, Read::s8},   {11, false, 11, Read::s16}, {12, false, 13, Read::u8},
    {13, false, 14, Read::s8}, {14, false, 15, Read::s8},  {17, false, 18, Read::u8},
    {18, false, 19, Read::u8}, {19, false, 20, Read::s8},  {21, false, 21, Read::s16},
    {22, false, 23, Read::s8}, {31, false, 27, Read::s16}, {33, false, 29, Read::s16},
    {34, false, 31, Read::u8}, {35, false, 32, Read::u8},  {36, false, 33, Read::u8},
    {37, false, 34, Read::u8}, {38, false, 35, Read::u8},  {26, true, 11, Read::s8},
    {28, true, 15, Read::s8},  {93, true, 0, Read::s16},   {95, true, 2, Read::s8},
};

// Group 470: offsets from the zone's parameter block.
struct ParameterField
{
    int id, offset;
    bool isSigned;
};
constexpr ParameterField kParameterFields[] = {
    {1, 13, false},  {2, 15, false},  {3, 37, false}, {4, 39, false},  {5, 5, false},   {6, 4, false},
    {7, 7, false},   {8, 23, false},  {9, 41, true},  {11, 8, false},  {12, 21, true},  {13, 22, false},
    {14, 26, false}, {15, 45, false}, {16, 6, false}, {19, 18, false}, {20, 19, false}, {21, 11, false},
};

// Group 3: the common byte an id reads.
int commonByteFor(int id)
{
    // Ids 15, 16, 22 and 24 map to bytes 38, 39, 46 and 48, and the other listed ids read the byte
    // at their own number. Any other id gives -1, and its row reads 0.
    switch (id)
    {
    case 15:
        return 38;
    case 16:
        return 39;
    case 22:
        return 46;
    case 24:
        return 48;
    case 26:
    case 27:
    case 28:
    case 30:
    case 31:
    case 32:
    case 34:
    case 35:
    case 36:
    case 54:
        return id;
    default:
        return -1;
    }
}

// The 16-bit program number at a zone's program block; 0 unless both bytes are there.
int programAt(const ObjBytes& b, juce::int64 at)
{
    return at >= 0 && at + 1 < b.size ? b.s16(at) : 0;
}
} // namespace

int ObjMultiClass::rowValue(int zone, int group, int id) const
{
    const juce::ScopedLock sl(lock);
    const auto commonBlock = common.getCommon();
    const ObjBytes c(commonBlock);
    // Block size picks the layout: for example, group 27 reads common byte 301 when the block
    // reaches 314 bytes and byte 217 otherwise.
    const bool extended = c.size >= kExtendedLayoutBytes;
    // Lookups run in order: common bytes, common words, effect groups, groups 3 and 4, then the
    // zone's own groups. The first match answers.
    for (const auto& p : kCommonBytes)
        if (p.group == group) return c.u8(extended ? p.extended : p.compact);
    for (const auto& p : kCommonWords)
        if (p.group == group) return c.s16(extended ? p.extended : p.compact);
    for (const auto& f : kFxGroups)
        if (f.group == group) return common.r_MULTI_PAR_VALUE_fx(id + f.idOffset);
    if (group == 3)
    {
        const int at = commonByteFor(id);
        return at < 0 ? 0 : c.u8(at);
    }
    if (group == 4)
    {
        const auto* first = zones[0];
        const auto bytes = first->getBytes();
        // Group 4 reads the first zone's word 16 bytes past its parameter block. For ids 100 to
        // 102, a word of 2013 gives 20, 0 and 13, and a word of 1998 gives 19, 1 and 98.
        const int v = ObjBytes(bytes).u16((juce::int64)first->getAnchorPlus45() + 16);
        switch (id)
        {
        case 100:
            return v >= 2000 ? v / 100 : 19;
        case 101:
            return v < 2000 ? 1 : 0;
        case 102:
            return v % 100;
        default:
            return 0;
        }
    }

    // An unknown zone reads 0 for every remaining group.
    const auto* z = juce::isPositiveAndBelow(zone, zones.size()) ? zones[zone] : nullptr;
    if (z == nullptr) return 0;
    switch (group)
    {
    case 7:
    case 37:
    case 70:
    case 441:
        return z->r_MULTI_PAR_VALUE_Zone_Control(id);
    case 39:
    case 41:
    case 111:
        return z->r_MULTI_PAR_VALUE_Zone_Switch(id);
    default:
        break;
    }
    const auto data = z->getBytes();
    const ObjBytes b(data);
    if (group == kZoneGroup)
    {
        for (const auto& f : kZoneFields)
        {
            if (f.id != id) continue;
            const juce::int64 at = (f.atProgram ? (juce::int64)z->getUPlus5() : 0) + f.offset;
            if (f.id == 93) return programAt(b, at);
            switch (f.read)
            {
            case Read::u8:
                return b.u8(at);
            case Read::s8:
                return b.s8(at);
            case Read::s16:
                return b.s16(at);
            }
        }
        return 0;
    }
    if (group == 470)
    {
        const juce::int64 block = z->getAnchorPlus45();
        if (id == 17) return b.u16(block + 16);
        if (id == 18) return (b.s8(block + 16) * 256 + b.s8(block + 17)) % 100;
        for (const auto& f : kParameterFields)
            if (f.id == id) return f.isSigned ? b.s8(block + f.offset) : b.u8(block + f.offset);
    }
    // Other groups, and ids no table lists, read 0.
    return 0;
}

ObjMultiClass::ZonesView ObjMultiClass::zonesView() const
{
    const juce::ScopedLock sl(lock);
    ZonesView v;
    // juce::CriticalSection is re-entrant, so the nested locks taken by shownZoneCount and
    // rowValue do not block here.
    v.count = shownZoneCount();
    for (int r = 0; r < v.count; ++r)
    {
        auto& s = v.zones[(size_t)r];
        s.program = rowValue(r, kZoneGroup, kZoneProgramId);
        s.status = rowValue(r, kZoneGroup, kZoneStatusId);
        s.lowKey = rowValue(r, kZoneGroup, kZoneLowKeyId);
        s.highKey = rowValue(r, kZoneGroup, kZoneHighKeyId);
    }
    return v;
}
