/*
 * Finds the positions of a zone's variable-length sections and reads zone control and switch
 * fields by id. ZoneWalk::walk steps through the control list, the switch list, eight typed blocks
 * and an anchor section, and a byte inside each entry sets that entry's length. SetZone runs the
 * walk on its own copy of the block and keeps the positions it finds, so any rotation the walk
 * makes lands in the stored bytes. The readers then count entries again from those positions, and
 * every member SetZone writes is read under the same lock.
 */
#include "objects/subObjZone.h"
#include "objects/ObjBytes.h"

ZoneWalk ZoneWalk::walk(juce::uint8* data, juce::int64 size, juce::int64 base)
{
    const ObjBytes b(data, (size_t)size);
    ZoneWalk w;

    // Control list.
    w.controlCount = b.u32(base + 40);
    w.firstControl = base + 43;
    auto e = w.firstControl;
    // Each pass moves e forward by at least 3, and the loop stops once e reaches the end, so a
    // huge count in the data costs at most about size / 3 passes.
    for (juce::int64 i = 0; i < w.controlCount; ++i)
    {
        if (e >= size)
        {
            e = juce::jmax(e, size) + 3; // ran off the data: the rest reads as 0
            break;
        }
        // An entry whose byte 3 is 255 is a 3-byte empty one; any other entry is 53 bytes long.
        e += b.u8(e + 3) == 255 ? 3 : 53;
    }
    w.q = e;

    // Switch list.
    w.switchCount = b.u32(w.q + 5);
    w.firstSwitch = w.q + 8;
    e = w.firstSwitch;
    for (juce::int64 i = 0; i < w.switchCount; ++i)
    {
        if (e >= size)
        {
            e = juce::jmax(e, size) + 4;
            break;
        }
        // A switch entry is 4 bytes when its byte 4 is 255, else 157.
        e += b.u8(e + 4) == 255 ? 4 : 157;
    }
    w.r = e;

    // Eight typed blocks.
    auto t = w.r;
    for (int i = 0; i < 8; ++i)
    {
        const auto kind = b.u32(t + 3);
        static const int steps[] = {10, 12, 21, 39, 9};
        // The kind word picks the block's length: kind 2 steps 21, and any kind from 5 up steps 6.
        t += kind < 5 ? steps[kind] : 6;
    }
    w.u = t;

    // The anchor.
    const auto u = w.u;
    juce::int64 a;
    // When the byte 46 past u is 1, the anchor lies past three sections whose lengths come from
    // bytes at or near their starts. Otherwise it lies past three 6-byte headers, each followed by
    // a payload whose 16-bit length sits at header byte 5 when header byte 3 is positive.
    if (b.u8(u + 46) == 1)
    {
        const auto a1 = u + b.u8(u + 56) + 62;
        const auto a2 = a1 + b.u8(a1) + 6;
        const auto a3 = a2 + b.u8(a2) + 4;
        a = a3 + b.u8(a3 + 6) + 2;
    }
    else
    {
        auto x = u + 56;
        // A positive byte at u + 53 together with a non-zero word at u + 55 moves the first header
        // that many bytes further on.
        if (b.s8(u + 53) >= 1 && b.u16(u + 55) != 0) x = u + 56 + b.u16(u + 55);
        for (int i = 0; i < 3; ++i)
            x += b.s8(x + 3) > 0 ? 6 + b.u16(x + 5) : 6;
        a = x;
    }
    w.anchor = a;

    // Controller entries.
    const auto m = b.u16(a + 52);
    // The end lies past m four-byte controller entries, which start 56 bytes after the anchor.
    w.end = a + 56 + 4 * (juce::int64)m;

    // The twelve bytes at a + 54 are three 4-byte entries; requiring a + 65 < size keeps all of
    // them inside the data before any byte is moved.
    if (a >= 0 && a + 65 < size && data[a + 55] == 1)
    {
        juce::uint8 first[4];
        std::memcpy(first, data + a + 54, 4);
        // memmove is used because the source and destination ranges overlap.
        std::memmove(data + a + 54, data + a + 58, 8);
        std::memcpy(data + a + 62, first, 4);
        w.rotated = true;
    }
    return w;
}

