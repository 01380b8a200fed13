#pragma once

#include "base/Enum.h"

namespace vusk::game {

/// Where an info panel was opened from, which decides the actions that it offers.
VUSK_ENUM(SelectMenu, MonsterCollection = 0, DefensePicker = 1, RaidSelect = 2, FomoStore = 3);

} // namespace vusk::game
