#pragma once
#include "browsers/ObjSelBase.h"

// The velocity-pattern selector.
class PatVlSelClass : public ObjSelBase<121>
{
public:
    using ObjSelBase::ObjSelBase;
};
