/*
 * Ties the data fields of a timer row to its members; the rarity read here also becomes the row's
 * key, because ID() is built from it.
 */
#include "game/raids/RaidTimerDefinition.h"

namespace vusk::game {

void RaidTimerDefinition::Describe(engine::Type<RaidTimerDefinition>& type) {
    using Row = RaidTimerDefinition;
    type.Field("rarity", &Row::m_rarity)
        .Field("primaryColour", &Row::m_primaryColour)
        .Field("secondaryColour", &Row::m_secondaryColour)
        .Field("tertiaryColour", &Row::m_tertiaryColour)
        .Field("linework", &Row::m_linework)
        .Field("crownSprite", &Row::m_crownSprite);
}

} // namespace vusk::game
