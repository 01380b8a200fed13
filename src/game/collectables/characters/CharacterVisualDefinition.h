#pragma once

#include "game/audio/SFXAudioKey.h"
#include "game/collectables/ACollectableVisualDefinition.h"

namespace vusk::game {

/// What a monster or a hero looks and sounds like: a row of the character visual table. Its figure is a cut-out rig
/// (docs/figures.md); a fighter that shoots also names the template of its shot and of the shot's impact.
class CharacterVisualDefinition final : public ACollectableVisualDefinition {
public:
    static void Describe(engine::Type<CharacterVisualDefinition>& type);

    /// Null, with a warning, when the row names none.
    engine::Node* ProjectileTemplate() const;
    /// Null when the row names none: not every shot bursts.
    engine::Node* ProjectileImpactTemplate() const { return m_projectileImpactTemplate.Load(); }
    const engine::Asset<engine::Sprite>& SpellIcon() const;
    /// For the content check, without the warning.
    bool HasSpellIcon() const { return static_cast<bool>(m_spellIcon); }

    // Each warns when its sound is None.
    SFXAudioKey AttackSound() const { return Sound(m_attackSound, "Missing Attack sound for visual definition {0}"); }
    SFXAudioKey PokeSound() const { return Sound(m_pokeSound, "Missing Poke sound for visual definition {0}"); }
    SFXAudioKey FootStepSound() const {
        return Sound(m_footStepSound, "Missing FootStep sound for visual definition {0}");
    }
    SFXAudioKey HitSound() const { return Sound(m_hitSound, "Missing Hit sound for visual definition {0}"); }
    SFXAudioKey DeathSound() const { return Sound(m_deathSound, "Missing Death sound for visual definition {0}"); }
    SFXAudioKey EnteringSound() const { return m_enteringSound; }

private:
    SFXAudioKey Sound(SFXAudioKey key, std::string_view warning) const {
        WarnIfMissing(key == SFXAudioKey::None, warning);
        return key;
    }

    ResourcesObject m_projectileTemplate;
    ResourcesObject m_projectileImpactTemplate;
    engine::Asset<engine::Sprite> m_spellIcon;
    SFXAudioKey m_attackSound = SFXAudioKey::None;
    SFXAudioKey m_pokeSound = SFXAudioKey::None;
    SFXAudioKey m_footStepSound = SFXAudioKey::None;
    SFXAudioKey m_hitSound = SFXAudioKey::None;
    SFXAudioKey m_deathSound = SFXAudioKey::None;
    SFXAudioKey m_enteringSound = SFXAudioKey::None;
};

/// The looks of all fighters, by the id of their unit row.
class CharacterVisualDatabase final : public SerializableDatabase<CharacterVisualDefinition> {
public:
    /// The first row of that id, or null.
    Row FindVisualDefinition(std::string_view id) const;
    static bool MatchID(const CharacterVisualDefinition& row, std::string_view id) { return row.ID() == id; }
};

} // namespace vusk::game
