/*
 * Adds the spell managers, the spell button and, through their own function, the spell visuals to
 * the type registry that the caller passes in.
 */
#include "game/spells/RegisterTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/spells/EnvironmentalEffectsManager.h"
#include "game/spells/StatusAilmentManager.h"
#include "game/spells/views/SpellButton.h"
#include "game/spells/visuals/RegisterTypes.h"

namespace vusk::game {

void RegisterSpellsTypes(engine::TypeRegistry& types) {
    types.Add<StatusAilmentManager>();
    types.Add<EnvironmentalEffectsManager>();
    RegisterSpellVisualTypes(types);
    types.Add<SpellButton>();
}

} // namespace vusk::game
