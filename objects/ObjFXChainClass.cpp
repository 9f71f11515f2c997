#include "objects/ObjFXChainClass.h"
#include "objects/ObjBytes.h"

int ObjFXChainClass::findMarker(const juce::uint8* d, int length)
{
    const ObjBytes b(d, (size_t)length);
    for (int k = 20; k <= 59; ++k)
        if (b.u8(k) == 0x14 && b.u8(k - 1) == 0 && b.u8(k - 2) == 0) return k;
    return -1;
}

void ObjFXChainClass::Set_Par_Obj(int id)
{
    const juce::ScopedLock sl(parseLock);
    if (boxOffsets.isEmpty())
    {
        boxOffsets.resize(32);
        boxIds.resize(32);
        boxLengths.resize(32);
    }
    const auto m = bank.measure(id);
    bank.withRecord(id,
                    [&](const juce::uint8* d, int length)
                    {
                        boxCount = 0;
                        infoOffset = 0;
                        if (d == nullptr || length < 21) return;
                        const int k = findMarker(d, length);
                        if (k < 0) return;
                        // After the marker: the chain settings, the box count, the boxes.
                        const int boxCountAt = k + 1 + settingsBytes, firstBoxAt = boxCountAt + 1;
                        if (m.span < 50)
                        {
                            infoOffset = firstBoxAt;
                            return;
                        }
                        // Bytes past the record read as 0: a chain's walk never leaves its own record.
                        const ObjBytes b(d, (size_t)length);
                        const int b0 = b.s8(boxCountAt);
                        int p = firstBoxAt;
                        if (b0 < 1)
                        {
                            infoOffset = p;
                            return;
                        }
                        int boxes = 0;
                        for (int i = 0; i < b0 && p < length; ++i)
                        {
                            const int boxLength = 8 + 2 * b.u16(p + 6);
                            if (i < boxOffsets.size())
                            {
                                boxOffsets.set(i, p);
                                boxIds.set(i, b.u16(p));
                                boxLengths.set(i, boxLength);
                            }
                            else
                            {
                                boxOffsets.add(p);
                                boxIds.add(b.u16(p));
                                boxLengths.add(boxLength);
                            }
                            p += boxLength;
                            ++boxes;
                        }
                        boxCount = boxes;
                        infoOffset = p;
                    });
}

int ObjFXChainClass::OFS_BASE(int id) const
{
    return bank.withRecord(id,
                           [](const juce::uint8* d, int length)
                           {
                               if (d == nullptr || length < 21) return -1;
                               return findMarker(d, length);
                           });
}

int ObjFXChainClass::Len_Info(int id, int) const
{
    const juce::ScopedLock sl(parseLock);
    const auto m = bank.measure(id);
    const int base = infoOffset;
    return bank.withRecord(id,
                           [&](const juce::uint8* d, int length)
                           {
                               if (d == nullptr || m.span < 50 ||
                                   (juce::int64)length < (juce::int64)base + 3 + 1)
                                   return 4;
                               const ObjBytes b(d, (size_t)length);
                               const int c = b.u8(base + 3);
                               if (c == 0) return 4;
                               int p = 3;
                               for (int i = 0; i < c; ++i)
                                   p += 8 + b.u8(base + p + 8);
                               return p + 1;
                           });
}

juce::MemoryBlock ObjFXChainClass::InfoSection(int id)
{
    const juce::ScopedLock sl(parseLock);
    Set_Par_Obj(id);
    if (OFS_BASE(id) == -1) return {};
    // The section must lie in the chain's own record, not in the records after it.
    const int length = Len_Info(id);
    if ((juce::int64)infoOffset + length > bank.recordLength(id)) return {};
    return bank.GetChunk(id, infoOffset, length);
}
