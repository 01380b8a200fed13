/*
 * Binds the three duplicate costs of a level row to their data names and picks one of them by
 * rarity.
 */
#include "game/collectables/CollectableLevelDefinition.h"

namespace vusk::game {

void CollectableLevelDefinition::Describe(engine::Type<CollectableLevelDefinition>& type) {
    using Row = CollectableLevelDefinition;
    type.Field("nextLevelCostCommon", &Row::m_nextLevelCostCommon)
        .Field("nextLevelCostRare", &Row::m_nextLevelCostRare)
        .Field("nextLevelCostEpic", &Row::m_nextLevelCostEpic);
}

int CollectableLevelDefinition::NextLevelCost(game::Rarity rarity) const {
    switch (rarity) {
    case Rarity::Common: return m_nextLevelCostCommon;
    case Rarity::Rare: return m_nextLevelCostRare;
    case Rarity::Epic: return m_nextLevelCostEpic;
    // None and MAX land here; DuplicatesSpentToReach raises the -1 to 0 before it adds.
    default: return -1;
    }
}

} // namespace vusk::game
