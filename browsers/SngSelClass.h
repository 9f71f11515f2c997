#pragma once
#include "browsers/ObjSelBase.h"

// The song selector.
class SngSelClass : public ObjSelBase<124>
{
public:
    using ObjSelBase::ObjSelBase;
};
