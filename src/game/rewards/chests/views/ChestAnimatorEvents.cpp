/*
 * Registers four named actions and forwards each to the method of the same name on the linked
 * ChestOpenScreen. It keeps no state beyond that link and uses it without a null test, so the
 * screen must be set before an event fires.
 */
#include "game/rewards/chests/views/ChestAnimatorEvents.h"

#include "game/rewards/chests/views/ChestOpenScreen.h"

namespace vusk::game {

void ChestAnimatorEvents::Describe(engine::Type<ChestAnimatorEvents>& type) {
    using Events = ChestAnimatorEvents;
    type.Field("screen", &Events::m_screen)
        .Action("OnAppearFinished", &Events::OnAppearFinished)
        .Action("OnEnteredOpenState", &Events::OnEnteredOpenState)
        .Action("OnGlowTriggered", &Events::OnGlowTriggered)
        .Action("OnShowingReward", &Events::OnShowingReward);
}

void ChestAnimatorEvents::OnAppearFinished() {
    m_screen->OnAppearFinished();
}

void ChestAnimatorEvents::OnEnteredOpenState() {
    m_screen->OnEnteredOpenState();
}

void ChestAnimatorEvents::OnGlowTriggered() {
    m_screen->OnGlowTriggered();
}

void ChestAnimatorEvents::OnShowingReward() {
    m_screen->OnShowingReward();
}

} // namespace vusk::game
