/*
 * Loads the factory bank images from the embedded resources when TRELON_HAS_DATA is set.
 * Otherwise, or when a resource is missing or empty, each image is an empty block.
 */
#include "objects/Factory_R5730_Banks.h"
#include "objects/DataMBHolderClass.h"
#if TRELON_HAS_DATA
#include "TrelonData.h"
#endif

namespace
{
juce::MemoryBlock embedded([[maybe_unused]] const char* resourceName)
{
#if TRELON_HAS_DATA
    int size = 0;
    if (auto* data = TrelonData::getNamedResource(resourceName, size); data != nullptr && size > 0)
        return juce::MemoryBlock(data, (size_t)size);
#endif
    return {};
}
} // namespace

juce::MemoryBlock Factory_R5730_Prog_Banks::image()
{
    return embedded("R5730_Factory_Programs_bin");
}
juce::MemoryBlock Factory_R5730_Multi_Banks::image()
{
    return embedded("R5730_Factory_Setups_bin");
}
juce::MemoryBlock Factory_R5730_FXC_Banks::image()
{
    return embedded("R5730_Factory_FX_Chains_bin");
}

// Types 138, 155 and 156 map to the program, setup and FX chain images; any other type, songs
// included, gives an empty block.
juce::MemoryBlock Factory_R5730_Banks::imageFor(int objectType)
{
    switch (objectType)
    {
    case kObjProgram:
        return Factory_R5730_Prog_Banks::image();
    case kObjSetup:
        return Factory_R5730_Multi_Banks::image();
    case kObjFXChain:
        return Factory_R5730_FXC_Banks::image();
    default:
        return {};
    }
}
