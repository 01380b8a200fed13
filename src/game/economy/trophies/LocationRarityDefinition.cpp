/*
 * Binds the column names "rarity" and "multiplier" to the row's two private fields, which keep
 * their defaults of None and 1 until something fills them.
 */
#include "game/economy/trophies/LocationRarityDefinition.h"

namespace vusk::game {

void LocationRarityDefinition::Describe(engine::Type<LocationRarityDefinition>& type) {
    using Row = LocationRarityDefinition;
    type.Field("rarity", &Row::m_locationRarity).Field("multiplier", &Row::m_locationMultiplier);
}

} // namespace vusk::game
