/*
 * Holds one bank image of programs, setups or FX chains as a single byte block, plus an index of
 * slot offsets into it. The offsets are found by searching for each slot's tag followed by a
 * four-digit id. LoadImage picks the type's tags, takes the image and runs indexSlots. Later reads
 * measure a slot from its own offset and the next slot's, then copy names, categories, chunks or
 * whole records out. ReplaceItem and RemoveItem edit the image in place and shift every later
 * nonzero offset by the change in length, so no new search is needed. Public methods take the one
 * lock, and the *Locked helpers expect it held.
 */
#include "objects/DataMBHolderClass.h"
#include "objects/ObjBytes.h"
#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
// Only the first tagBytes bytes of each tag are searched for.
const BankTags programTags{"Prog*Bank>", "Prog*Dat*>", "Prog_Dat*>",
                           "<Prog_Dat*", "<Prog*Dat*", "<Prog*Bank"};
const BankTags setupTags{"Set**Bank>", "Set**Dat*>", "Set*-Dat*>", "<Set*-Dat*", "<Set**Dat*", "<Set**Bank"};
const BankTags fxChainTags{"FX***Bank>", "FX***Data>", "FX*-*Data>",
                           "<FX*-*Data", "<FX***Data", "<FX***Bank"};

// Position of the first `n` bytes of `needle` in data[from, end), or -1.
juce::int64 findBytes(const juce::uint8* data, juce::int64 from, juce::int64 end, const juce::uint8* needle,
                      int n)
{
    // A negative start is treated as the image's start.
    if (from < 0) from = 0;
    while (from + n <= end)
    {
        // memchr looks only where a whole needle still fits: with end 100 and n 10, the last
        // candidate is byte 90. Then memcmp confirms the match, and on a mismatch the search
        // resumes one byte later.
        auto* hit = static_cast<const juce::uint8*>(
            std::memchr(data + from, needle[0], (size_t)(end - n + 1 - from)));
        if (hit == nullptr) return -1;
        const auto p = hit - data;
        if (std::memcmp(hit, needle, (size_t)n) == 0) return p;
        from = p + 1;
    }
    return -1;
}
} // namespace

// An unknown type gives null; LoadImage then leaves the holder empty, and holdsTagsOf answers
// false.
const BankTags* BankTags::forType(int type)
{
    switch (type)
    {
    case kObjProgram:
        return &programTags;
    case kObjSetup:
        return &setupTags;
    case kObjFXChain:
        return &fxChainTags;
    default:
        return nullptr;
    }
}

bool DataMBHolderClass::holdsTagsOf(int type, const juce::MemoryBlock& data)
{
    const auto* tags = BankTags::forType(type);
    if (tags == nullptr) return false;
    auto* d = static_cast<const juce::uint8*>(data.getData());
    const auto n = (juce::int64)data.getSize();
    // Either tag anywhere in the block is enough.
    return findBytes(d, 0, n, reinterpret_cast<const juce::uint8*>(tags->bankOpen), tagBytes) >= 0 ||
           findBytes(d, 0, n, reinterpret_cast<const juce::uint8*>(tags->outerOpen), tagBytes) >= 0;
}

void DataMBHolderClass::LoadImage(int newType, juce::MemoryBlock bankImage)
{
    const auto* tags = BankTags::forType(newType);
    // The old index and image are dropped before the type is checked, so loading an unknown type
    // leaves the holder empty and discards bankImage.
    const juce::ScopedLock sl(lock);
    index.clearQuick();
    index.minimiseStorageOverheads();
    image.reset();
    if (tags == nullptr) return;

    // An FX chain bank has one slot more than the other kinds.
    slotCount = newType == kObjFXChain ? slotsInImage + 1 : slotsInImage;
    index.insertMultiple(0, 0, slotCount);
    type = newType;
    categoryOffset = newType == kObjProgram ? kProgramCategoryOffset : kSetupCategoryOffset;
    subcategoryOffset = newType == kObjProgram ? kProgramSubcategoryOffset : kSetupCategoryOffset;
    // These three terms set a record's bounds in measureLocked. A record starts headerLength (24)
    // bytes after its tag, and its length comes out as the span minus 48 (68 - 20).
    trailerTerm = 20;
    frameTerm = 68;
    headerLength = 24;

    std::memcpy(searchTag, tags->outerOpen, tagBytes);
    tagLength = tagBytes + idDigits;
    searchPosition = 0;
    // Swapping takes the by-value image's bytes without another copy.
    image.swapWith(bankImage);
    // The index holds int offsets: an image beyond that range is not indexed past it.
    searchEnd = (int)juce::jmin<size_t>(image.getSize(), (size_t)std::numeric_limits<int>::max() - 64);

    indexSlots();
}

