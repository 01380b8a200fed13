/*
 * Binds the fields of a player level row to string names, so a member can be renamed without
 * changing its name in the data.
 */
#include "game/economy/level/PlayerLevelDefinition.h"

namespace vusk::game {

void PlayerLevelDefinition::Describe(engine::Type<PlayerLevelDefinition>& type) {
    using Row = PlayerLevelDefinition;
    type.Field("playerLevel", &Row::m_playerLevel)
        .Field("nextLevelCost", &Row::m_nextLevelCost)
        .Field("spellId", &Row::m_spellId)
        .Field("spellLevel", &Row::m_spellLevel);
}

} // namespace vusk::game
