#include "objects/RL6Class.h"

RL6Class::RL6Class() = default;
RL6Class::~RL6Class() = default;
