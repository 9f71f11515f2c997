/*
 * Builds the song store, tagged with its object type code.
 */
#include "objects/ObjSongClass.h"

ObjSongClass::ObjSongClass() : ObjStoreBase(kObjSong) {}
ObjSongClass::~ObjSongClass() = default;
