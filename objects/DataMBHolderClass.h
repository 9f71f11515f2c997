#pragma once
#include <juce_core/juce_core.h>

// Object type numbers of the instrument.
enum ObjectTypeCode
{
    kObjIntonation = 103,
    kObjSong = 112,
    kObjKeymap = 133,
    kObjProgram = 138,
    kObjAlgorithm = 149,
    kObjFXPreset = 151,
    kObjSetup = 155,
    kObjFXChain = 156,
    kObjSample = 158,
    kObjShiftPattern = 163,
    kObjVelocityPattern = 164,
    kObjArpeggiator = 168
};

// The tags of one bank type in an ObjectBankImage.
struct BankTags
{
    const char* bankOpen;
    const char* outerOpen;
    const char* innerOpen;
    const char* innerClose;
    const char* outerClose;
    const char* bankClose;

    // The tags of type 138, 155 or 156; nullptr for any other type.
    static const BankTags* forType(int type);
};

// The in-memory bank of one object type: the whole ObjectBankImage and an index of
// payload offsets by id. Every operation holds the bank's lock, so a replacement on
// one thread never moves the image under a reader on another.
class DataMBHolderClass
{
public:
    static constexpr int tagBytes = 10;
    static constexpr int idDigits = 4;
    static constexpr int slotsInImage = 8192;
    // The largest image kept, read or written: every slot holding an object larger than any
    // the instrument makes still fits. A larger data file is refused unread, and no
    // replacement grows an image past it, so every image saved can be read again.
    static constexpr juce::int64 kMaxImageBytes = 128 * 1024 * 1024;

    // A record's payload starts at `start` and the next record's at `next`; `span` is the
    // distance (the payload and 48 bytes of tags), `length` the payload's.
    // A record whose span is below kReadableSpan (a payload under two bytes) reads as holding
    // no bytes; one whose length reaches kPresentLength (more than a name) is present.
    static constexpr int kReadableSpan = 50, kPresentLength = 21;
    // GetChunk copies from a record whose span reaches this.
    static constexpr int kChunkSpan = 20;
    // The category bytes of a payload: a program's category and subcategory (signed), a
    // setup's one category.
    static constexpr int kProgramCategoryOffset = 30, kProgramSubcategoryOffset = 31,
                         kSetupCategoryOffset = 26;
    struct Measures
    {
        int start = 0, next = 0, length = 0, span = 0;
        bool readable() const noexcept { return span >= kReadableSpan; }
        bool present() const noexcept { return length >= kPresentLength; }
    };

    DataMBHolderClass() = default;

    // Takes `bankImage` as the bank of `type` (138, 155 or 156) and indexes its records.
    void LoadImage(int type, juce::MemoryBlock bankImage);
    // True when `data` holds at least one tag of `type`'s bank: its opening tag or a slot tag.
    static bool holdsTagsOf(int type, const juce::MemoryBlock& data);

    juce::MemoryBlock GetItem(int id) const;
    void RemoveItem(int id);
    // Replaces the payload of `id` with `payload`, keeping every tag and every other
    // record. Returns false, changing nothing, when the id has no slot in the image or
    // the image would grow past kMaxImageBytes.
    bool ReplaceItem(int id, const juce::MemoryBlock& payload);
    juce::MemoryBlock GetChunk(int id, int offset, int size) const;
    juce::String GetObjName(int id) const;
    juce::String GetCategory_M(int id) const;
    static juce::String CategoryPrg_M(int number);
    // What PopulateBanks lists: every slot; a bank's present items (arg 0 factory, 1 user;
    // 100: every user slot); the items of category arg; every present item.
    enum PopulateMode : int
    {
        kListAllSlots = 0,
        kListBank = 1,
        kListCategory = 2,
        kListPresent = 4
    };
    juce::Array<int> PopulateBanks(int mode, int arg) const;

    Measures measure(int id) const;
    int recordLength(int id) const { return measure(id).length; }
    // Byte k of a record's payload; 0 when the record is not readable or k lies outside the payload.
    int recordByte(int id, int k) const;
    // The record's category and subcategory bytes (signed); 0 for a record that is not readable.
    int categoryOf(int id) const;
    int subcategoryOf(int id) const;

    // Runs f(const MemoryBlock& image) with the image held still (used to write it out).
    template <typename F> auto withImage(F&& f) const
    {
        const juce::ScopedLock sl(lock);
        return f(static_cast<const juce::MemoryBlock&>(image));
    }
    // Runs f(payload pointer, payload length) on record `id` with the image held
    // still; an absent record gives (nullptr, 0).
    template <typename F> auto withRecord(int id, F&& f) const
    {
        const juce::ScopedLock sl(lock);
        const auto m = measureLocked(id);
        if (m.length < 1) return f(static_cast<const juce::uint8*>(nullptr), 0);
        return f(static_cast<const juce::uint8*>(image.getData()) + m.start, m.length);
    }

private:
    // What only the checks read (tests/support/EngineProbe.h).
    friend struct EngineProbe;
    int getType() const;
    int getSlotCount() const;
    int getIndexCount() const;
    int getIndexEntry(int id) const;
    size_t getImageSize() const;
    juce::MemoryBlock getImage() const;

    Measures measureLocked(int id) const;
    // Fills the index from the image (lock held).
    void indexSlots();
    void removeLocked(int id);

    mutable juce::CriticalSection lock; // see the lock table in ARCHITECTURE.md
    juce::MemoryBlock image;
    int type = 0;
    juce::Array<int> index;
    int searchEnd = 0;
    juce::uint8 searchTag[14] = {};
    int tagLength = 14;
    int searchPosition = 0;
    int slotCount = 0;
    int categoryOffset = 0;
    int subcategoryOffset = 0;
    int trailerTerm = 20;
    int frameTerm = 68;
    int headerLength = 24;
};
