/*
 * Binds the column names of the chest table to the private members of a row, so that rows can be
 * read without setters.
 */
#include "game/rewards/chests/ChestDefinition.h"

namespace vusk::game {

void ChestDefinition::Describe(engine::Type<ChestDefinition>& type) {
    using Row = ChestDefinition;
    type.Field("chestId", &Row::m_chestId)
        .Field("type", &Row::m_type)
        .Field("rewardId", &Row::m_rewardId)
        .Field("purchaseCost", &Row::m_purchaseCost)
        .Field("costCurrencyType", &Row::m_costCurrencyType)
        .Field("chestMode", &Row::m_chestMode);
}

} // namespace vusk::game
