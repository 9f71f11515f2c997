#pragma once
#include "objects/ObjStoreBase.h"

// The store of the instrument's arpeggiator patterns; no bank of this type is loaded, so it
// answers every query as for an absent record.
class ObjArpClass : public ObjStoreBase
{
public:
    ObjArpClass();
    ~ObjArpClass() override;
};
