#pragma once

#include "game/audio/SFXAudioKey.h"
#include "game/collectables/ACollectableVisualDefinition.h"

#include <vector>

namespace vusk::game {

/// How a pet looks and sounds: a figure for each faction (and one for a player who has none), its pictures and four
/// sounds. A missing sound is warned about each time it is asked for.
class PetVisualDefinition final : public ACollectableVisualDefinition {
public:
    static void Describe(engine::Type<PetVisualDefinition>& type);

    /// The figure of the player's faction; the row's own figure while the player has none.
    engine::Node* FactionTemplate() const;

    SFXAudioKey AttackSound() const { return Sound(m_attackSound, "Missing Attack sound for visual definition {0}"); }
    SFXAudioKey PokeSound() const { return Sound(m_pokeSound, "Missing Poke sound for visual definition {0}"); }
    SFXAudioKey SpellSound() const { return Sound(m_spellSound, "Missing Spell sound for visual definition {0}"); }
    SFXAudioKey AttackFinishSound() const {
        return Sound(m_attackFinishedSound, "Missing Attack Finished sound for visual definition {0}");
    }

private:
    SFXAudioKey Sound(SFXAudioKey key, std::string_view warning) const {
        WarnIfMissing(key == SFXAudioKey::None, warning);
        return key;
    }

    /// By faction, from the first one on.
    std::vector<ResourcesObject> m_factionSpecificTemplates;
    SFXAudioKey m_attackSound = SFXAudioKey::None;
    SFXAudioKey m_pokeSound = SFXAudioKey::None;
    SFXAudioKey m_spellSound = SFXAudioKey::None;
    SFXAudioKey m_attackFinishedSound = SFXAudioKey::None;
};

using PetVisualDatabase = SerializableDatabase<PetVisualDefinition>;

} // namespace vusk::game
