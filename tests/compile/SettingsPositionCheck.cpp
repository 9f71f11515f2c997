// Compiled by the settings-position tests, never linked: a write may name a position the
// settings reader keeps, and the build refuses one it would drop at the next start.
#include "core/SettingsPositions.h"

constexpr SettingsPosition written{TRELON_POSITION};
static_assert(written == TRELON_POSITION);
