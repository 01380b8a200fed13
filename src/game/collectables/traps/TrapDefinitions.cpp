/*
 * Gives the fields of the trap tables' rows the names under which the engine's type description
 * knows them, and looks up a trap's visuals. The names are plain strings, independent of the
 * members: renaming a member leaves the name as it was, and changing a string changes the name
 * that data must use.
 */
#include "game/collectables/traps/TrapTables.h"

namespace vusk::game {

// A field that is not filled keeps its default from the class, so a row without "maxLevel" has 0
// and one without "canBeOwned" cannot be owned.
void TrapDefinition::Describe(engine::Type<TrapDefinition>& type) {
    using Row = TrapDefinition;
    type.Field("trapId", &Row::m_trapId)
        .Field("rarity", &Row::m_rarity)
        .Field("maxLevel", &Row::m_maxLevel)
        .Field("spellId", &Row::m_spellId)
        .Field("baseRechargeTimePerChargeSeconds", &Row::m_baseRechargeTimePerChargeSeconds)
        .Field("basePowerLevel", &Row::m_basePowerLevel)
        .Field("canBeOwned", &Row::m_canBeOwned)
        .Field("baseSpellDamageMin", &Row::m_baseSpellDamageMin)
        .Field("baseSpellDamageMax", &Row::m_baseSpellDamageMax)
        .Field("baseSpellHealth", &Row::m_baseSpellHealth)
        .Field("rechargeShowUIScale", &Row::m_rechargeShowUIScale);
}

void TrapLevelDefinition::Describe(engine::Type<TrapLevelDefinition>& type) {
    using Row = TrapLevelDefinition;
    // The base class brings its own fields, so they are not repeated here. The multipliers scale
    // the base numbers of TrapDefinition, which Trap combines when it works out damage, health,
    // recharge time and power.
    type.Base<CollectableLevelDefinition>()
        .Field("trapLevel", &Row::m_trapLevel)
        .Field("spellDamageMinMultiplier", &Row::m_spellDamageMinMultiplier)
        .Field("spellDamageMaxMultiplier", &Row::m_spellDamageMaxMultiplier)
        .Field("spellHealthMultipler", &Row::m_spellHealthMultipler)
        .Field("rechargeTimePerChargeMultiplier", &Row::m_rechargeTimePerChargeMultiplier)
        .Field("powerLevelMultiplier", &Row::m_powerLevelMultiplier);
}

void TrapChargeDefinition::Describe(engine::Type<TrapChargeDefinition>& type) {
    // The order of "chargeCountLevel" carries the level: with 1, 1, 2 a trap of level 3 holds two
    // charges.
    type.Field("trapId", &TrapChargeDefinition::m_trapId)
        .Field("chargeCountLevel", &TrapChargeDefinition::m_chargeCountLevel);
}

void TrapRetriggerDefinition::Describe(engine::Type<TrapRetriggerDefinition>& type) {
    type.Field("trapId", &TrapRetriggerDefinition::m_trapId)
        .Field("retriggerTimeLevel", &TrapRetriggerDefinition::m_retriggerTimeLevel);
}

void TrapUnlockDefinition::Describe(engine::Type<TrapUnlockDefinition>& type) {
    using Row = TrapUnlockDefinition;
    type.Field("trapId", &Row::m_trapId)
        .Field("locationUnlock", &Row::m_locationUnlock)
        .Field("weight", &Row::m_weight)
        .Field("firstTimeWeight", &Row::m_firstTimeWeight);
}

void TrapVisualDefinition::Describe(engine::Type<TrapVisualDefinition>& type) {
    using Row = TrapVisualDefinition;
    // The key is called "id" here, not "trapId" as in TrapDefinition. The two trigger fields are
    // offsets that Trap::Update adds to the trap's room position.
    type.Field("id", &Row::m_id)
        .Field("template", &Row::m_template)
        .Field("portraitSprite", &Row::m_portraitSprite)
        .Field("circularPortraitSprite", &Row::m_circularPortraitSprite)
        .Field("trapZoneMin", &Row::m_trapZoneMin)
        .Field("trapZoneMax", &Row::m_trapZoneMax)
        .Field("trapTriggerMin", &Row::m_trapTriggerMin)
        .Field("trapTriggerMax", &Row::m_trapTriggerMax)
        .Field("attackSound", &Row::m_attackSound)
        .Field("pokeSound", &Row::m_pokeSound);
}

// Walks the rows in order and returns the first match, so of two rows with the same identifier the
// later one is never found. Null when nothing matches.
TrapVisualDatabase::Row TrapVisualDatabase::FindVisualDefinition(std::string_view id) const {
    for (const Row& row : Definitions()) {
        if (MatchID(*row, id)) {
            return row;
        }
    }
    return nullptr;
}

} // namespace vusk::game
