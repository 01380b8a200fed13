/*
 * Binds the columns of an effect row to its members and turns the row's two switches, online and
 * offline, into the one state that says when its gold multipliers count. The values are stored as
 * they come; levels and boosts are applied later by `OngoingEffect`.
 */
#include "game/spells/SpellEffectDefinition.h"

#include "vorlan/core/ZVKLog.h"

namespace vusk::game {

void SpellEffectDefinition::Describe(engine::Type<SpellEffectDefinition>& type) {
    using Row = SpellEffectDefinition;
    // A new column needs a member, a getter and a line here. Some getters go by other names than
    // their column: `pushForce` is read through `PushDistance`, `removeOnCasterDeath` through
    // `EndWhenCasterDies`.
    type.Field("spellEffectId", &Row::m_spellEffectId)
        .Field("delayTimeSeconds", &Row::m_delayTimeSeconds)
        .Field("durationSeconds", &Row::m_durationSeconds)
        .Field("durationLevelMultiplier", &Row::m_durationLevelMultiplier)
        .Field("removeOnCasterDeath", &Row::m_removeOnCasterDeath)
        .Field("levelToThePowerOfLevel", &Row::m_levelToThePowerOfLevel)
        .Field("levelMultiplier", &Row::m_levelMultiplier)
        .Field("heal", &Row::m_heal)
        .Field("nuke", &Row::m_nuke)
        .Field("baseHealthMultiplier", &Row::m_baseHealthMultiplier)
        .Field("attackDamageMultiplier", &Row::m_attackDamageMultiplier)
        .Field("attackCooldownMultiplier", &Row::m_attackCooldownMultiplier)
        .Field("movementSpeedMultiplier", &Row::m_movementSpeedMultiplier)
        .Field("tapDamageMultiplier", &Row::m_tapDamageMultiplier)
        .Field("stunDurationSeconds", &Row::m_stunDurationSeconds)
        .Field("disableTrap", &Row::m_disableTrap)
        .Field("pushForce", &Row::m_pushForce)
        .Field("goldProductionMultiplier", &Row::m_goldProductionMultiplier)
        .Field("goldProductionSpeedMultiplier", &Row::m_goldProductionSpeedMultiplier)
        .Field("generateGoldSeconds", &Row::m_generateGoldSeconds)
        .Field("dungeonDollarBonusIncrease", &Row::m_dungeonDollarBonusIncrease)
        .Field("dungeonDollarPrestigeMultiplier", &Row::m_dungeonDollarPrestigeMultiplier)
        .Field("wheelMultiplier", &Row::m_wheelMultiplier)
        .Field("bonusRaidKeyMultiplier", &Row::m_bonusRaidKeyMultiplier)
        .Field("curse", &Row::m_curse)
        .Field("silence", &Row::m_silence)
        .Field("repeatCount", &Row::m_repeatCount)
        .Field("spellShield", &Row::m_spellShield)
        .Field("shortenAuditTimerSeconds", &Row::m_shortenAuditTimerSeconds)
        .Field("online", &Row::m_online)
        .Field("offline", &Row::m_offline)
        .Field("roomScaling", &Row::m_roomScaling)
        .Field("statusAilmentInterval", &Row::m_statusAilmentInterval)
        .Field("statusAilmentTotalTicks", &Row::m_statusAilmentTotalTicks)
        .Field("globalPassiveMultiplier", &Row::m_globalPassiveMultiplier)
        .Field("customScaleId", &Row::m_customScaleId)
        .Field("stealMultiplier", &Row::m_stealMultiplier)
        .Field("invulDuration", &Row::m_invulDuration)
        .Field("missChance", &Row::m_missChance)
        .Field("multiplyOwnedRoomsBelow", &Row::m_multiplyOwnedRoomsBelow);
}

MultiplierAppState SpellEffectDefinition::MultiplierAppState() const {
    // Both switches start as true, so a row that changes neither gives `Any`.
    if (m_online && m_offline) {
        // The method shares its name with the enum. Before `::` the language looks only for types
        // and namespaces, so this still finds the enum.
        return MultiplierAppState::Any;
    }
    if (m_offline) {
        return MultiplierAppState::OnlyUnfocused;
    }
    // Only rows without the offline switch get here, so online alone passes silently and neither
    // one logs its id. Nothing remembers the warning, so it is repeated on each call for such a
    // row.
    if (!m_online) {
        Vorlan::ZVKLog::Warning(
            "Online and offline are both unckecked! Need one or the other or both! Treating as online {0}",
            m_spellEffectId);
    }
    return MultiplierAppState::OnlyFocused;
}

} // namespace vusk::game
