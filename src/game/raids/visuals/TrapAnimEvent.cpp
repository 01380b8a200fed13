/*
 * Binds clip event names to methods, each of which looks up the raid view above the figure and
 * forwards the event to the view's trap or sound controller.
 */
#include "game/raids/visuals/TrapAnimEvent.h"

#include "game/audio/collection/ACharacterSoundController.h"
#include "game/raids/RaidTrap.h"

namespace vusk::game {

void TrapAnimEvent::Describe(engine::Type<TrapAnimEvent>& type) {
    type.Action("DealDamage", &TrapAnimEvent::DealDamage)
        .Action("Death", &TrapAnimEvent::Death)
        .Action("PlayFootStep", &TrapAnimEvent::PlayFootStep);
}

RaidTrap* TrapAnimEvent::View() {
    // Only a hit is kept: without a view each event searches again, so a figure placed under one
    // later still reaches it.
    if (!m_view) {
        m_view = GetComponentInParent<RaidTrap>(engine::Search::All);
    }
    return m_view.Get();
}

game::Trap* TrapAnimEvent::Trap() {
    RaidTrap* view = View();
    return view ? view->Trap() : nullptr;
}

void TrapAnimEvent::DealDamage() {
    if (game::Trap* trap = Trap()) {
        trap->HandleAnimDealDamage();
    }
}

void TrapAnimEvent::Death() {
    if (game::Trap* trap = Trap()) {
        trap->HandleAnimDeathComplete();
    }
}

void TrapAnimEvent::PlayFootStep() {
    // Goes through the view alone, so footsteps need no trap.
    if (RaidTrap* view = View()) {
        if (ACharacterSoundController* sounds = view->SoundController()) {
            sounds->PlayFootStepSound();
        }
    }
}

} // namespace vusk::game
