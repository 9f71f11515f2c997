#pragma once
#include "objects/ObjStoreBase.h"

// The store of the instrument's keymaps; no bank of this type is loaded, so it
// answers every query as for an absent record.
class ObjKeyMapClass : public ObjStoreBase
{
public:
    ObjKeyMapClass();
    ~ObjKeyMapClass() override;
};
