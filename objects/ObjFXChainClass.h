#pragma once
#include "objects/ObjStoreBase.h"

// The FX chain store with its chain parser. The parser's results describe only the
// chain parsed last: hold `parseLock` across Set_Par_Obj and the reads that use its
// results (InfoSection does so itself).
class ObjFXChainClass : public ObjStoreBase
{
public:
    static constexpr int settingsBytes = 348;

    ObjFXChainClass() : ObjStoreBase(kObjFXChain) {}
    ~ObjFXChainClass() override = default;

    void Set_Par_Obj(int id);
    int OFS_BASE(int id) const;
    int Len_Info(int id, int = 0) const;
    // The chain's info section: the whole sequence of parse, base, length and copy.
    juce::MemoryBlock InfoSection(int id);

    juce::CriticalSection parseLock; // see the lock table in ARCHITECTURE.md

    // The FX chain selector's effect-category lists, built once in the store's life (message thread).
    static constexpr int kCategoryListCount = 17;
    bool categoriesSorted = false;
    juce::MemoryBlock categoryTable;
    juce::Array<int> categoryLists[kCategoryListCount];

    // The parser's results.
    int boxCount = 0;
    juce::Array<int> boxOffsets, boxIds, boxLengths;
    int infoOffset = 0;

private:
    static int findMarker(const juce::uint8* d, int length);
};
