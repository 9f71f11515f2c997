#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "objects/EditDataClass.h"
#include "objects/VinfoP_Class.h"

class DataMBHolderClass;

// The program-common sub-object; it carries no data.
class SubObjProgramCommClass : public juce::ChangeBroadcaster
{
public:
    ~SubObjProgramCommClass() override = default;
};

// One MIDI channel's copy of its current program. The MIDI input thread replaces it
// when the instrument changes program while the message thread reads it: `lock`
// guards the buffer walks and the virtual-parameter lists together.
class ObjProgramEditClass : public juce::ChangeBroadcaster
{
public:
    ObjProgramEditClass();
    ~ObjProgramEditClass() override;

    // Replaces the edit buffer with stored program `id`; false (buffer kept) when the
    // store holds no such program.
    bool LoadFromBank(const DataMBHolderClass& bank, int id);
    void setProgram(const juce::MemoryBlock& program);
    juce::MemoryBlock getProgram() const { return editBuffer.getData(); }

    int Len_VPS() const;
    int get_Item_Count_VP() const;

    juce::CriticalSection& getLock() const { return lock; }

    std::unique_ptr<VinfoP_Class> vinfo;
    SubObjProgramCommClass common;
    EditDataClass editBuffer;

    // Written by the receivers.
    EditDataClass part4, part6;
    std::atomic<int> receiveState{0};

private:
    mutable juce::CriticalSection lock; // see the lock table in ARCHITECTURE.md
};
