#pragma once

#include "game/spells/SpellTypes.h"
#include "game/spells/visuals/SpellVisualsManager.h"

#include <string>

namespace vusk::game {

/// Shows the visuals of an effect's moment when there is a visuals manager; without one, nothing is shown.
inline void SpawnEffectVisuals(const OngoingEffect& effect, ISpellTarget* target, SpellVisualTriggers trigger,
                               const std::string& text = {}) {
    if (SpellVisualsManager* visuals = SpellVisualsManager::Instance()) {
        visuals->SpawnSpellVisuals(effect, target, trigger, text);
    }
}

} // namespace vusk::game
