#pragma once
#include "browsers/ObjSelBase.h"

// The algorithm selector.
class AlgSelClass : public ObjSelBase<116>
{
public:
    using ObjSelBase::ObjSelBase;
};
