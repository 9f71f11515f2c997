#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "objects/ObjAlgClass.h"
#include "objects/ObjArpClass.h"
#include "objects/ObjFXChainClass.h"
#include "objects/ObjKeyMapClass.h"
#include "objects/ObjMasterClass.h"
#include "objects/ObjMultiClass.h"
#include "objects/ObjPatIntClass.h"
#include "objects/ObjPatShiftClass.h"
#include "objects/ObjPatVelClass.h"
#include "objects/ObjProgramBankClass.h"
#include "objects/ObjProgramEditClass.h"
#include "objects/ObjSampleClass.h"
#include "objects/ObjSetupBankClass.h"
#include "objects/ObjSongClass.h"

// The instrument object model: one store per object type and the edit objects.
class RL6Class : public juce::Component, public juce::ChangeBroadcaster
{
public:
    RL6Class();
    ~RL6Class() override;

    // --- stores and bank images ---
    // Loads the saved bank data file of an object type, else the built-in factory bank.
    void Preload_Factory_Objects(int objectType);
    int currentSetup = 1;
    // The store of an object type, or nullptr for a type without one.
    ObjStoreBase* storeFor(int objectType);
    // The bank data file of type 138, 155 or 156.
    static juce::File dataFileFor(int objectType);

    ObjKeyMapClass keyMaps;
    ObjArpClass arps;
    ObjPatIntClass patInt;
    ObjPatShiftClass patShift;
    ObjPatVelClass patVel;
    ObjAlgClass algs;
    ObjSampleClass samples;
    ObjSongClass songs;
    std::unique_ptr<ObjProgramBankClass> programs = std::make_unique<ObjProgramBankClass>();
    std::unique_ptr<ObjSetupBankClass> setups = std::make_unique<ObjSetupBankClass>();
    std::unique_ptr<ObjFXChainClass> fxChains = std::make_unique<ObjFXChainClass>();

    // --- program, setup, FX chain and master objects ---
    std::unique_ptr<ObjMultiClass> multi = std::make_unique<ObjMultiClass>();
    std::unique_ptr<ObjMasterClass> master = std::make_unique<ObjMasterClass>();
    // One per MIDI channel, 0 to 15.
    juce::OwnedArray<ObjProgramEditClass> programEdits = makeProgramEdits();
    static juce::OwnedArray<ObjProgramEditClass> makeProgramEdits();

    // --- SysEx protocol ---

    // --- receivers, hand-over and spool ---

    // --- value texts and menus ---

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(RL6Class)
};
