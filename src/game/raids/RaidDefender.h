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
    /// Where in its room, in room units, a monster stands: its room's stand, measured along the raiders' floor.
    static float StandPosition();
    IAnimatedUnit* Unit() const override { return m_defender.get(); }
    bool ShouldShow(int environmentIndex) const override {
        return m_defender && m_defender->EnvironmentIndex() == environmentIndex;
    }
    /// The figure on the stand is sorted by the room.
    void SetSortingOffset() override {}
    /// The figure's animator, or null while none stands.
    CharacterAnimator* Animator() const {
        return m_defender ? GetNode().GetComponentInChildren<CharacterAnimator>() : nullptr;
    }

private:
    std::shared_ptr<Character> m_defender;
};

} // namespace vusk::game
