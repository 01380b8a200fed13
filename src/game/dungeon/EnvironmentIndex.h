#pragma once

#include "base/Enum.h"

namespace vusk::game {

/// The locations, in the order in which they are bought.
VUSK_ENUM(EnvironmentIndex, HeadQuarters, ChillsVille, FireFortuna, FloatingIsles, Boggington, Count);

} // namespace vusk::game
