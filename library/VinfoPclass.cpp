#include "library/VinfoPclass.h"

VinfoPclass::VinfoPclass(MidiCntrState& e) : engine(e) {}

VinfoPclass::~VinfoPclass() = default;