void DataMBHolderClass::indexSlots()
{
    // One pass over the image collects every slot tag with its four-digit id. Each id in
    // turn then takes its first tag at or after where the id before it was found, so an
    // id whose tags stand out of order finds what a search from there would find.
    struct Tag
    {
        int id, at;
    };
    std::vector<Tag> tags;
    tags.reserve((size_t)slotCount + 1);
    const auto* data = static_cast<const juce::uint8*>(image.getData());
    for (juce::int64 from = 0;;)
    {
        const auto p = findBytes(data, from, searchEnd, searchTag, tagBytes);
        // A tag too close to the end to hold its digits ends the search.
        if (p < 0 || p + tagLength > searchEnd) break;
        int id = 0;
        bool digits = true;
        for (int i = 0; i < idDigits && digits; ++i)
        {
            const auto c = data[p + tagBytes + i];
            digits = c >= '0' && c <= '9';
            // For example, "0042" gives 42; any non-digit drops the tag.
            id = id * 10 + (c - '0');
        }
        // Ids outside 1 to slotCount are ignored.
        if (digits && id >= 1 && id <= slotCount) tags.push_back({id, (int)p});
        // The next search starts one byte past this hit, so overlapping tags are still found.
        from = p + 1;
    }
    // By id, each id's tags staying in image order.
    std::stable_sort(tags.begin(), tags.end(), [](const Tag& a, const Tag& b) { return a.id < b.id; });

    // Grows the index to slotCount+1 entries, so that the id slotCount is a valid index and entry
    // 0 stays 0.
    while (index.size() <= slotCount)
        index.add(0);
    auto tag = tags.cbegin();
    for (int id = 1; id <= slotCount; ++id)
    {
        while (tag != tags.cend() && tag->id < id)
            ++tag;
        auto hit = tag;
        // For example, if id 2 was found at 8000, searchPosition is 8024; an id 3 with tags at 500
        // and 9000 then skips 500 and takes 9000. An id with no tag keeps offset 0.
        while (hit != tags.cend() && hit->id == id && hit->at < searchPosition)
            ++hit;
        if (hit != tags.cend() && hit->id == id)
        {
            index.set(id, hit->at + headerLength);
            searchPosition = hit->at + headerLength;
        }
    }
}

DataMBHolderClass::Measures DataMBHolderClass::measure(int id) const
{
    const juce::ScopedLock sl(lock);
    return measureLocked(id);
}

DataMBHolderClass::Measures DataMBHolderClass::measureLocked(int id) const
{
    Measures m;
    if (id < 0 || id >= index.size()) return m;
    // A slot whose tag was not found has no payload: it never reads from the image's start.
    const int start = index[id];
    if (start <= 0) return m;
    // The end comes from the next slot's offset. If that slot has no tag, the slot cannot be
    // measured, except for the last one below.
    int next = id + 1 < index.size() ? index[id + 1] : 0;
    const auto imageSize = (juce::int64)image.getSize();
    if (next == 0 && id == slotsInImage)
    {
        // The last slot has no following tag: its payload ends where its closing tag
        // stands, 34 bytes before the end of a whole image.
        const auto* tags = BankTags::forType(type);
        const auto end = imageSize - 3 * tagBytes - idDigits;
        if (tags != nullptr && end >= start &&
            std::memcmp(static_cast<const char*>(image.getData()) + end, tags->innerClose, tagBytes) == 0)
            next = (int)end + 48;
    }
    if (next == 0) return m;
    m.start = start;
    m.next = next;
    m.span = next - start;
    // For example, tags at 1000 and 1600 give start 1024 and next 1624, so the length is
    // 1624+20-1024-68=552: the record stops 24 bytes before the next tag.
    const auto length = (juce::int64)next + trailerTerm - ((juce::int64)start + frameTerm);
    // A length that is not positive or that runs past the image stays 0, which the readers treat
    // as no record.
    if (length >= 1 && start + length <= imageSize) m.length = (int)length;
    return m;
}

