#pragma once

#include "game/collectables/characters/Character.h"
#include "game/raids/RaidCharacter.h"

#include <memory>

namespace vusk::game {

/// Shows a defender in its room.
class RaidDefender final : public RaidCharacter {
public:
    // TODO(raids): take a Defender, and follow its events.
    void Initialise(std::shared_ptr<Character> defender) { m_defender = std::move(defender); }

    Character* Defender() const { return m_defender.get(); }
    IAnimatedUnit* Unit() const override { return m_defender.get(); }

private:
    std::shared_ptr<Character> m_defender;
};

} // namespace vusk::game
