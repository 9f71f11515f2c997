#include "library/Lib_Manager_Comp.h"

Lib_Manager_Comp::Lib_Manager_Comp(MidiCntrState& e) : engine(e) {}

Lib_Manager_Comp::~Lib_Manager_Comp() = default;
