#pragma once
#include "objects/ObjStoreBase.h"

class ObjMultiClass;

// The setup store.
class ObjSetupBankClass : public ObjStoreBase
{
public:
    ObjSetupBankClass() : ObjStoreBase(kObjSetup) {}
    ~ObjSetupBankClass() override = default;

    // Copies stored setup `id` into the multi edit object. A setup that is absent or
    // shorter than its common block changes nothing and gives false.
    bool LoadFromRomToEdit(int id, ObjMultiClass* multi);
};
