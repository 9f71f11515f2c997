/*
 * Puts FX chains into effect-category lists. builtInTable loads a table of four-byte codes, one
 * per algorithm number. codeOf reads one algorithm's code, and listsOf turns that code into up to
 * two lists through kCodeLists. sortedLists maps every table entry once, then walks chain ids 0 to
 * kLastSortedId and adds each chain's id to the lists its boxes' algorithms name. sortBank hands
 * sortedLists to the store's sortCategoriesOnce.
 */
#include "browsers/FxAlgCategoryTable.h"
#include "objects/ObjFXChainClass.h"
#include <cstring>
#if TRELON_HAS_DATA
#include "TrelonData.h"
#endif

namespace FxAlgCategoryTable
{
// Ties the enum's count to the store's array of lists, so a List value always indexes a list that
// exists.
static_assert((int)kListCount == ObjFXChainClass::kCategoryListCount);

namespace
{
// One code and up to two lists. The first is always a list, and the second is -1 when the code
// names only one.
struct CodeLists
{
    const char* code;
    int first, second; // -1: none
};

// Codes that name no list (four blanks among them) are not here.
constexpr CodeLists kCodeLists[] = {
    {"Rvrb", Reverb, -1},      {"GRvb", Reverb, -1},         {"RvCm", Reverb, Compressor},
    {"Lvrb", Reverb, -1},      {"GLvb", Guitar, -1},         {"DlyR", Reverb, Delay},
    {"Dly ", Delay, -1},       {"Chor", Chorus, -1},         {"Flng", Flanger, -1},
    {"Phsr", Phaser, -1},      {"Trem", Tremolo, -1},        {"Pan ", Panner, -1},
    {"Ster", Panner, -1},      {"Filt", Filter, -1},         {"Guit", Guitar, -1},
    {"HM5 ", Organ, -1},       {"HM5a", Organ, -1},          {"HM5b", Organ, -1},
    {"Dist", Distortion, -1},  {"DstC", Distortion, Chorus}, {"FShp", Flanger, -1},
    {"Cmpr", Compressor, -1},  {"CmpX", Compressor, -1},     {"EQ  ", EQ, -1},
    {"Enhc", Enhancer, -1},    {"RMod", Reverb, -1},         {"Pchr", Pitcher, Chorus},
    {"Freq", Pitcher, -1},     {"PLFO", Phaser, -1},         {"Kaos", Distortion, -1},
    {"CDly", Chorus, Delay},   {"CDRv", Chorus, Reverb},     {"CRvb", Chorus, Reverb},
    {"PchC", Pitcher, Chorus}, {"FDly", Delay, -1},          {"FDRv", Flanger, Reverb},
    {"FRvb", Flanger, Reverb}, {"PchF", Flanger, -1},
};
} // namespace

const juce::StringArray& listNames()
{
    // Kept in enum order so that indexOf gives the List value: "Delay" gives 7.
    static const juce::StringArray names{
        "Reverb",     "Chorus",     "Flanger",  "Phaser", "Tremolo", "Panner",  "Organ",  "Delay", "Echo",
        "Distortion", "Compressor", "Enhancer", "Filter", "Drums",   "Pitcher", "Guitar", "EQ"};
    return names;
}

int listNamed(const juce::String& caption)
{
    // Any caption not in the names gives -1, such as "------" or "ALL".
    return listNames().indexOf(caption);
}

juce::MemoryBlock builtInTable()
{
#if TRELON_HAS_DATA
    int size = 0;
    // Used only when the resource exists and holds at least kTableBytes, and only the first
    // kTableBytes are copied. Otherwise the block is empty and every codeOf returns four blanks.
    if (const auto* data = TrelonData::getNamedResource(kResourceName, size);
        data != nullptr && size >= kTableBytes)
        return juce::MemoryBlock(data, (size_t)kTableBytes);
#endif
    return {};
}

juce::String codeOf(const juce::MemoryBlock& table, int algorithm)
{
    // A number past the table (a box's 16-bit field reaches 65535) has no type.
    if (algorithm < 0 || ((juce::int64)algorithm + 1) * kEntryBytes > (juce::int64)table.getSize())
        return "    ";
    const auto* entry = static_cast<const char*>(table.getData()) + algorithm * kEntryBytes;
    return juce::String(entry, (size_t)kEntryBytes);
}

juce::Array<int> listsOf(const juce::String& code)
{
    juce::Array<int> lists;
    // A linear scan with case-sensitive exact matching. The first matching code wins, and an
    // unmatched code leaves the array empty.
    for (const auto& c : kCodeLists)
        if (code == c.code)
        {
            lists.add(c.first);
            if (c.second >= 0) lists.add(c.second);
            break;
        }
    return lists;
}

ObjFXChainClass::CategoryLists sortedLists(ObjFXChainClass& store)
{
    ObjFXChainClass::CategoryLists lists;
    const auto table = builtInTable();
    // The lists of each table entry, worked out once rather than per box.
    std::vector<juce::Array<int>> entryLists((size_t)kEntries);
    // All 1501 entries are mapped up front, so each box below costs only an index.
    for (int n = 0; n < kEntries; ++n)
        entryLists[(size_t)n] = listsOf(codeOf(table, n));

    // Ids rise through the walk, so each list receives its ids in ascending order.
    for (int id = 0; id <= kLastSortedId; ++id)
    {
        const auto boxes = store.boxesOf(id);
        // A chain with no boxes, or with more than kMostBoxes, adds nothing.
        if (boxes.countByte < 1 || boxes.countByte > kMostBoxes) continue;
        // The walk stops at the record's end: a box past it would read as algorithm 0, which has no type.
        for (int algorithm : boxes.algorithms)
        {
            // An algorithm outside 0..1500 has no table entry and is skipped.
            if (!juce::isPositiveAndBelow(algorithm, kEntries)) continue;
            for (int list : entryLists[(size_t)algorithm])
                lists[(size_t)list].add(id);
        }
    }
    return lists;
}

const ObjFXChainClass::CategoryLists& sortBank(ObjFXChainClass& store)
{
    return store.sortCategoriesOnce(sortedLists);
}
} // namespace FxAlgCategoryTable
