#pragma once
#include "browsers/ObjSelBase.h"

// The intonation-table selector.
class PatInSelClass : public ObjSelBase<119>
{
public:
    using ObjSelBase::ObjSelBase;
};
