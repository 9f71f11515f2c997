/*
 * Copies a stored setup into the multi edit object, refusing a null target or a setup shorter than
 * the common block.
 */
#include "objects/ObjSetupBankClass.h"
#include "objects/ObjMultiClass.h"

bool ObjSetupBankClass::LoadFromRomToEdit(int id, ObjMultiClass* multi)
{
    if (multi == nullptr) return false;
    const auto setup = bank.GetItem(id);
    if (setup.getSize() < (size_t)subObjMltCommon::blockBytes) return false;
    multi->loadSetup(setup);
    return true;
}
