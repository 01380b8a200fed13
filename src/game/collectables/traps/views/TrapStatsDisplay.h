#pragma once

#include "engine/scene/Component.h"
#include "game/collectables/characters/Character.h"

#include <memory>

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

class Trap;

/// The lines of a trap's numbers on its panel: the charges it holds and the seconds it rests between shots. A trap
/// without charges has neither, and the lines hide.
class TrapStatsDisplay final : public engine::Component {
public:
    static void Describe(engine::Type<TrapStatsDisplay>& type);

    void SetTrap(std::shared_ptr<Trap> trap, Character::DungeonOfInterest location);
    void RefreshCharges();
    void RefreshAttackSpeed();

private:
    engine::Ref<Vorlan::SmartText> m_maxCharges;
    engine::Ref<Vorlan::SmartText> m_attackSpeed;
    std::shared_ptr<Trap> m_trap;
    Character::DungeonOfInterest m_location = Character::DungeonOfInterest::None;
};

} // namespace vusk::game
