/*
 * Ties the fields of the spell card tables to their names in the data, and answers the lookups
 * that need more than a plain getter. Each Describe pairs a data name with a member, so a member
 * can be renamed freely while the quoted name has to stay as the data spells it.
 */
#include "game/collectables/spellcards/SpellCardDefinition.h"

#include "base/Format.h"
#include "game/app/data/DatabaseManager.h"
#include "vorlan/core/ZVKLog.h"

#include <algorithm>

namespace vusk::game {

void SpellCardDefinition::Describe(engine::Type<SpellCardDefinition>& type) {
    using Row = SpellCardDefinition;
    type.Field("spellCardId", &Row::m_spellCardId)
        .Field("rarity", &Row::m_rarity)
        .Field("maxLevel", &Row::m_maxLevel)
        .Field("spellId", &Row::m_spellId)
        .Field("basePowerLevel", &Row::m_basePowerLevel)
        .Field("canBeOwned", &Row::m_canBeOwned)
        .Field("baseSpellDamageMin", &Row::m_baseSpellDamageMin)
        .Field("baseSpellDamageMax", &Row::m_baseSpellDamageMax)
        .Field("baseSpellHealth", &Row::m_baseSpellHealth);
}

// Every rarity other than Rare and Common takes the epic cooldown, so a rarity added later would
// get it too unless it has its own case.
float SpellCardDefinition::GetSendNextCooldown() const {
    const PVPRaidValues& values = DatabaseManager::PVPRaidValues();
    switch (m_rarity) {
    case Rarity::Rare: return values.SpellCardCooldownSecondsRare();
    case Rarity::Common: return values.SpellCardCooldownSecondsCommon();
    default: return values.SpellCardCooldownSecondsEpic();
    }
}

void SpellCardLevelDefinition::Describe(engine::Type<SpellCardLevelDefinition>& type) {
    using Row = SpellCardLevelDefinition;
    // Base brings in the fields that the parent type describes, so only those particular to spell
    // cards are listed here.
    type.Base<CollectableLevelDefinition>()
        .Field("spellCardLevel", &Row::m_spellCardLevel)
        .Field("spellDamageMinMultiplier", &Row::m_spellDamageMinMultiplier)
        .Field("spellDamageMaxMultiplier", &Row::m_spellDamageMaxMultiplier)
        .Field("spellHealthMultiplier", &Row::m_spellHealthMultiplier)
        .Field("powerLevelMultiplier", &Row::m_powerLevelMultiplier);
}

// A card may exist without such a row; SpellCard then gives 0 for both weights.
void SpellCardUnlockDefinition::Describe(engine::Type<SpellCardUnlockDefinition>& type) {
    using Row = SpellCardUnlockDefinition;
    type.Field("spellCardId", &Row::m_spellCardId)
        .Field("locationUnlock", &Row::m_locationUnlock)
        .Field("weight", &Row::m_weight)
        .Field("firstTimeWeight", &Row::m_firstTimeWeight);
}

void SpellCardVisualDefinition::Describe(engine::Type<SpellCardVisualDefinition>& type) {
    using Row = SpellCardVisualDefinition;
    type.Base<ACollectableVisualDefinition>()
        .Field("effectTemplate", &Row::m_effectTemplate)
        .Field("attackSound", &Row::m_attackSound);
}

engine::Node* SpellCardVisualDefinition::EffectTemplate() const {
    // The check only logs, naming the card; Load runs either way and its result is returned as it
    // is.
    if (!m_effectTemplate.IsValid()) {
        Vorlan::ZVKLog::Warning(Format("Spell card {0} has no visual template for its effect", ID()));
    }
    return m_effectTemplate.Load();
}

// Searches the rows in order and returns the first match, so a second row with the same identifier
// is never found. An unknown identifier gives null, which callers must be ready for.
SpellCardVisualDatabase::Row SpellCardVisualDatabase::FindVisualDefinition(std::string_view id) const {
    const auto found = std::ranges::find_if(*this, [id](const Row& row) { return MatchID(*row, id); });
    return found == end() ? nullptr : *found;
}

} // namespace vusk::game
