#pragma once
#include "objects/ObjStoreBase.h"
#include <array>

// The FX chain store with its chain parser. The parser's results describe only the chain
// parsed last and live behind `parseLock`: every operation takes it itself, and the ones that
// parse and then read (InfoSection, boxesOf) hold it across both.
class ObjFXChainClass : public ObjStoreBase
{
public:
    static constexpr int settingsBytes = 348;
    // After the header marker: the chain settings, the box count byte, then the boxes.
    static constexpr int kBoxCountAfterMarker = 1 + settingsBytes,
                         kFirstBoxAfterMarker = kBoxCountAfterMarker + 1;

    ObjFXChainClass() : ObjStoreBase(kObjFXChain) {}
    ~ObjFXChainClass() override = default;

    void Set_Par_Obj(int id);
    int OFS_BASE(int id) const;
    int Len_Info(int id, int = 0) const;
    // The chain's info section: the whole sequence of parse, base, length and copy.
    juce::MemoryBlock InfoSection(int id);

    // What the effect-category sort reads of a chain, from one parse: its box count byte
    // (signed; 0 without a marker or for a record under 50 bytes) and the algorithm numbers of
    // the boxes its record holds, in order.
    struct Boxes
    {
        int countByte = 0;
        juce::Array<int> algorithms;
    };
    Boxes boxesOf(int id);

    // The parser's results. The arrays never shrink: entries past the box count stay from
    // earlier chains.
    struct Results
    {
        int boxCount = 0;
        juce::Array<int> boxOffsets, boxIds, boxLengths;
        int infoOffset = 0;
    };

    // The FX chain selector's effect-category lists: built by the first sortCategoriesOnce in
    // the store's life and kept (message thread).
    static constexpr int kCategoryListCount = 17;
    using CategoryLists = std::array<juce::Array<int>, kCategoryListCount>;
    // Keeps `build(*this)` as the lists, on the first call only; later calls build nothing.
    template <typename Build> const CategoryLists& sortCategoriesOnce(Build&& build)
    {
        if (!categoriesSorted_)
        {
            categoryLists_ = build(*this);
            categoriesSorted_ = true;
        }
        return categoryLists_;
    }
    bool categoriesSorted() const noexcept { return categoriesSorted_; }
    const CategoryLists& categoryLists() const noexcept { return categoryLists_; }

private:
    // What only the checks read (tests/support/EngineProbe.h).
    friend struct EngineProbe;
    // The results of the last parse, read in one hold of the lock.
    Results results() const;

    static int findMarker(const juce::uint8* d, int length);
    // Set_Par_Obj's work, the lock held; returns the box count byte it read.
    int parseLocked(int id);

    juce::CriticalSection parseLock; // see the lock table in ARCHITECTURE.md
    Results results_;
    bool categoriesSorted_ = false;
    CategoryLists categoryLists_;
};
