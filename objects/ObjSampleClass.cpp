/*
 * Builds the sample store, tagged with its object type code.
 */
#include "objects/ObjSampleClass.h"

ObjSampleClass::ObjSampleClass() : ObjStoreBase(kObjSample) {}
ObjSampleClass::~ObjSampleClass() = default;
