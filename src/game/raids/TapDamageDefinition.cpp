/*
 * Binds the data fields of a tap damage row, whose room level id is also its key.
 */
#include "game/raids/TapDamageDefinition.h"

namespace vusk::game {

void TapDamageDefinition::Describe(engine::Type<TapDamageDefinition>& type) {
    type.Field("generatorLevelId", &TapDamageDefinition::m_generatorLevelId)
        .Field("baseTapDamage", &TapDamageDefinition::m_baseTapDamage);
}

} // namespace vusk::game
