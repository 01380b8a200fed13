#pragma once

#include "engine/math/Vec.h"
#include "game/collectables/characters/Defender.h"
#include "game/pvp/factions/Faction.h"
#include "game/raids/RaidCharacter.h"
#include "game/raids/visuals/CharacterAnimator.h"

#include <memory>
#include <string>

namespace vusk::game {

class RaiderUI;
class RoomUI;

/// Shows the monster that defends a room: it makes the monster's figure on the room's defender anchor, tells the
/// monster where it stands in room units and how long its rage revive lasts, and turns the monster's doings into
/// clips, sounds, its health bar and numbers. Its blows land on the figure's clip event, so they land on the same
/// frame whether the room is drawn or not: a view of a location that is not shown keeps animating, hidden.
///
/// The location's raid view makes one per occupied room and destroys it when the room's assignment changes or the
/// location is cleared. A tap on the figure pokes it.
class RaidDefender final : public RaidCharacter {
public:
    /// The size at which a monster stands in its room.
    static constexpr float FIGURE_SCALE = 0.75f;

    static void Describe(engine::Type<RaidDefender>& /*type*/) {}

    /// Binds the view to the monster standing in that room: it goes onto the room's defender anchor, makes the
    /// monster's figure, and the monster stands where the anchor does, in room units.
    void Initialise(std::shared_ptr<game::Defender> defender, RoomUI* room);

    game::Defender* Defender() const { return m_defender.get(); }
    /// Where in its room, in room units, a monster stands: the rooms' defender anchor, measured between their start and
    /// end.
    static float StandPosition();
    IAnimatedUnit* Unit() const override { return m_defender.get(); }
    /// In the location the monster is active in.
    bool ShouldShow(int environmentIndex) const override;
    /// Monsters draw over the heroes that stand at their depth.
    void SetSortingOffset() override;
    /// The figure's animator, or null while none stands.
    CharacterAnimator* Animator() const;
    RoomUI* Room() const { return m_room.Get(); }
    bool IsInVictory() const { return m_victory; }

    /// The display over the monster's head; null without a dungeon to lend one.
    RaiderUI* UI() const { return m_ui.Get(); }
    /// Shows the health bar while the monster is hurt but standing, when the caller means it to be seen.
    void SetHealthShowStatus(bool hasIntentToShow);
    void SetRageReviveTime();
    void ClearDefenderCallbacks();
    /// "DEF: health/maximum".
    std::string ToString() const;

    /// A tap at that point of the screen that lands on the standing figure pokes it: it flinches and speaks. True when
    /// it hit.
    bool Poke(engine::Vec2 screenPosition);

    void OnHealthChanged();
    void OnAttack();
    void OnDealDamage();
    void HandleSpecialAttack();
    void HandleStunned();
    void HandleUnStunned();
    void HandleEnterVictory();
    void HandleExitVictory();
    void Revived();
    void RageStart();
    void RageEnd();
    void OnRageRevive();
    void OnRageReviveEnd();
    void DefenderBuffs(Faction faction, float modifier);

protected:
    void OnHurt(const DamageInfo& damageInfo) override;

private:
    void OnDestroy() override;

    engine::Ref<RoomUI> m_room;
    engine::Ref<RaiderUI> m_ui;
    std::shared_ptr<game::Defender> m_defender;
    bool m_victory = false;
    std::weak_ptr<game::Defender> m_subscribedDefender;
};

} // namespace vusk::game