juce::MemoryBlock DataMBHolderClass::GetItem(int id) const
{
    const juce::ScopedLock sl(lock);
    const auto m = measureLocked(id);
    // Records under 24 bytes read as an empty block.
    if (m.length < 24) return {};
    return juce::MemoryBlock(static_cast<const char*>(image.getData()) + m.start, (size_t)m.length);
}

void DataMBHolderClass::RemoveItem(int id)
{
    const juce::ScopedLock sl(lock);
    removeLocked(id);
}

// Cuts only the record's bytes and keeps its tags. The next offset shifts down by L, so the slot's
// span drops to 48 and it measures length 0 from then on.
void DataMBHolderClass::removeLocked(int id)
{
    const auto m = measureLocked(id);
    const int L = m.length;
    if (L < 1) return;
    image.removeSection((size_t)m.start, (size_t)L);
    for (int i = id + 1; i < index.size(); ++i)
        if (index[i] != 0) index.set(i, index[i] - L);
    searchEnd = (int)image.getSize();
}

bool DataMBHolderClass::ReplaceItem(int id, const juce::MemoryBlock& payload)
{
    const juce::ScopedLock sl(lock);
    if (id < 1 || id >= index.size() || index[id] <= 0) return false;
    const auto before = measureLocked(id);
    // A slot that cannot be measured (its closing tags are missing) is left alone,
    // so a stored object can always be read back.
    if (before.next == 0) return false;
    const auto oldSize = image.getSize();
    const auto oldLength = (size_t)before.length, newLength = payload.getSize();
    if ((juce::int64)oldSize - (juce::int64)oldLength + (juce::int64)newLength > kMaxImageBytes) return false;

    // One move of the bytes after the record, whichever way its length changes.
    const auto start = (size_t)index[id];
    const auto tailFrom = start + oldLength;
    const auto tailSize = oldSize - tailFrom;
    // The block grows before the move so the tail has room, and it shrinks only after the move so
    // the tail is not cut off.
    if (newLength > oldLength) image.setSize(oldSize + newLength - oldLength, false);
    auto* data = static_cast<char*>(image.getData());
    if (newLength != oldLength && tailSize > 0)
        std::memmove(data + start + newLength, data + tailFrom, tailSize);
    if (newLength < oldLength) image.setSize(oldSize - (oldLength - newLength), false);
    // The data pointer is read again because setSize may have moved the block.
    if (newLength > 0) std::memcpy(static_cast<char*>(image.getData()) + start, payload.getData(), newLength);

    // For example, replacing 552 bytes with 600 adds 48 to every later nonzero offset.
    const int delta = (int)newLength - (int)oldLength;
    if (delta != 0)
        for (int i = id + 1; i < index.size(); ++i)
            if (index[i] != 0) index.set(i, index[i] + delta);
    searchEnd = (int)image.getSize();
    return true;
}

juce::MemoryBlock DataMBHolderClass::GetChunk(int id, int offset, int size) const
{
    const juce::ScopedLock sl(lock);
    const auto m = measureLocked(id);
    // The offset counts from the record's start. Slots spanning less than kChunkSpan give nothing.
    if (m.start <= 0 || m.span < kChunkSpan || size < 1 || offset < 0) return {};
    if ((juce::int64)m.start + offset + size > (juce::int64)image.getSize()) return {};
    return juce::MemoryBlock(static_cast<const char*>(image.getData()) + m.start + offset, (size_t)size);
}

juce::String DataMBHolderClass::GetObjName(int id) const
{
    const juce::ScopedLock sl(lock);
    const auto m = measureLocked(id);
    if (m.length < 25 || (juce::int64)image.getSize() < (juce::int64)m.start + 20) return {};
    juce::String name;
    auto* d = static_cast<const juce::uint8*>(image.getData()) + m.start;
    // Only bytes from 1 to 127 are kept from the first 20, so zero padding and high bytes drop out
    // of the name.
    for (int i = 0; i < 20; ++i)
        if (d[i] >= 1 && d[i] <= 127) name += (juce::juce_wchar)d[i];
    return name;
}

