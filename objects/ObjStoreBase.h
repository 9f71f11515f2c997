#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "objects/DataMBHolderClass.h"
#include "objects/EditDataClass.h"

// What every store holds: the bank of its type and an edit buffer.
class ObjStoreBase : public juce::ChangeBroadcaster
{
public:
    explicit ObjStoreBase(int typeCode) : objectType(typeCode) {}
    ~ObjStoreBase() override = default;

    DataMBHolderClass bank;
    EditDataClass editData;
    const int objectType;

    // Written by the receivers (any thread), read by the info-text panel.
    std::atomic<int> receiveState{0};
    std::atomic<int> receiveId{0};
};
