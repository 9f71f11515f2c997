#pragma once
#include "objects/ObjStoreBase.h"

// The store of the instrument's algorithms; no bank of this type is loaded, so it
// answers every query as for an absent record.
class ObjAlgClass : public ObjStoreBase
{
public:
    ObjAlgClass();
    ~ObjAlgClass() override;
};
