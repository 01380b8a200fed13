#pragma once

#include "game/collectables/characters/Character.h"
#include "game/raids/RaidCharacter.h"

#include <memory>

namespace vusk::game {

/// Shows a raider.
class RaidAttacker final : public RaidCharacter {
public:
    // TODO(raids): take a Raider and its party, and follow the raider's events.
    void Initialise(std::shared_ptr<Character> attacker) { m_attacker = std::move(attacker); }

    Character* Attacker() const { return m_attacker.get(); }

private:
    std::shared_ptr<Character> m_attacker;
};

} // namespace vusk::game
