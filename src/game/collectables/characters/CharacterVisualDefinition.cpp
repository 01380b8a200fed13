/*
 * Ties the columns of the character visual table to a row's fields and answers look-ups of shot
 * templates, spell icons and whole rows. A missing shot template or icon is reported, but the
 * getter still returns what it has.
 */
#include "game/collectables/characters/CharacterVisualDefinition.h"

#include <algorithm>

namespace vusk::game {

void CharacterVisualDefinition::Describe(engine::Type<CharacterVisualDefinition>& type) {
    using Row = CharacterVisualDefinition;
    // The quoted names are the keys under which the data is read; renaming one without the table
    // breaks that column's link.
    type.Base<ACollectableVisualDefinition>()
        .Field("projectileTemplate", &Row::m_projectileTemplate)
        .Field("projectileImpactTemplate", &Row::m_projectileImpactTemplate)
        .Field("spellIcon", &Row::m_spellIcon)
        .Field("attackSound", &Row::m_attackSound)
        .Field("pokeSound", &Row::m_pokeSound)
        .Field("footStepSound", &Row::m_footStepSound)
        .Field("hitSound", &Row::m_hitSound)
        .Field("deathSound", &Row::m_deathSound)
        .Field("enteringSound", &Row::m_enteringSound);
}

engine::Node* CharacterVisualDefinition::ProjectileTemplate() const {
    WarnIfMissing(!m_projectileTemplate.IsValid(), "Missing object template for visual definition {0}");
    return m_projectileTemplate.Load();
}

const engine::Asset<engine::Sprite>& CharacterVisualDefinition::SpellIcon() const {
    WarnIfMissing(!m_spellIcon, "Missing sprite for spell {0}");
    return m_spellIcon;
}

CharacterVisualDatabase::Row CharacterVisualDatabase::FindVisualDefinition(std::string_view id) const {
    // A linear scan in table order, so with duplicate ids the earlier row wins.
    const auto found = std::ranges::find_if(*this, [id](const Row& row) { return MatchID(*row, id); });
    return found == end() ? nullptr : *found;
}

} // namespace vusk::game
