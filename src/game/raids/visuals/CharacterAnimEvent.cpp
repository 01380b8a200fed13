/*
 * Finds the raid view above a figure and forwards clip events through it: damage and death go to
 * the view's unit, footsteps to its sound controller. Each link of that chain is checked for null,
 * so an event with no receiver is dropped.
 */
#include "game/raids/visuals/CharacterAnimEvent.h"

#include "game/audio/collection/ACharacterSoundController.h"
#include "game/raids/RaidCharacter.h"
#include "game/spells/ISpellTarget.h"

namespace vusk::game {

void CharacterAnimEvent::Describe(engine::Type<CharacterAnimEvent>& type) {
    type.Action("DealDamage", &CharacterAnimEvent::DealDamage)
        .Action("Death", &CharacterAnimEvent::Death)
        .Action("PlayFootStep", &CharacterAnimEvent::PlayFootStep);
}

RaidCharacter* CharacterAnimEvent::View() {
    // A failed search leaves the reference empty, so a figure without a view searches again at its
    // next event.
    if (!m_view) {
        m_view = GetComponentInParent<RaidCharacter>(engine::Search::All);
    }
    return m_view.Get();
}

IAnimatedUnit* CharacterAnimEvent::Unit() {
    RaidCharacter* view = View();
    return view ? view->Unit() : nullptr;
}

void CharacterAnimEvent::DealDamage() {
    if (IAnimatedUnit* unit = Unit()) {
        unit->HandleAnimDealDamage();
    }
}

void CharacterAnimEvent::Death() {
    if (IAnimatedUnit* unit = Unit()) {
        unit->HandleAnimDeathComplete();
    }
}

void CharacterAnimEvent::PlayFootStep() {
    if (RaidCharacter* view = View()) {
        if (ACharacterSoundController* sounds = view->SoundController()) {
            sounds->PlayFootStepSound();
        }
    }
}

} // namespace vusk::game
