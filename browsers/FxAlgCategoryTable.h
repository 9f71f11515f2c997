#pragma once
#include <juce_core/juce_core.h>
#include "objects/ObjFXChainClass.h"

// The effect type of every FX algorithm, from the built-in table, and the effect-category
// lists of the FX chain bank that the FX chain selector offers.
namespace FxAlgCategoryTable
{
constexpr int kEntries = 1501; // algorithm numbers 0 to 1500
constexpr int kEntryBytes = 4;
constexpr int kTableBytes = kEntries * kEntryBytes;
constexpr const char* kResourceName = "FXAlg_Class_fxalg_categories_bin";
// The sort looks at chain ids 0 to this one.
constexpr int kLastSortedId = 8119;
// An FX chain runs at most this many effect boxes; a chain claiming more is not sorted.
constexpr int kMostBoxes = 15;

// The lists, in the order of the selector's category captions.
enum List
{
    Reverb,
    Chorus,
    Flanger,
    Phaser,
    Tremolo,
    Panner,
    Organ,
    Delay,
    Echo,
    Distortion,
    Compressor,
    Enhancer,
    Filter,
    Drums,
    Pitcher,
    Guitar,
    EQ,
    kListCount
};

// The list names, equal to the selector's captions: "Reverb" ... "EQ".
const juce::StringArray& listNames();
// The list of a caption, or -1 when no list carries that name.
int listNamed(const juce::String& caption);

// The table's 6004 bytes, without the two zero bytes that close the embedded data.
juce::MemoryBlock builtInTable();
// The four-character code of an algorithm; four blanks for a number the table does not cover.
juce::String codeOf(const juce::MemoryBlock& table, int algorithm);
// The lists a code puts a chain in, in order; none for an unknown code or four blanks.
juce::Array<int> listsOf(const juce::String& code);

// The effect-category lists of the store's chains, worked out afresh: each list holds the ids
// of the chains one of whose boxes runs an effect of its type, in ascending order.
ObjFXChainClass::CategoryLists sortedLists(ObjFXChainClass& store);
// The store's lists, worked out on the first call in the store's life and kept; later calls
// change nothing. Message thread.
const ObjFXChainClass::CategoryLists& sortBank(ObjFXChainClass& store);
} // namespace FxAlgCategoryTable
