#pragma once

#include "game/collectables/characters/Character.h"
#include "game/pvp/factions/Faction.h"
#include "game/raids/RaidCharacter.h"
#include "game/raids/Raider.h"

#include <memory>
#include <string>

namespace vusk::game {

class CharacterAnimator;
class RaidLocators;
class RaiderUI;
class RaidingParty;

/// Shows a raider: its hero's figure walking the floor it is on, swinging, flinching, reeling, falling and cheering
/// as the raider does, with its health over its head once it is hurt. The location's raid view makes one for each
/// raider when a raid starts, with its figure, and hides it while its location is not shown: hidden, it still moves
/// from floor to floor and plays its clips, so that its blows land on the same frame whether anyone watches or not.
///
/// The raider drives the view through its events. The raider's blows land on its figure's clip event and its attack
/// ends when the figure leaves its attack state; a unit without a figure to play them has both raised by the view the
/// moment the attack begins. It holds its raider strongly for display only and owns the figure it made.
class RaidAttacker final : public RaidCharacter {
public:
    /// How long an attack may wait for its figure before the view ends it, in seconds; a figure whose clip has no blow
    /// event must not hold the raid up for ever.
    static constexpr double ATTACK_TIMEOUT = 3.0;
    /// The size of a hero's figure on the floor.
    static constexpr float FIGURE_SCALE = 0.7f;

    static void Describe(engine::Type<RaidAttacker>& /*type*/) {}

    /// Binds the view to a raider and makes its figure; the party is the raider's own.
    void Initialise(std::shared_ptr<Character> attacker, const RaidingParty* party = nullptr);
    Character* Attacker() const { return m_attacker.get(); }
    Raider* ShownRaider() const { return m_raider; }
    IAnimatedUnit* Unit() const override { return m_attacker.get(); }

    /// The hero's figure, or null for a unit without a look.
    engine::Node* Figure() const { return VisualObject(); }
    CharacterAnimator* Animator() const;
    /// The display over the hero's head; null without a dungeon to lend one.
    RaiderUI* UI() const { return m_ui.Get(); }
    /// Shows the health bar while the hero is hurt but standing, when the caller means it to be seen.
    void SetHealthShowStatus(bool hasIntentToShow);
    /// Lets go of the figure and the raider's events.
    void Release();
    /// "ATK #" and the raider's place in its party.
    std::string ToString() const;

    /// In its raider's location, until the raider has got through, won or fallen.
    bool ShouldShow(int environmentIndex) const override;
    /// Long-ranged heroes draw over ranged ones, and ranged over melee, where they stand at one depth.
    void SetSortingOffset() override;

    void OnStateChanged();
    void OnStateUpdated();
    void OnHealthChanged();
    void OnAttack();
    void OnDealDamage();
    void OnSpawn();
    void RaiderBuffs(Faction faction, float modifier);
    /// Puts the view where the raider's state has it on its floor.
    void UpdatePositionForCurrentState();
    /// One frame of `deltaTime` seconds: lands a blow that no clip will land, and ends an attack or a special that a
    /// figure holds up for too long.
    void Follow(double deltaTime);

protected:
    void OnEnable() override;
    void OnHurt(const DamageInfo& damageInfo) override;

private:
    void OnDestroy() override { Release(); }
    /// Hangs the view under the attacker anchor of the raider's floor, keeping its place there.
    void MoveOntoFloor();
    const RaidLocators* FloorLocators() const;
    bool CanPlay(std::string_view parameter) const;

    std::shared_ptr<Character> m_attacker;
    Raider* m_raider = nullptr;
    bool m_isInitialised = false;
    /// The display over the hero's head, lent by the raider display manager for as long as the view is bound.
    engine::Ref<RaiderUI> m_ui;
    /// An attack begun and not yet ended, and how long it has waited.
    bool m_attackPending = false;
    double m_attackTime = 0;
    /// The special attack's time so far, and whether the figure has been seen playing it.
    double m_specialTime = 0;
    bool m_specialSeen = false;
};

} // namespace vusk::game
