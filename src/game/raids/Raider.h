#pragma once

#include "base/Event.h"
#include "game/collectables/characters/Character.h"

#include <memory>

namespace vusk::game {

class CharacterManager;
class Defender;
class IRaidEnvironment;
class RaidingParty;

/// One attacking hero in a raid: a unit on the attacking side that walks a location room by room, takes an attack
/// slot at each live defender it meets, fights it, can be stunned, knocked back, killed and revived, and at last
/// reaches the end of the location or celebrates a victory. Audits and attack raids use the same class; only its
/// team differs.
///
/// Its raiding party owns it (`shared_ptr`); it knows its party only weakly, because an ended effect may keep it a
/// frame longer than the party. The location it walks outlives the party, which lets go of its raiders when the raid
/// is cleaned up.
///
/// Blows land only when the attack animation reports its hit (`HandleAnimDealDamage`), and an attack ends only when
/// the view reports its end (`ResetAttack`); with nothing drawn, a driver raises both as the clips would.
class Raider : public Character {
public:
    VUSK_NESTED_ENUM(State, None = 0, WaitingForSpawn = 1, EnteringEnvironment = 2, MovingThroughRoom = 3, Stunned = 4,
                     Attacking = 5, SpecialAttack = 6, KnockBack = 7, WaitingForAttack = 8, ChangingRoom = 9,
                     ReachedEnd = 10, Victory = 11, Dead = 12);

    static constexpr float KNOCKBACK_SPEED = 1.2F;

    Raider(Construction construction, std::shared_ptr<const CharacterTables> tables,
           std::shared_ptr<const CharacterDefinition> definition, int level, Teams team, int raiderIndex,
           const IRaidEnvironment* environment, std::weak_ptr<RaidingParty> party);

    Teams Team() const override { return m_team; }
    /// The computer's heroes cast by themselves; the player's heroes in an attack cast when the player says so.
    bool ShouldAutoCastCastableSpells() const override { return m_team == Teams::Enemy; }
    void OnSpellCast(ISpell& spell) override;
    void Knockback(float pushInRoomUnits) override;
    std::shared_ptr<RaidingParty> Party() const { return m_party.lock(); }
    std::string ToString() const;

    State CurrentState() const { return m_currentState; }
    State PreviousState() const { return m_previousState; }
    const IRaidEnvironment* Environment() const { return m_environment; }
    int RaidPartyIndex() const { return m_raidPartyIndex; }
    bool HasReachedAttackSlot() const { return m_currentState == State::Attacking; }
    bool HasStolenCurrency() const { return m_hasStolenCurrency; }
    void SetHasStolenCurrency(bool stolen) { m_hasStolenCurrency = stolen; }
    bool IsAttacking() const { return m_isAttacking; }
    double CooldownTimeElapsed() const { return m_cooldownTimeElapsed; }

    /// Moving to the state held already does nothing; any other change clears a pending special attack.
    void SetState(State state);
    /// Leaves the spawn queue and starts walking into the location.
    void Spawn();
    void Update(double deltaTime);
    void MoveForward(double deltaTime);
    void KnockBackTo(float roomPosition);
    void Victory(float victoryPosition);
    /// Moves it to the start of the last open room, for the victory of the player's attack.
    void JumpToBottom();
    /// The view's report that the special attack's clip has ended.
    void OnSpecialAttackComplete();
    void Refresh() { OnStateUpdated.Raise(); }
    void SetSkipEmptyRooms(bool skip) { m_skipEmptyRooms = skip; }

    /// The defender placed in the raider's room in the set-up in force, or none.
    std::shared_ptr<Defender> GetDefenderInCurrentRoom() const;
    void EnterAttackSlot();
    void LeaveAttackSlot();
    bool HasAttackSlot() const { return m_slotIndex != -1; }
    bool CanAttackFromCurrentSlot() const;
    float DetermineAttackPosition() const;
    int SlotIndex() const { return m_slotIndex; }
    Range SlotRangeBand() const { return m_slotRangeBand; }
    /// Its room's defended room tells it which slot it took.
    void SetSlot(Range band, int index);
    /// Its room's defended room has forgotten it: the raider's own note goes too.
    void ClearSlot();

    /// One step of critically damped easing towards `target`, keeping its speed in `velocity`.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                            float deltaTime);

    Event<> OnSpawn;
    Event<> OnStateChanged;
    Event<> OnStateUpdated;

protected:
    void DealDamage() override;
    void OnKilled() override;

private:
    void EnterState(State state);
    void UpdateEnteringEnvironment();
    void UpdateMovingThroughRoom();
    void UpdateAttacking();
    /// Still held, the raider only waits; freed, it takes up what it was doing.
    void UpdateStunned(bool stunned, double deltaTime);
    void UpdateKnockBack(double deltaTime);
    void UpdateChangingRoom();
    void UpdateVictory(double deltaTime);
    bool IsDefended(int roomIndex) const;

    Teams m_team;
    std::weak_ptr<RaidingParty> m_party;
    const IRaidEnvironment* m_environment = nullptr;
    int m_raidPartyIndex = 0;
    bool m_hasStolenCurrency = false;
    int m_slotIndex = -1;
    Range m_slotRangeBand = Range::Melee;
    double m_cooldownTimeElapsed = 0;
    State m_previousState = State::None;
    State m_currentState = State::WaitingForSpawn;
    float m_knockbackTargetPosition = 0;
    float m_knockbackMoveTime = 0;
    float m_knockbackVelocity = 0;
    bool m_specialAttack = false;
    bool m_skipEmptyRooms = false;
};

} // namespace vusk::game
