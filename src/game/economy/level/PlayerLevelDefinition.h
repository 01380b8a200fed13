#pragma once

#include "game/app/data/Database.h"

namespace vusk::game {

/// One player level: what it costs to reach the next, and the perk spell that comes with it, if any.
class PlayerLevelDefinition final : public DatabaseDefinition {
public:
    static void Describe(engine::Type<PlayerLevelDefinition>& type);

    std::string ID() const override { return std::to_string(m_playerLevel); }

    int PlayerLevel() const { return m_playerLevel; }
    int NextLevelCost() const { return m_nextLevelCost; }
    const std::string& SpellID() const { return m_spellId; }
    int SpellLevel() const { return m_spellLevel; }

private:
    int m_playerLevel = 0;
    int m_nextLevelCost = 0;
    std::string m_spellId;
    int m_spellLevel = 0;
};

using PlayerLevelDatabase = SerializableDatabase<PlayerLevelDefinition>;

} // namespace vusk::game
