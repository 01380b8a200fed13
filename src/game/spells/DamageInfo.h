#pragma once

#include "game/pvp/factions/Faction.h"
#include "game/spells/SpellTypes.h"

#include <string>

namespace vusk::game {

/// One blow or heal, passed by copy: how much, what caused it, the attacker's school and, in place of a number, a
/// text to show.
class DamageInfo {
public:
    DamageInfo(int amount, DamageType type, Faction factionAffiliation = Faction::Null)
        : m_amount(amount), m_type(type), m_factionAffiliation(factionAffiliation) {}
    DamageInfo(std::string specialText, DamageType type) : m_type(type), m_specialText(std::move(specialText)) {}

    int Amount() const { return m_amount; }
    DamageType Type() const { return m_type; }
    Faction FactionAffiliation() const { return m_factionAffiliation; }
    const std::string& SpecialText() const { return m_specialText; }

    /// The same kind of blow from the same school with another amount, and no text.
    DamageInfo WithAmount(int amount) const { return {amount, m_type, m_factionAffiliation}; }

private:
    int m_amount = 0;
    DamageType m_type = DamageType::None;
    Faction m_factionAffiliation = Faction::Null;
    std::string m_specialText;
};

} // namespace vusk::game
