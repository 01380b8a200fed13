#include "game/ui/Popup.h"

#include "engine/animation/Animator.h"
#include "engine/canvas/Canvas.h"
#include "engine/input/Raycaster.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/ui/SceneTransitionManager.h"
#include "vorlan/core/ZVKLog.h"

namespace vusk::game {

void Popup::Describe(engine::Type<Popup>& type) {
    type.Field("popAnimator", &Popup::m_popAnimator)
        .Field("openTrigger", &Popup::m_openTrigger)
        .Field("closeTrigger", &Popup::m_closeTrigger)
        .Action("Close", &Popup::Close)
        .Action("CloseNow", &Popup::CloseNow);
}

void Popup::OnCreate() {
    m_canvas = GetComponentInChildren<engine::Canvas>(engine::Search::All);
    if (m_popAnimator) {
        m_popAnimator->SetTrigger(m_openTrigger);
    }
}

engine::Canvas* Popup::PopupCanvas() const {
    return m_canvas.Get();
}

bool Popup::CanClose() const {
    const auto manager = ManagerCollection::Get<SceneTransitionManager>();
    return manager && (manager->CurrentPopup() == this || manager->CurrentSection() == this);
}

void Popup::Close() {
    if (!CanClose()) {
        const auto manager = ManagerCollection::Get<SceneTransitionManager>();
        Vorlan::ZVKLog::Error(
            "Something has gone wrong with the order of popups. {0} is at the top but {1} is expected.",
            manager ? manager->CurrentPopUpName() : std::string(), Name());
        return;
    }
    if (m_currentState != State::Open || !m_popAnimator) {
        CloseNow();
        return;
    }
    m_currentState = State::Closing;
    m_popAnimator->ResetTrigger(m_openTrigger);
    m_popAnimator->SetTrigger(m_closeTrigger);
    // A section on its way out takes no more touches: it drops away over what was opened in its place, whose buttons
    // would lose a tap that was pressed on them and released on the leaving page. A popup closes where it stood, over
    // the view it was opened from, and a tap on it while it goes is still its own.
    const auto manager = ManagerCollection::Get<SceneTransitionManager>();
    if (manager && manager->CurrentSection() == this) {
        for (engine::Raycaster* raycaster : GetNode().GetComponentsInChildren<engine::Raycaster>(engine::Search::All)) {
            raycaster->SetEnabled(false);
        }
    }
}

void Popup::OnAnimationComplete(engine::Animator&, const engine::AnimatorStateInfo&, int) {
    if (m_currentState == State::Closing) {
        CloseNow();
    }
}

void Popup::CloseNow() {
    m_currentState = State::Closed;
    const auto manager = ManagerCollection::Get<SceneTransitionManager>();
    if (!manager) {
        return;
    }
    if (manager->CurrentSection() == this) {
        manager->CloseSection();
    } else if (manager->CurrentPopup() == this) {
        // Refused during a load; the manager then takes the view away once the load is over.
        manager->PopPopup();
    } else {
        // A popup has been stacked over this one while it was closing.
        manager->RemoveClosedPopups();
    }
}

engine::Routine Popup::WaitForClose() {
    return WaitUntilClosed(this, static_cast<bool>(m_popAnimator));
}

engine::Routine Popup::WaitUntilClosed(engine::Ref<Popup> popup, bool animated) {
    co_await engine::Until([popup, animated] {
        return !popup || (animated ? popup->m_currentState == State::Closed : popup->m_currentState != State::Open);
    });
}

} // namespace vusk::game
