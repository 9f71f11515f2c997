/*
 * Constructs the algorithm store as an ObjStoreBase of type kObjAlgorithm.
 */
#include "objects/ObjAlgClass.h"

ObjAlgClass::ObjAlgClass() : ObjStoreBase(kObjAlgorithm) {}
ObjAlgClass::~ObjAlgClass() = default;
