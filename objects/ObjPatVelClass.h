#pragma once
#include "objects/ObjStoreBase.h"

// The store of the instrument's velocity patterns; no bank of this type is loaded, so it
// answers every query as for an absent record.
class ObjPatVelClass : public ObjStoreBase
{
public:
    ObjPatVelClass();
    ~ObjPatVelClass() override;
};
