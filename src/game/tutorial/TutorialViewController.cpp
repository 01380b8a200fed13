/*
 * Connects tutorial steps to the overlay's views and to the input system. The view references hide
 * their views on creation and hand themselves to the controller, which forwards each call to the
 * matching view and does nothing when that view is absent. Narrowing input gathers state across
 * calls (hit area overrides, switched-off lists, target names) until ResetOverrides undoes it all
 * at once.
 */
#include "game/tutorial/TutorialViewController.h"

#include "engine/content/Type.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/dungeon/EnvironmentManager.h"
#include "game/dungeon/hitareas/HitArea.h"
#include "game/dungeon/hitareas/HitAreaRegistry.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialSpeech.h"
#include "game/tutorial/TutorialTargets.h"
#include "game/tutorial/TutorialViewReferences.h"
#include "game/tutorial/TutorialViews.h"
#include "game/tutorial/TutorialVisualTarget.h"
#include "game/ui/scroll/SproingyScrollRect.h"

#include <stdexcept>

namespace vusk::game {

void TutorialViewReferences::Describe(engine::Type<TutorialViewReferences>& type) {
    type.Field("popup", &TutorialViewReferences::m_popup)
        .Field("darkenator", &TutorialViewReferences::m_darkenator)
        .Field("finger", &TutorialViewReferences::m_finger);
}

void TutorialViewReferences::OnCreate() {
    if (m_popup) {
        m_popup->Hide();
    }
    if (m_darkenator) {
        m_darkenator->GetNode().SetActive(false);
    }
    if (m_finger) {
        m_finger->GetNode().SetActive(false);
    }
    // The hand-over happens only if the manager already has its view controller; it is not tried
    // again here.
    if (const auto manager = ManagerCollection::Get<TutorialManager>(); manager && manager->ViewController()) {
        manager->ViewController()->SetViews(this);
    }
}

void TutorialViewController::SetViews(TutorialViewReferences* views) {
    m_views = views;
}

TutorialViewReferences* TutorialViewController::Views() const {
    return m_views.Get();
}

void TutorialViewController::ShowPopup() {
    // The check on Open keeps a step that asks for the box again from restarting one that is
    // already up.
    if (TutorialPopup* popup = m_views ? m_views->Popup() : nullptr; popup && !popup->Open()) {
        popup->Show();
    }
}

void TutorialViewController::HidePopup() {
    if (TutorialPopup* popup = m_views ? m_views->Popup() : nullptr) {
        popup->Hide();
    }
}

bool TutorialViewController::IsPopupShown() const {
    const TutorialPopup* popup = m_views ? m_views->Popup() : nullptr;
    return popup && popup->IsActiveAndEnabled();
}

void TutorialViewController::Darkenate(std::string_view targetId, std::string_view targetId2) {
    if (TutorialDarkenator* darkenator = m_views ? m_views->Darkenator() : nullptr) {
        darkenator->Show(targetId, targetId2);
    }
}

void TutorialViewController::HideDarkenator() {
    if (TutorialDarkenator* darkenator = m_views ? m_views->Darkenator() : nullptr) {
        darkenator->Hide();
    }
}

void TutorialViewController::Finger(FingerDirection direction, std::string_view targetId) {
    if (TutorialFinger* finger = m_views ? m_views->Finger() : nullptr) {
        finger->Show(direction, targetId);
    }
    // Recorded even when there is no finger view, so FingerTarget still tells what the player is
    // asked to tap.
    m_fingerTarget = targetId;
}

void TutorialViewController::HideFinger() {
    if (TutorialFinger* finger = m_views ? m_views->Finger() : nullptr) {
        finger->Hide();
    }
    m_fingerTarget.clear();
}

void TutorialViewController::OverrideInteraction(std::string_view targetId) {
    TutorialVisualTarget* target = TutorialTargets::GetTarget(targetId);
    if (!target) {
        // Thrown before anything is changed, so a failed call leaves earlier overrides as they
        // were.
        throw std::invalid_argument("Could not find tutorial visual target! Target id: " + std::string(targetId));
    }
    HitAreaRegistry& registry = HitAreaRegistry::Instance();
    for (HitArea* area : target->GetNode().GetComponentsInChildren<HitArea>(engine::Search::All)) {
        registry.RegisterOverrideHitArea(*area);
    }
    // Only a list that is enabled now is switched off and remembered. One that was already off is
    // therefore not turned on by ResetOverrides, and a second target in the same list does not add
    // it twice.
    if (auto* scroll = target->GetNode().GetComponentInParent<SproingyScrollRect>(); scroll && scroll->IsEnabled()) {
        scroll->SetEnabled(false);
        m_disabledElements.emplace_back(scroll);
    }
    if (const auto environment = EnvironmentManager::Instance()) {
        if (SproingyScrollRect* dungeon = environment->ScrollRect()) {
            // The target may lie in the dungeon's own scroll rect, which the step above has then
            // just disabled. It is enabled again here, and dragging is stopped through the
            // environment instead.
            dungeon->SetEnabled(true);
        }
        environment->SetScrollEnabled(false);
    }
    m_areOverridesActive = true;
    m_interactionTargets.emplace_back(targetId);
}

void TutorialViewController::ResetOverrides() {
    // The exchange empties the member before the loop. A list destroyed in the meantime leaves an
    // empty reference, which is skipped.
    for (const auto& element : std::exchange(m_disabledElements, {})) {
        if (element) {
            element->SetEnabled(true);
        }
    }
    if (const auto environment = EnvironmentManager::Instance()) {
        environment->SetScrollEnabled(true);
    }
    HitAreaRegistry::Instance().ClearOverrides();
    m_isBackButtonAllowed = false;
    m_areOverridesActive = false;
    m_interactionTargets.clear();
}

bool TutorialViewController::BackPressed() {
    if (!IsPopupShown()) {
        return false;
    }
    // IsPopupShown was true, so both the views and the popup are known to exist here.
    m_views->Popup()->BackPressed();
    return true;
}

} // namespace vusk::game
