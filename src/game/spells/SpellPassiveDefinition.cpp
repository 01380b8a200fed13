/*
 * Binds the column names of two older spell tables to fields and builds the paths for their files;
 * the shared columns are described once, in the base row.
 */
#include "game/spells/SpellPassiveDefinition.h"

#include "engine/Engine.h"
#include "engine/device/IFileSystem.h"

namespace vusk::game {

// The quoted names are keys of the stored data and keep their own spelling, such as
// attackCooldownMultipler; changing one here alone would break the match with rows that use it.
void SpellFormDefinition::Describe(engine::Type<SpellFormDefinition>& type) {
    using Row = SpellFormDefinition;
    type.Field("spellId", &Row::m_spellId)
        .Field("targetLocation", &Row::m_targetLocation)
        .Field("target", &Row::m_target)
        .Field("damageMultiplier", &Row::m_damageMultiplier)
        .Field("healthMultiplier", &Row::m_healthMultiplier)
        .Field("attackCooldownMultipler", &Row::m_attackCooldownMultipler)
        .Field("movementSpeedMultiplier", &Row::m_movementSpeedMultiplier)
        .Field("baseReviveTimeSecondsModifier", &Row::m_baseReviveTimeSecondsModifier)
        .Field("goldProductionMultipler", &Row::m_goldProductionMultipler)
        .Field("goldProductionSpeedMultipler", &Row::m_goldProductionSpeedMultipler);
}

// Base brings in the shared columns, so just the extra one is named here.
void SpellPassiveDefinition::Describe(engine::Type<SpellPassiveDefinition>& type) {
    type.Base<SpellFormDefinition>().Field("tapDamageMultiplier", &SpellPassiveDefinition::m_tapDamageMultiplier);
}

// Only puts the path together; no file is opened or created.
std::string SpellPassiveDatabase::StoragePath() {
    return engine::Service<engine::IFileSystem>().DataFolder() + "/SpellPassiveDatabase.db";
}

void SpellTriggeredDefinition::Describe(engine::Type<SpellTriggeredDefinition>& type) {
    using Row = SpellTriggeredDefinition;
    type.Base<SpellFormDefinition>()
        .Field("castTimeSeconds", &Row::m_castTimeSeconds)
        .Field("durationSeconds", &Row::m_durationSeconds)
        .Field("cooldownSeconds", &Row::m_cooldownSeconds)
        .Field("nuke", &Row::m_nuke)
        .Field("heal", &Row::m_heal);
}

std::string SpellTriggeredDatabase::StoragePath() {
    return engine::Service<engine::IFileSystem>().DataFolder() + "/SpellTriggeredDatabase.db";
}

} // namespace vusk::game
