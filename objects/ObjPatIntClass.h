#pragma once
#include "objects/ObjStoreBase.h"

// The store of the instrument's intonation tables; no bank of this type is loaded, so it
// answers every query as for an absent record.
class ObjPatIntClass : public ObjStoreBase
{
public:
    ObjPatIntClass();
    ~ObjPatIntClass() override;
};
