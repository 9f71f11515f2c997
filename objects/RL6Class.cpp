#include "objects/RL6Class.h"

RL6Class::RL6Class() = default;
RL6Class::~RL6Class() = default;

void RL6Class::Preload_Factory_Objects(int) {}
