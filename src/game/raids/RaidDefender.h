#pragma once

#include "game/collectables/characters/Character.h"
#include "game/raids/RaidCharacter.h"
#include "game/raids/visuals/CharacterAnimator.h"

#include <memory>

namespace vusk::game {

class RaiderUI;
class RoomUI;

/// Shows a defender in its room: it sits on the node that the monster's figure stands under, so that the figure's
/// clip events reach the defender. Null until a figure stands there.
class RaidDefender final : public RaidCharacter {
public:
    static void Describe(engine::Type<RaidDefender>& /*type*/) {}

    void Initialise(std::shared_ptr<Character> defender) { m_defender = std::move(defender); }
    /// Binds the view to the monster standing in that room: it goes onto the room's defender anchor, and the monster
    /// stands where the anchor does, in room units, whether or not the room is drawn.
    void Initialise(std::shared_ptr<Character> defender, RoomUI* room);

    Character* Defender() const { return m_defender.get(); }
    /// Where in its room, in room units, a monster stands: the rooms' defender anchor, measured between their start and
    /// end.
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

    /// The display over the monster's head; null without a dungeon to lend one.
    RaiderUI* UI() const { return m_ui.Get(); }
    /// Shows the health bar while the monster is hurt but standing, when the caller means it to be seen.
    void SetHealthShowStatus(bool hasIntentToShow);
    void ClearDefenderCallbacks();

private:
    void OnDestroy() override;
    void OnHealthChanged();

    std::shared_ptr<Character> m_defender;
    std::weak_ptr<Character> m_subscribedDefender;
    engine::Ref<RaiderUI> m_ui;
};

} // namespace vusk::game
