/*
 * Maps object type codes to their stores and bank data files, builds the per-channel program edit
 * objects, and loads a bank image into a store. Preload_Factory_Objects reads the type's data file
 * and keeps it only when it is non-empty and holds this type's tags; otherwise it loads the
 * built-in factory image. Either way the store's bank is loaded, and a reason is returned when an
 * existing file was refused.
 */
#include "objects/RL6Class.h"
#include "objects/Factory_R5730_Banks.h"
#include "core/FileMan.h"
#include "core/DataFileRead.h"

juce::OwnedArray<ObjProgramEditClass> ObjectStores::makeProgramEdits()
{
    juce::OwnedArray<ObjProgramEditClass> edits;
    // One edit object for each of the 16 channels, 0 to 15.
    for (int ch = 0; ch < 16; ++ch)
        edits.add(new ObjProgramEditClass());
    return edits;
}

ObjStoreBase* RL6Class::storeFor(int objectType)
{
    switch (objectType)
    {
    case kObjIntonation:
        return &patInt;
    case kObjSong:
        return &songs;
    case kObjKeymap:
        return &keyMaps;
    case kObjProgram:
        return programs.get();
    case kObjAlgorithm:
        return &algs;
    case kObjSetup:
        return setups.get();
    case kObjFXChain:
        return fxChains.get();
    case kObjSample:
        return &samples;
    case kObjShiftPattern:
        return &patShift;
    case kObjVelocityPattern:
        return &patVel;
    case kObjArpeggiator:
        return &arps;
    default:
        return nullptr;
    }
}

juce::File RL6Class::dataFileFor(int objectType)
{
    switch (objectType)
    {
    case kObjProgram:
        return FileMan::DataFileProgram();
    case kObjSetup:
        return FileMan::DataFileSetup();
    case kObjFXChain:
        return FileMan::DataFileFXChain();
    default:
        return {};
    }
}

juce::String RL6Class::Preload_Factory_Objects(int objectType)
{
    // Only programs, setups and FX chains have a data file; other types load nothing and report no
    // problem.
    if (objectType != kObjProgram && objectType != kObjSetup && objectType != kObjFXChain) return {};
    auto read = DataFileRead::read(dataFileFor(objectType), DataMBHolderClass::kMaxImageBytes);
    auto problem = DataFileRead::describe(read, DataMBHolderClass::kMaxImageBytes);
    auto data = std::move(read.bytes);
    // A file that holds no tag of this bank type (garbage, or another type's bank)
    // is not a bank: the factory image takes its place.
    if (read.status == DataFileRead::Status::read)
    {
        if (data.isEmpty())
            problem = "it is empty";
        else if (!DataMBHolderClass::holdsTagsOf(objectType, data))
            problem = "it holds no bank of this type";
    }
    // Example: a programs file that holds a setup bank sets the problem above, and the factory
    // program image replaces it here.
    if (data.isEmpty() || !DataMBHolderClass::holdsTagsOf(objectType, data))
        data = Factory_R5730_Banks::imageFor(objectType);
    storeFor(objectType)->bank.LoadImage(objectType, std::move(data));
    return problem;
}
