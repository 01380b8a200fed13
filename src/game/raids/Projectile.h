#pragma once

#include "base/Event.h"
#include "game/collectables/characters/Character.h"

#include <memory>

namespace vusk::game {

/// A shot of a ranged attack in flight: it rolls its damage at launch, flies through the room toward its target at
/// the attacker's projectile speed, and deals the damage on impact. It is a unit made from the attacker's row and
/// level, alive until it is finished; health 0 marks it for removal.
///
/// Its view reports the end of the launch, impact and end clips (`Continue`); each of those states also ends by
/// itself after a second, so a shot never waits for a view that is not there. The projectile manager owns it; it
/// knows its attacker and target weakly.
class Projectile final : public Character {
public:
    VUSK_NESTED_ENUM(State, Launch = 0, InFlight = 1, Impact = 2, Death = 3);

    static constexpr double STATE_TIME_OUT = 1;

    Projectile(Construction construction, std::shared_ptr<const CharacterTables> tables,
               std::shared_ptr<const CharacterDefinition> definition, int level, int projectileIndex);

    void Spawn(int environmentIndex, const std::shared_ptr<Character>& attacker,
               const std::shared_ptr<Character>& target);
    void Update(double deltaTime);
    /// The view's report that the clip of that state has ended; ignored in any other state.
    void Continue(State expectedCurrentState);
    void OnAnimationComplete();
    void MoveForward(double deltaTime);
    void SetState(State state);
    void Refresh() { OnStateUpdated.Raise(); }
    void SetSize(float size) { m_size = size; }
    void SetWindUp(bool waitForWindUp) { m_waitForWindUp = waitForWindUp; }
    void SetDestroyOnHit(bool destroyOnHit) { m_destroyOnHit = destroyOnHit; }

    State CurrentState() const { return m_currentState; }
    int ProjectileIndex() const { return m_projectileIndex; }
    std::shared_ptr<Character> Attacker() const { return m_attacker.lock(); }
    std::shared_ptr<Character> Target() const { return m_target.lock(); }
    const DamageInfo& RolledDamage() const { return m_damage; }
    bool DamageDealt() const { return m_damageDealt; }

    Teams Team() const override;
    bool IsAllowedToCastSpells() const override { return false; }
    bool ShouldAutoCastCastableSpells() const override { return false; }
    void OnSpellCast(ISpell& /*spell*/) override {}
    std::string ToString() const;

    Event<> OnStateChanged;
    Event<> OnStateUpdated;

protected:
    void DealDamage() override;

private:
    float Direction() const;

    double m_elapsedTime = 0;
    State m_currentState = State::Launch;
    int m_projectileIndex = 0;
    std::weak_ptr<Character> m_attacker;
    std::weak_ptr<Character> m_target;
    /// The attacker's team, kept for when the attacker has gone.
    Teams m_team = Teams::Player;
    DamageInfo m_damage{0, DamageType::Raider};
    bool m_waitForWindUp = false;
    bool m_destroyOnHit = true;
    bool m_damageDealt = false;
    float m_size = 0;
    float m_lastAim = 0;
};

} // namespace vusk::game
