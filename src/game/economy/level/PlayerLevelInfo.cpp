/*
 * Ties a level's definition to the spell made for it and to the key for that spell's state.
 */
#include "game/economy/level/PlayerLevelInfo.h"

#include "base/Format.h"

namespace vusk::game {

// The maker receives this object half built: the definition is already set, but the profile key is
// not. The later initialisers read m_definition because the parameter has been moved from.
PlayerLevelInfo::PlayerLevelInfo(std::shared_ptr<const PlayerLevelDefinition> definition, const SpellMaker& makeSpell)
    : m_definition(std::move(definition)),
      m_spell(makeSpell(*this, m_definition->SpellID())),
      m_spellProfileKey(Format("PL-{0}_s{1}", m_definition->ID(), m_definition->SpellID())) {}

} // namespace vusk::game
