#pragma once
#include "objects/ObjStoreBase.h"

// The store of the instrument's samples; no bank of this type is loaded, so it
// answers every query as for an absent record.
class ObjSampleClass : public ObjStoreBase
{
public:
    ObjSampleClass();
    ~ObjSampleClass() override;
};
