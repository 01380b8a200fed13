/*
 * Hands the types of the collectables code to the engine's type registry through one call.
 * Managers, relic and pet types and the defender selection are added directly, while trap views,
 * spell card views, shared collectable views and monster screens go through the register function
 * of their own folder. The registry is passed by reference down to each of them, so all of it ends
 * up in the same one.
 */
#include "game/collectables/RegisterTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/collectables/artifacts/ArtifactManager.h"
#include "game/collectables/artifacts/views/ArtifactConjuredPopup.h"
#include "game/collectables/artifacts/views/ArtifactItemView.h"
#include "game/collectables/artifacts/views/ArtifactSelectItem.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/monsters/RegisterTypes.h"
#include "game/collectables/pets/BasePet.h"
#include "game/collectables/pets/PetAnimEvent.h"
#include "game/collectables/pets/PetManager.h"
#include "game/collectables/setups/CharacterAssignmentManager.h"
#include "game/collectables/setups/DefenseSetupManager.h"
#include "game/collectables/setups/selection/DefenderSelectItem.h"
#include "game/collectables/setups/selection/DefenderSelectTrap.h"
#include "game/collectables/setups/selection/DefenderSelection.h"
#include "game/collectables/spellcards/SpellCardManager.h"
#include "game/collectables/spellcards/views/RegisterTypes.h"
#include "game/collectables/traps/TrapManager.h"
#include "game/collectables/traps/views/RegisterTypes.h"
#include "game/collectables/views/RegisterTypes.h"
#include "game/spells/CharacterEffectManager.h"

namespace vusk::game {

void RegisterCollectablesTypes(engine::TypeRegistry& types) {
    types.Add<CharacterManager, TrapManager, SpellCardManager>();
    types.Add<ArtifactManager>();
    types.Add<ArtifactItemView, ArtifactSelectItem, ArtifactConjuredPopup>();
    // This manager comes from the spells folder, not from collectables, but is registered along
    // with them.
    types.Add<CharacterEffectManager>();
    types.Add<DefenseSetupManager, CharacterAssignmentManager>();
    types.Add<PetManager, BasePet, PetAnimEvent>();
    // A new trap view belongs in this function's own list, not here.
    RegisterTrapViewTypes(types);
    types.Add<DefenderSelection, DefenderSelectItem, DefenderSelectTrap>();
    RegisterSpellCardViewTypes(types);
    RegisterCollectableViewTypes(types);
    RegisterMonsterScreenTypes(types);
}

} // namespace vusk::game
