#pragma once

#include "engine/scene/Component.h"
#include "game/collectables/characters/Character.h"

#include <memory>

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

class Defender;

/// A monster's fighting numbers: the kind of its attack, its damage range, the seconds between blows and how fast it
/// walks. Drawn when asked, not every frame.
class MonsterStatsDisplay final : public engine::Component {
public:
    static void Describe(engine::Type<MonsterStatsDisplay>& type);

    /// `location` is the dungeon whose bonuses count towards the damage shown.
    void SetDefender(const std::shared_ptr<Defender>& defender, Character::DungeonOfInterest location);
    void RefreshAttackDamage();
    void RefreshAttackSpeed();
    void RefreshMovementSpeed();
    Character::DungeonOfInterest Location() const { return m_location; }

private:
    engine::Ref<Vorlan::SmartText> m_attackDamage;
    engine::Ref<Vorlan::SmartText> m_attackRange;
    engine::Ref<Vorlan::SmartText> m_attackSpeed;
    engine::Ref<Vorlan::SmartText> m_moveSpeed;
    std::weak_ptr<Defender> m_defender;
    Character::DungeonOfInterest m_location = Character::DungeonOfInterest::None;
};

} // namespace vusk::game
