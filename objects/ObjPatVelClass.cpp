/*
 * Builds the velocity-pattern store, tagged with its object type code.
 */
#include "objects/ObjPatVelClass.h"

ObjPatVelClass::ObjPatVelClass() : ObjStoreBase(kObjVelocityPattern) {}
ObjPatVelClass::~ObjPatVelClass() = default;
