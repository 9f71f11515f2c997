/*
 * Constructs the keymap store as an ObjStoreBase of type kObjKeymap.
 */
#include "objects/ObjKeyMapClass.h"

ObjKeyMapClass::ObjKeyMapClass() : ObjStoreBase(kObjKeymap) {}
ObjKeyMapClass::~ObjKeyMapClass() = default;
