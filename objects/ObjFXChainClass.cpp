/*
 * Parses FX chain records from the bank and copies out their info sections. parseLocked finds a
 * header marker near the record's start and reads a signed box count after the fixed settings. It
 * then walks variable-length boxes, storing their offsets, ids and lengths and the offset where
 * the info section begins. Those results describe only the last chain parsed, so InfoSection and
 * boxesOf parse and read in one hold of parseLock. Every record read goes through withRecord and
 * ObjBytes, so positions past a record read as 0.
 */
#include "objects/ObjFXChainClass.h"
#include "objects/InfoSectionLayout.h"

namespace
{
// Calls f(record, section) in one hold of the bank's lock: the chain's info section at `at`,
// walked inside its own record; none when it does not lie whole inside it. A record that is
// not readable reads as empty, as the bank's other readers take it.
template <typename F> auto withInfoSection(const DataMBHolderClass& bank, int id, juce::int64 at, F&& f)
{
    return bank.withRecord(id,
                           [&](const juce::uint8* d, int length)
                           {
                               // A record the bank does not measure as readable is passed on as
                               // empty, so the section lookup finds none.
                               const bool readable = d != nullptr && bank.measure(id).readable();
                               const ObjBytes record = readable ? ObjBytes(d, (size_t)length) : ObjBytes();
                               return f(record, InfoSectionLayout::infoSection(record, at));
                           });
}
} // namespace

int ObjFXChainClass::findMarker(const juce::uint8* d, int length)
{
    const ObjBytes b(d, (size_t)length);
    // The marker is the first 0x14 at positions 20 to 59 that follows two zero bytes; bytes past a
    // short record read 0, so it cannot match there.
    for (int k = 20; k <= 59; ++k)
        if (b.u8(k) == 0x14 && b.u8(k - 1) == 0 && b.u8(k - 2) == 0) return k;
    return -1;
}

void ObjFXChainClass::Set_Par_Obj(int id)
{
    const juce::ScopedLock sl(parseLock);
    parseLocked(id);
}

int ObjFXChainClass::parseLocked(int id)
{
    auto& r = results_;
    // The arrays are sized 32 on the first parse and never shrink afterwards.
    if (r.boxOffsets.isEmpty())
    {
        r.boxOffsets.resize(32);
        r.boxIds.resize(32);
        r.boxLengths.resize(32);
    }
    const auto m = bank.measure(id);
    int countByte = 0;
    bank.withRecord(id,
                    [&](const juce::uint8* d, int length)
                    {
                        r.boxCount = 0;
                        r.infoOffset = 0;
                        // A missing, short or markerless record leaves no boxes and an info offset
                        // of 0.
                        if (d == nullptr || length < DataMBHolderClass::kPresentLength) return;
                        const int k = findMarker(d, length);
                        if (k < 0) return;
                        const int boxCountAt = k + kBoxCountAfterMarker,
                                  firstBoxAt = k + kFirstBoxAfterMarker;
                        // An unreadable record gets the info offset where boxes would start, with
                        // no boxes and a count byte of 0.
                        if (!m.readable())
                        {
                            r.infoOffset = firstBoxAt;
                            return;
                        }
                        // Bytes past the record read as 0: a chain's walk never leaves its own record.
                        const ObjBytes b(d, (size_t)length);
                        const int b0 = countByte = b.s8(boxCountAt);
                        int p = firstBoxAt;
                        // A zero or negative count walks no boxes, but the negative byte is still
                        // returned.
                        if (b0 < 1)
                        {
                            r.infoOffset = p;
                            return;
                        }
                        int boxes = 0;
                        // The walk stops at the record's end even when fewer boxes than the count
                        // were seen; boxCount holds only the boxes actually walked.
                        for (int i = 0; i < b0 && p < length; ++i)
                        {
                            // Each box is an 8-byte head plus the 16-bit word at its byte 6 in
                            // 2-byte units, so a word of 10 makes a 28-byte box.
                            const int boxLength = 8 + 2 * b.u16(p + 6);
                            if (i < r.boxOffsets.size())
                            {
                                r.boxOffsets.set(i, p);
                                r.boxIds.set(i, b.u16(p));
                                r.boxLengths.set(i, boxLength);
                            }
                            else
                            {
                                r.boxOffsets.add(p);
                                r.boxIds.add(b.u16(p));
                                r.boxLengths.add(boxLength);
                            }
                            p += boxLength;
                            ++boxes;
                        }
                        r.boxCount = boxes;
                        r.infoOffset = p;
                    });
    return countByte;
}

int ObjFXChainClass::OFS_BASE(int id) const
{
    return bank.withRecord(id,
                           [](const juce::uint8* d, int length)
                           {
                               if (d == nullptr || length < DataMBHolderClass::kPresentLength) return -1;
                               return findMarker(d, length);
                           });
}

int ObjFXChainClass::Len_Info(int id, int) const
{
    // This reads the info offset of the last chain parsed, so it measures id's section only right
    // after Set_Par_Obj(id).
    const juce::ScopedLock sl(parseLock);
    // No section, or one that runs past the record, measures as a bare header.
    return withInfoSection(bank, id, results_.infoOffset,
                           [](const ObjBytes&, const auto& section)
                           { return section ? section->length : InfoSectionLayout::infoHeaderBytes; });
}

juce::MemoryBlock ObjFXChainClass::InfoSection(int id)
{
    const juce::ScopedLock sl(parseLock);
    parseLocked(id);
    // A record with no marker has no section.
    if (OFS_BASE(id) == -1) return {};
    // Only a section lying whole in the chain's own record, never the records after it.
    const juce::int64 at = results_.infoOffset;
    return withInfoSection(bank, id, at,
                           [at](const ObjBytes& record, const auto& section) {
                               return section ? juce::MemoryBlock(record.data + at, (size_t)section->length)
                                              : juce::MemoryBlock();
                           });
}

ObjFXChainClass::Boxes ObjFXChainClass::boxesOf(int id)
{
    const juce::ScopedLock sl(parseLock);
    Boxes boxes;
    boxes.countByte = parseLocked(id);
    // Only the first boxCount ids belong to this chain; later entries are left over from earlier
    // parses.
    boxes.algorithms.addArray(results_.boxIds, 0, results_.boxCount);
    return boxes;
}

ObjFXChainClass::Results ObjFXChainClass::results() const
{
    const juce::ScopedLock sl(parseLock);
    return results_;
}
