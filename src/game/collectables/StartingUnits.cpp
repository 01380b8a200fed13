/*
 * Passes one location index to the character, trap and spell card managers in turn, and each
 * unlocks its own starting units. The managers are looked up separately, so the absence of one
 * does not keep the others from unlocking theirs.
 */
#include "game/collectables/StartingUnits.h"

#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/spellcards/SpellCardManager.h"
#include "game/collectables/traps/TrapManager.h"

namespace vusk::game {

void UnlockStartingUnits(int environmentIndex) {
    if (const auto characters = ManagerCollection::Get<CharacterManager>()) {
        characters->UnlockStartingDefenders(environmentIndex);
    }
    if (const auto traps = ManagerCollection::Get<TrapManager>()) {
        traps->UnlockStartingTraps(environmentIndex);
    }
    if (const auto cards = ManagerCollection::Get<SpellCardManager>()) {
        cards->UnlockStartingSpellCards(environmentIndex);
    }
}

} // namespace vusk::game