void subObjZone::SetZone(const juce::MemoryBlock& zone, bool)
{
    // The walk writes into this copy, never into the caller's block.
    juce::MemoryBlock copy(zone);
    const juce::ScopedLock sl(lock);
    // An empty block also counts as loaded, and it leaves the positions from the previous zone in
    // place.
    loaded = true;
    if (copy.isEmpty())
    {
        bytes.setData(copy);
        return;
    }
    // A block under 1000 bytes is stored without a walk, so the positions keep their previous
    // values.
    if (copy.getSize() >= 1000)
    {
        auto* d = static_cast<juce::uint8*>(copy.getData());
        const auto w = ZoneWalk::walk(d, (juce::int64)copy.getSize(), 0);
        // Positions are stored as int, pinned to the range 0 to INT_MAX.
        auto clampInt = [](juce::int64 v)
        { return (int)juce::jlimit<juce::int64>(0, std::numeric_limits<int>::max(), v); };
        uPlus5 = clampInt(w.u + 5);
        anchor = clampInt(w.anchor);
        anchorPlus45 = clampInt(w.anchor + 45);
        firstSwitch = clampInt(w.firstSwitch);
        // 35 + 8 is 43, the walk's first control for a zone at offset 0, and the control reader
        // depends on that.
        controlBase = 35;
        controlCount = clampInt(w.controlCount);
        switchCount = clampInt(w.switchCount);
    }
    bytes.setData(copy);
}

namespace
{
// Position of the n-th entry of a list that starts at `first`, where an entry is
// `emptyStep` long when the byte at `emptyStep` after it is 255, else `fullStep`.
juce::int64 entryPosition(const ObjBytes& b, juce::int64 first, int n, int emptyStep, int fullStep)
{
    auto e = first;
    // This stops at the block's end, so an entry index far past the data returns a position at or
    // just beyond the end.
    for (int i = 0; i < n && e < b.size; ++i)
        e += b.u8(e + emptyStep) == 255 ? emptyStep : fullStep;
    return e;
}
} // namespace

int subObjZone::r_MULTI_PAR_VALUE_Zone_Control(int id) const
{
    const juce::ScopedLock sl(lock);
    if (id < 0) return 0;
    // The id is entry * 10 + field: id 23 reads entry 2, field 3, which is the signed word 16
    // bytes into the entry.
    const int n = id / 10, f = id % 10;
    if (n >= controlCount) return 0;
    return bytes.withData(
        [&](const juce::MemoryBlock& block)
        {
            const ObjBytes b(block);
            const auto e = entryPosition(b, controlBase + 8, n, 3, 53);
            switch (f)
            {
            case 0:
                return b.s16(e + 4);
            case 2:
                return b.s16(e + 14);
            case 3:
                return b.s16(e + 16);
            case 4:
                return b.s8(e + 21);
            case 5:
                return b.s8(e + 23);
            case 6:
                return b.s8(e + 18);
            case 7:
                return b.s8(e + 3);
            default:
                return 0;
            }
        });
}

int subObjZone::r_MULTI_PAR_VALUE_Zone_Switch(int id) const
{
    const juce::ScopedLock sl(lock);
    if (id < 0) return 0;
    // The id is entry * 100 + field: id 305 reads entry 3, field 5, which is the signed byte 35
    // bytes into the entry. Fields 11 to 17 read bytes 47 to 53.
    const int n = id / 100, f = id % 100;
    if (n >= switchCount) return 0;
    return bytes.withData(
        [&](const juce::MemoryBlock& block)
        {
            const ObjBytes b(block);
            const auto e = entryPosition(b, firstSwitch, n, 4, 157);
            switch (f)
            {
            case 0:
                return b.s16(e + 5);
            case 2:
                return b.s16(e + 25);
            case 3:
                return b.s16(e + 27);
            case 4:
                return b.s8(e + 33);
            case 5:
                return b.s8(e + 35);
            case 6:
                return b.s8(e + 3);
            case 7:
                return b.s8(e + 4);
            case 8:
                return b.s8(e + 54);
            case 9:
                return b.s8(e + 55);
            case 10:
                return b.s8(e + 46);
            case 18:
                return b.s8(e + 45);
            case 19:
                return b.s8(e + 54);
            default:
                if (f >= 11 && f <= 17) return b.s8(e + 36 + f);
                return 0;
            }
        });
}

// Each getter takes the lock that SetZone holds while it writes the positions.
int subObjZone::getUPlus5() const
{
    const juce::ScopedLock sl(lock);
    return uPlus5;
}
int subObjZone::getAnchor() const
{
    const juce::ScopedLock sl(lock);
    return anchor;
}
int subObjZone::getAnchorPlus45() const
{
    const juce::ScopedLock sl(lock);
    return anchorPlus45;
}
int subObjZone::getControlBase() const
{
    const juce::ScopedLock sl(lock);
    return controlBase;
}
int subObjZone::getControlCount() const
{
    const juce::ScopedLock sl(lock);
    return controlCount;
}
int subObjZone::getSwitchCount() const
{
    const juce::ScopedLock sl(lock);
    return switchCount;
}
