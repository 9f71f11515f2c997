#pragma once
#include "browsers/ObjSelBase.h"

// The keymap selector.
class KmpSelClass : public ObjSelBase<118>
{
public:
    using ObjSelBase::ObjSelBase;
};
