#include "library/WriteSnd.h"

WriteSnd::WriteSnd(MidiCntrState& e, int type_, int channel_) : engine(e), type(type_), channel(channel_) {}

WriteSnd::~WriteSnd() = default;
