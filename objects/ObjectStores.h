#pragma once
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

// The object stores and the edit objects of the model: what the editor reads and edits of
// it (the model's own part; the engine hands the editor this view and the transfer). Each
// store and edit object carries its own guard (its header names it; see the lock table in
// ARCHITECTURE.md); the current setup number is the message thread's.
class ObjectStores
{
public:
    ObjKeyMapClass& keyMapStore() noexcept { return keyMaps; }
    ObjPatIntClass& intonationStore() noexcept { return patInt; }
    ObjPatShiftClass& shiftPatternStore() noexcept { return patShift; }
    ObjPatVelClass& velocityPatternStore() noexcept { return patVel; }
    ObjAlgClass& algorithmStore() noexcept { return algs; }
    ObjSongClass& songStore() noexcept { return songs; }
    ObjProgramBankClass& programStore() noexcept { return *programs; }
    ObjSetupBankClass& setupStore() noexcept { return *setups; }
    ObjFXChainClass& fxChainStore() noexcept { return *fxChains; }
    ObjMultiClass& multiEdit() noexcept { return *multi; }
    ObjMasterClass& masterObject() noexcept { return *master; }
    // The program edit object of a MIDI channel, 0 to 15; null for any other.
    ObjProgramEditClass* programEdit(int channel) const noexcept { return programEdits[channel]; }
    int numProgramEdits() const noexcept { return programEdits.size(); }

    // The setup the arrangement shows (message thread).
    int getCurrentSetup() const noexcept { return currentSetup; }
    void setCurrentSetup(int setup) noexcept { currentSetup = setup; }

protected:
    ObjectStores() = default;
    ~ObjectStores() = default;

    int currentSetup = 1;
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

private:
    static juce::OwnedArray<ObjProgramEditClass> makeProgramEdits();

    JUCE_DECLARE_NON_COPYABLE(ObjectStores)
};
