#pragma once
#include "objects/ObjStoreBase.h"

// The store of the instrument's songs; no bank of this type is loaded, so it
// answers every query as for an absent record.
class ObjSongClass : public ObjStoreBase
{
public:
    ObjSongClass();
    ~ObjSongClass() override;
};
