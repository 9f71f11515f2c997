#pragma once
#include "objects/ObjStoreBase.h"

// The store of the instrument's shift patterns; no bank of this type is loaded, so it
// answers every query as for an absent record.
class ObjPatShiftClass : public ObjStoreBase
{
public:
    ObjPatShiftClass();
    ~ObjPatShiftClass() override;
};