juce::String DataMBHolderClass::GetCategory_M(int id) const
{
    const juce::ScopedLock sl(lock);
    // Only program banks carry a main category; other types give empty text.
    if (type != kObjProgram) return {};
    const auto m = measureLocked(id);
    if (m.length < 24) return {};
    const ObjBytes bytes(image);
    // An unreadable record shows the text for category 0.
    if (!m.readable()) return CategoryPrg_M(0);
    return CategoryPrg_M(bytes.s8((juce::int64)m.start + categoryOffset));
}

juce::String DataMBHolderClass::CategoryPrg_M(int number)
{
    static const char* const texts[] = {
        "-----------",  "PIANO",    "E. PIANO", "CLAV",          "ORGAN",       "STRINGS", "PAD", "SYNTH",
        "BRASS / WIND", "ENSEMBLE", "HYBRID",   "GUITAR / BASS", "DRUM / PERC", "MISC",    "FM"};
    // Numbers from 0 to 14 have names; any other number, such as 20 or -1, is shown as its digits.
    if (number >= 0 && number <= 14) return texts[number];
    return juce::String(number);
}

juce::Array<int> DataMBHolderClass::PopulateBanks(int mode, int arg) const
{
    const juce::ScopedLock sl(lock);
    juce::Array<int> ids;
    const int N = slotCount;
    auto present = [this](int id) { return measureLocked(id).present(); };
    auto addRange = [&](int from, int to, bool onlyPresent)
    {
        for (int id = from; id <= to; ++id)
            if (!onlyPresent || present(id)) ids.add(id);
    };
    switch (mode)
    {
    // Lists every id from 1 to the slot count, whether it holds a record or not.
    case kListAllSlots:
        addRange(1, N, false);
        break;
    case kListBank:
        // Argument 0 lists the present ids up to 4095, and argument 1 the present ids from 4096.
        // Argument 100 lists every id from 4096, present or not. Any other argument lists nothing.
        if (arg == 0)
            addRange(0, juce::jmin(4095, N), true);
        else if (arg == 1)
            addRange(4096, N, true);
        else if (arg == 100)
            addRange(4096, N, false);
        break;
    case kListCategory:
    {
        const ObjBytes bytes(image);
        for (int id = 0; id < N; ++id)
        {
            const auto m = measureLocked(id);
            // An unreadable slot counts as category 0, so asking for category 0 also lists empty
            // slots. This loop runs over ids 0 to N-1.
            const int category = m.readable() ? bytes.s8((juce::int64)m.start + categoryOffset) : 0;
            if (category == arg) ids.add(id);
        }
        break;
    }
    case kListPresent:
        addRange(1, N, true);
        break;
    default:
        break;
    }
    return ids;
}

int DataMBHolderClass::recordByte(int id, int k) const
{
    const juce::ScopedLock sl(lock);
    const auto m = measureLocked(id);
    // Bytes outside the record, and bytes of unreadable slots, read as 0.
    if (!m.readable() || k < 0 || k >= m.length) return 0;
    return static_cast<const juce::uint8*>(image.getData())[m.start + k];
}

int DataMBHolderClass::categoryOf(int id) const
{
    const juce::ScopedLock sl(lock);
    const auto m = measureLocked(id);
    // An unreadable slot reports category 0; subcategoryOf below does the same.
    return m.readable() ? ObjBytes(image).s8((juce::int64)m.start + categoryOffset) : 0;
}

int DataMBHolderClass::subcategoryOf(int id) const
{
    const juce::ScopedLock sl(lock);
    const auto m = measureLocked(id);
    return m.readable() ? ObjBytes(image).s8((juce::int64)m.start + subcategoryOffset) : 0;
}

int DataMBHolderClass::getType() const
{
    const juce::ScopedLock sl(lock);
    return type;
}

int DataMBHolderClass::getSlotCount() const
{
    const juce::ScopedLock sl(lock);
    return slotCount;
}

int DataMBHolderClass::getIndexCount() const
{
    const juce::ScopedLock sl(lock);
    return index.size();
}

int DataMBHolderClass::getIndexEntry(int id) const
{
    const juce::ScopedLock sl(lock);
    return juce::isPositiveAndBelow(id, index.size()) ? index[id] : 0;
}

size_t DataMBHolderClass::getImageSize() const
{
    const juce::ScopedLock sl(lock);
    return image.getSize();
}

// Gives a copy of the whole image, tags included, taken under the lock.
juce::MemoryBlock DataMBHolderClass::getImage() const
{
    const juce::ScopedLock sl(lock);
    return image;
}
