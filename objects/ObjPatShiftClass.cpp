/*
 * Builds the shift-pattern store, tagged with its object type code.
 */
#include "objects/ObjPatShiftClass.h"

ObjPatShiftClass::ObjPatShiftClass() : ObjStoreBase(kObjShiftPattern) {}
ObjPatShiftClass::~ObjPatShiftClass() = default;
