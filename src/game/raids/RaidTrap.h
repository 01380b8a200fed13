#pragma once

#include "game/collectables/setups/DefenseSetupType.h"
#include "game/collectables/traps/Trap.h"
#include "game/raids/RaidCharacter.h"

#include <memory>

namespace vusk::game {

class CharacterAnimator;
class Raid;
class RoomUI;
class TrapUI;

/// Shows the trap set in a room on its floor: it makes the trap's figure on the room's trap anchor, which lunges when
/// the trap fires (its shot lands on the figure's damage frame) and sags while the trap rests or has no charges left.
/// It tells the trap where in the room it stands, so that heroes set it off there. A view of a location that is not
/// shown keeps animating, hidden, so that its shots land on the same frame as a watched one's.
///
/// The location's raid view makes one per room with a trap, on any location, and destroys it when the room's
/// assignment changes or the location is cleared.
class RaidTrap final : public RaidCharacter {
public:
    /// The size at which a trap stands in its room.
    static constexpr float FIGURE_SCALE = 0.6f;

    /// What the trap's charge display shows.
    VUSK_NESTED_ENUM(DisplayState, Normal = 0, Disabled = 1, Hidden = 2);

    static void Describe(engine::Type<RaidTrap>& /*type*/) {}

    /// Binds the view to the trap set in that room: it goes onto the room's trap anchor, makes the trap's figure, and
    /// the trap stands where the anchor does, in room units.
    void Initialise(std::shared_ptr<game::Trap> trap, RoomUI* room);

    game::Trap* Trap() const { return m_trap.get(); }
    /// The trap, so that its figure's damage frame lands its shot.
    IAnimatedUnit* Unit() const override { return m_trap.get(); }
    /// In the trap's location, while the set-up it was bound under is the one in force.
    bool ShouldShow(int environmentIndex) const override;
    /// Traps draw over the heroes that stand at their depth, as monsters do.
    void SetSortingOffset() override;
    CharacterAnimator* Animator() const;
    RoomUI* Room() const { return m_room.Get(); }
    /// The raid whose heroes it watches for, between that raid's start and end.
    const Raid* FollowedRaid() const { return m_raid; }

    /// Decides what the charge display shows, when the caller means it to be seen.
    void SetHealthShowStatus(bool hasIntentToShow);
    DisplayState HealthShowStatus() const { return m_displayState; }
    /// The charge display over the trap; null without a dungeon to lend one.
    TrapUI* UI() const { return m_ui.Get(); }

    void OnChargesChanged();
    void OnRechargeProgress();
    void OnSpecialAttack();
    void OnAssignedStateChanged();
    void OnRaidStarted(Raid& raid);
    void OnRaidEnded(Raid& raid);
    void OnRaidStatusUpdated(Raid& raid);

private:
    void OnDestroy() override;
    void ClearTrapCallbacks();
    void Rest();
    static DefenseSetupType ActiveSetupType();

    const Raid* m_raid = nullptr;
    engine::Ref<RoomUI> m_room;
    engine::Ref<TrapUI> m_ui;
    std::shared_ptr<game::Trap> m_trap;
    std::weak_ptr<game::Trap> m_subscribedTrap;
    DefenseSetupType m_setupType = DefenseSetupType::OwnAuditDefense;
    DisplayState m_displayState = DisplayState::Hidden;
    bool m_followsRaids = false;
};

} // namespace vusk::game
