#pragma once

namespace vusk::game {

/// Gives the player the monsters, traps and spell cards that a location brings with it, as buying it does. Harmless
/// when they are owned already; a manager that is missing is passed over.
void UnlockStartingUnits(int environmentIndex);

} // namespace vusk::game
