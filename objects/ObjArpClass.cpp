/*
 * Constructs the arpeggiator store as an ObjStoreBase of type kObjArpeggiator.
 */
#include "objects/ObjArpClass.h"

ObjArpClass::ObjArpClass() : ObjStoreBase(kObjArpeggiator) {}
ObjArpClass::~ObjArpClass() = default;
