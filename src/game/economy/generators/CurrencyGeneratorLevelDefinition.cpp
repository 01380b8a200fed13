/*
 * Ties the level table's columns to a row's private fields; "nextCount" and "maxLevel" are read as
 * plain data, not derived from the neighbouring rows.
 */
#include "game/economy/generators/CurrencyGeneratorLevelDefinition.h"

namespace vusk::game {

void CurrencyGeneratorLevelDefinition::Describe(engine::Type<CurrencyGeneratorLevelDefinition>& type) {
    using Row = CurrencyGeneratorLevelDefinition;
    type.Field("id", &Row::m_generatorLevelId)
        .Field("level", &Row::m_level)
        .Field("count", &Row::m_count)
        .Field("nextCount", &Row::m_nextCount)
        .Field("stars", &Row::m_starCount)
        .Field("rarity", &Row::m_rarity)
        .Field("maxLevel", &Row::m_maxLevel);
}

} // namespace vusk::game
