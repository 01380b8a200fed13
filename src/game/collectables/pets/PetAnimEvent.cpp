/*
 * Forwards three animation events to the nearest BasePet that GetComponentInParent finds, where
 * the state changes are made. It keeps no state, and an event that finds no pet is dropped. The
 * names registered in Describe match those that BasePet registers for itself.
 */
#include "game/collectables/pets/PetAnimEvent.h"

#include "engine/content/Type.h"
#include "game/collectables/pets/BasePet.h"

namespace vusk::game {

void PetAnimEvent::Describe(engine::Type<PetAnimEvent>& type) {
    type.Action("OnBuffAnimFinished", &PetAnimEvent::OnBuffAnimFinished)
        .Action("OnJumpFinished", &PetAnimEvent::OnJumpFinished)
        .Action("OnChompFinished", &PetAnimEvent::OnChompFinished);
}

void PetAnimEvent::OnBuffAnimFinished() {
    if (BasePet* pet = GetNode().GetComponentInParent<BasePet>()) {
        pet->OnBuffAnimFinished();
    }
}

void PetAnimEvent::OnJumpFinished() {
    if (BasePet* pet = GetNode().GetComponentInParent<BasePet>()) {
        pet->OnJumpFinished();
    }
}

void PetAnimEvent::OnChompFinished() {
    if (BasePet* pet = GetNode().GetComponentInParent<BasePet>()) {
        pet->OnChompFinished();
    }
}

} // namespace vusk::game
