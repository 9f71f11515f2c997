/*
 * Builds the intonation-table store, tagged with its object type code.
 */
#include "objects/ObjPatIntClass.h"

ObjPatIntClass::ObjPatIntClass() : ObjStoreBase(kObjIntonation) {}
ObjPatIntClass::~ObjPatIntClass() = default;
