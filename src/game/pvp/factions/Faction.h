#pragma once

#include "base/Enum.h"

namespace vusk::game {

/// The three schools that players and monsters belong to. Each beats one of the others: Tiger beats Crane, Crane
/// beats Monkey and Monkey beats Tiger. `Null` is no school, and beats nothing.
VUSK_ENUM(Faction, Null = 0, Tiger = 1, Crane = 2, Monkey = 3);

} // namespace vusk::game
