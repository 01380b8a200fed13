#pragma once

#include "game/collectables/characters/Character.h"
#include "game/raids/RaidCharacter.h"
#include "game/raids/visuals/CharacterAnimator.h"

#include <memory>

namespace vusk::game {

/// Shows a defender in its room: it sits on the node that the monster's figure stands under, so that the figure's
/// clip events reach the defender. Null until a figure stands there.
class RaidDefender final : public RaidCharacter {
public:
    static void Describe(engine::Type<RaidDefender>& /*type*/) {}

    void Initialise(std::shared_ptr<Character> defender) { m_defender = std::move(defender); }

    Character* Defender() const { return m_defender.get(); }
    IAnimatedUnit* Unit() const override { return m_defender.get(); }
    /// The figure's animator, or null while none stands.
    CharacterAnimator* Animator() const {
        return m_defender ? GetNode().GetComponentInChildren<CharacterAnimator>() : nullptr;
    }

private:
    std::shared_ptr<Character> m_defender;
};

} // namespace vusk::game
