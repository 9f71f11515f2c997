/*
 * Sets objectNameLookup to read names from each type's store bank; a type with no store reads
 * empty.
 */
#include "objects/RL6Class.h"

RL6Class::RL6Class()
{
    objectNameLookup = [this](int objectType, int id) -> juce::String
    {
        auto* store = storeFor(objectType);
        return store != nullptr ? store->bank.GetObjName(id) : juce::String();
    };
}
RL6Class::~RL6Class() = default;
