#pragma once
#include "browsers/ObjSelBase.h"

// The shift-pattern selector.
class PatShSelClass : public ObjSelBase<120>
{
public:
    using ObjSelBase::ObjSelBase;
};
