#pragma once

#include "game/economy/level/PlayerLevelDefinition.h"
#include "game/spells/ISpell.h"
#include "game/spells/ISpellCaster.h"

#include <functional>
#include <memory>

namespace vusk::game {

/// One player level while the game runs. It casts its perk spell itself; a level without a perk holds a spell that
/// does nothing.
class PlayerLevelInfo final : public NonCharacterCaster {
public:
    using SpellMaker = std::function<std::unique_ptr<ISpell>(ISpellCaster& caster, std::string_view id)>;

    PlayerLevelInfo(std::shared_ptr<const PlayerLevelDefinition> definition, const SpellMaker& makeSpell);

    ISpell& Spell() const { return *m_spell; }
    const std::string& SpellID() const { return m_definition->SpellID(); }
    int RequiredLevel() const { return m_definition->PlayerLevel(); }
    /// The level at which the perk's spell works.
    int Level() const override { return m_definition->SpellLevel(); }
    int NextLevelCost() const { return m_definition->NextLevelCost(); }
    /// Where the spell keeps its state.
    const std::string& SpellProfileKey() const { return m_spellProfileKey; }

    void Activate() { m_spell->OnTimer(); }
    void Deactivate() { m_spell->StopAllEffects(); }

private:
    std::shared_ptr<const PlayerLevelDefinition> m_definition;
    std::unique_ptr<ISpell> m_spell;
    std::string m_spellProfileKey;
};

} // namespace vusk::game
