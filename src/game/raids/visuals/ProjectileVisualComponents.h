#pragma once

#include "base/Enum.h"
#include "game/audio/SFXAudioKey.h"
#include "game/dungeon/sprites/CharacterVisualComponents.h"

namespace vusk::game {

/// The parts of a shot's figure, with the settings that tell its view how the shot behaves: whether it moves, whether
/// its clip ends at the hit, whether it winds up before it flies, when it stays hidden, and what its landing sounds
/// like. A shot made without a box or a sorter gets one of its own.
class ProjectileVisualComponents final : public CharacterVisualComponents {
public:
    VUSK_NESTED_ENUM(MovementType, Horizontal = 0, Static = 1, Other = 2);
    VUSK_NESTED_ENUM(PlayAnimType, DestroyOnHit = 0, PlayFull = 1);

    static void Describe(engine::Type<ProjectileVisualComponents>& type);

    /// A `Static` shot stays where it was made while its projectile flies.
    MovementType MoveType() const { return m_moveType; }
    /// `DestroyOnHit` ends the projectile at the hit; `PlayFull` lets its clip play out first.
    PlayAnimType PlayType() const { return m_playType; }
    /// The projectile waits for the shot's wind-up clip before it flies.
    bool HasWindUpAnimation() const { return m_hasWindUpAnimation; }
    /// The shot stays visible against a target that fights in melee.
    bool PlayInMeleeRange() const { return m_playInMeleeRange; }
    /// The shot hides after its clip when the hero it concerns stands in the melee or ranged band.
    bool HideInMidRange() const { return m_hideInMidRange; }
    /// Played where the shot lands.
    SFXAudioKey ImpactSound() const { return m_impactSound; }

private:
    void OnCreate() override;

    MovementType m_moveType = MovementType::Horizontal;
    PlayAnimType m_playType = PlayAnimType::DestroyOnHit;
    bool m_hasWindUpAnimation = false;
    bool m_playInMeleeRange = false;
    bool m_hideInMidRange = false;
    SFXAudioKey m_impactSound = SFXAudioKey::None;
};

} // namespace vusk::game
