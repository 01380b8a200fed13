/*
 * Keeps the bar's buttons and animator in step with the section or popup in front. Clicks and the
 * scene manager's events both end in SetState, which swaps the button in front and the animator's
 * trigger. Beside that state, the bar follows a raid and a present in progress; they set animator
 * flags of their own and decide where a click on Dungeon takes the view. OnStart has to run first,
 * as it connects the events and fetches the scene manager that the section clicks need.
 */
#include "game/ui/bars/BottomBar.h"

#include "engine/animation/Animator.h"
#include "engine/content/Type.h"
#include "game/analytics/CTAAnalyticGenerator.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/dungeon/EnvironmentManager.h"
#include "game/economy/prestige/PrestigeManager.h"
#include "game/raids/Raid.h"
#include "game/raids/RaidManager.h"
#include "game/rewards/presents/PresentManager.h"
#include "game/ui/SceneTransitionManager.h"
#include "game/ui/bars/BottomBarButton.h"
#include "game/ui/widgets/UIExtensions.h"

#include <stdexcept>

namespace vusk::game {

void BottomBar::Describe(engine::Type<BottomBar>& type) {
    type.Field("contentParent", &BottomBar::m_contentParent)
        .Field("animator", &BottomBar::m_animator)
        .Field("buttonsMap", &BottomBar::m_buttonsMap)
        .Field("onIVIClick", &BottomBar::m_onIVIClick)
        .Action("OnRaidsPressed", &BottomBar::OnRaidsPressed)
        .Action("OnRaidsClicked", &BottomBar::OnRaidsClicked)
        .Action("OnPrestigePressed", &BottomBar::OnPrestigePressed)
        .Action("OnPrestigeClicked", &BottomBar::OnPrestigeClicked)
        .Action("OnStorePressed", &BottomBar::OnStorePressed)
        .Action("OnStoreClicked", &BottomBar::OnStoreClicked)
        .Action("OnMonstersPressed", &BottomBar::OnMonstersPressed)
        .Action("OnMonstersClicked", &BottomBar::OnMonstersClicked)
        .Action("OnPVEPressed", &BottomBar::OnPVEPressed)
        .Action("OnPVEClicked", &BottomBar::OnPVEClicked)
        .Action("OnSettingsPressed", &BottomBar::OnSettingsPressed)
        .Action("OnSettingsClicked", &BottomBar::OnSettingsClicked)
        .Action("OnMissionPressed", &BottomBar::OnMissionPressed)
        .Action("OnMissionClicked", &BottomBar::OnMissionClicked)
        .Action("OnDungeonPressed", &BottomBar::OnDungeonPressed)
        .Action("OnDungeonMultibuyPressed", &BottomBar::OnDungeonMultibuyPressed)
        .Action("OnDungeonGoToRaidPressed", &BottomBar::OnDungeonGoToRaidPressed)
        .Action("OnDungeonClicked", &BottomBar::OnDungeonClicked);
}

// Dungeon is the state that the bar starts in and returns to when a section or popup closes, so a
// layout without its button is refused with an exception.
void BottomBar::CheckContent() const {
    if (!m_buttonsMap.contains(State::Dungeon)) {
        throw std::invalid_argument("the bottom bar needs a button for Dungeon");
    }
}

void BottomBar::OnStart() {
    m_sceneManager = SceneTransitionManager::Instance();
    if (auto* scenes = m_sceneManager.Get()) {
        scenes->OnSectionEntered.Add(this, &BottomBar::SectionEntered);
        scenes->OnSectionExited.Add(this, &BottomBar::SectionExited);
        scenes->OnPopupClosed.Add(this, &BottomBar::PopupClosed);
    }
    if (const auto raids = ManagerCollection::Get<RaidManager>()) {
        raids->OnRaidStarted.Add(this, &BottomBar::RaidStarted);
        raids->OnRaidEnded.Add(this, &BottomBar::RaidEnded);
    }
    if (const auto prestige = ManagerCollection::Get<PrestigeManager>()) {
        prestige->OnPrestigeVisualPass.Add(this, &BottomBar::PrestigeVisualPass);
    }
    if (const auto presents = PresentManager::Instance()) {
        presents->OnIVIDeliveryStarted.Add(this, &BottomBar::DeliveryStarted);
        presents->OnIVIDeliveryEnded.Add(this, &BottomBar::DeliveryEnded);
    }
    SetState(State::Dungeon);
}

void BottomBar::Show(bool show) {
    UIExtensions::SetVisible(m_contentParent, show);
}

// Leaves the old state before entering the new one. Setting the same state again is not skipped:
// its button goes back and comes to the front, and its trigger is set anew. Invalid leaves no
// button in front. The names from ToString serve as the animator's trigger names, so renaming a
// State value breaks the match with the animator.
void BottomBar::SetState(State newState) {
    if (m_currentState != State::Invalid) {
        if (const auto found = m_buttonsMap.find(m_currentState); found != m_buttonsMap.end() && found->second) {
            found->second->SetInFront(false);
        }
        if (auto* animator = m_animator.Get()) {
            // Clears a trigger that may still be waiting, so that two quick changes do not leave
            // the old state's trigger to fire after the new one.
            animator->ResetTrigger(ToString(m_currentState));
        }
    }
    m_currentState = newState;
    if (newState == State::Invalid) {
        return;
    }
    if (auto* animator = m_animator.Get()) {
        animator->SetTrigger(ToString(newState));
    }
    if (const auto found = m_buttonsMap.find(newState); found != m_buttonsMap.end() && found->second) {
        found->second->SetInFront(true);
    }
}

// Lets one button at a time hold the press. If Raids is down and Store is pressed too, Store's
// press and release are ignored until Raids is released. A release without an accepted press is
// ignored as well, because the state then differs from Invalid.
void BottomBar::ToggleSectionPressStateForButton(State state, bool pressed) {
    if (m_currentPressed == State::Invalid && pressed) {
        m_currentPressed = state;
    } else if (state != m_currentPressed) {
        return;
    }
    if (auto* animator = m_animator.Get()) {
        animator->SetBool(std::string(ToString(state)) + "Pressed", pressed);
    }
    m_currentPressed = pressed ? state : State::Invalid;
    // Outlives the release, which resets m_currentPressed, so that the click that follows can
    // still be matched to its press.
    m_lastPressed = state;
}

void BottomBar::ToggleSectionForButton(State state) {
    auto* scenes = m_sceneManager.Get();
    // Only the button whose press was last accepted may act; in the case of Raids and Store held
    // together, a click on Store does nothing.
    if (state != m_lastPressed || !scenes) {
        return;
    }
    // State and PopupType are matched by number, so a value changed in one enum must change in the
    // other. Any result but Hidden or Shown leaves the bar's state alone.
    switch (scenes->ShowOrHidePopup(static_cast<PopupType>(static_cast<int>(state)))) {
    case SceneTransitionManager::ShowOrHidePopupResult::Hidden: SetState(State::Dungeon); break;
    case SceneTransitionManager::ShowOrHidePopupResult::Shown: SetState(state); break;
    default: break;
    }
}

// Takes the first case that fits: leave an open section, do nothing while another state is
// current, go to the raid, go to the present, or else just move the view within the current
// environment.
void BottomBar::OnDungeonClicked() {
    auto* scenes = m_sceneManager.Get();
    if (scenes && scenes->CurrentSection()) {
        scenes->CloseSection();
        scenes->EnterDungeon();
        return;
    }
    if (m_currentState != State::Dungeon) {
        return;
    }
    if (m_currentRaid) {
        GoToRaid();
    } else if (m_currentPresent) {
        GoToPresent();
    } else if (const auto environment = EnvironmentManager::Instance()) {
        environment->LerpToRoom(-1);
    }
}

void BottomBar::GoToPresent() {
    const BasePresent* present = m_currentPresent.Get();
    // A finished present is replaced by the active one, if there is one, for this click only;
    // m_currentPresent keeps its value.
    if (present && present->IsFinished()) {
        const auto presents = PresentManager::Instance();
        present = presents ? presents->GetActiveIVIPresent() : nullptr;
    }
    const auto environment = EnvironmentManager::Instance();
    if (!present || !environment) {
        return;
    }
    // The environment is changed before the move to a room, so that the move happens in the
    // present's environment.
    if (present->EnvironmentIndex() != environment->CurrentEnvironmentIndex()) {
        environment->ChangeEnvironment(present->EnvironmentIndex(), false);
    }
    environment->LerpToRoom(-1);
    // Reached only when the view did move, so a click that found no present is not counted.
    // DeliveryStarted reports the matching impression.
    CTAAnalyticGenerator::CourierAlertEvent(CTAAnalyticGenerator::CountType::Conversion);
    m_onIVIClick.Invoke();
}

void BottomBar::DeliveryStarted(BasePresent* present) {
    m_currentPresent = present;
    if (auto* animator = m_animator.Get()) {
        animator->SetBool("Delivery", true);
    }
    CTAAnalyticGenerator::CourierAlertEvent(CTAAnalyticGenerator::CountType::Impression);
}

void BottomBar::DeliveryEnded() {
    m_currentPresent = nullptr;
    if (auto* animator = m_animator.Get()) {
        animator->SetBool("Delivery", false);
    }
}

// Does nothing without a raid, which lets SectionExited call it unconditionally.
void BottomBar::GoToRaid() const {
    const Raid* raid = m_currentRaid.Get();
    const auto environment = EnvironmentManager::Instance();
    if (!raid || !environment) {
        return;
    }
    if (raid->EnvironmentIndex() != environment->CurrentEnvironmentIndex()) {
        environment->ChangeEnvironment(raid->EnvironmentIndex(), false);
    }
    environment->LerpToRoom(raid->RoomIndexReached());
}

void BottomBar::SectionEntered(PopupType type) {
    const auto state = static_cast<State>(static_cast<int>(type));
    // A section that has no button on the bar leaves the current state as it was.
    if (m_buttonsMap.contains(state)) {
        SetState(type == PopupType::None ? State::Dungeon : state);
    }
}

void BottomBar::SectionExited(PopupType type) {
    // Guards against an exit that arrives late: if Store has already become current when the exit
    // of Raids comes in, Store stays.
    if (static_cast<int>(type) == static_cast<int>(m_currentState)) {
        SetState(State::Dungeon);
        GoToRaid();
    }
}

// Unlike the exit of a section, closing a popup does not move the view to the raid.
void BottomBar::PopupClosed(PopupType type) {
    if (static_cast<int>(type) == static_cast<int>(m_currentState)) {
        SetState(State::Dungeon);
    }
}

void BottomBar::RaidStarted(Raid& raid) {
    m_currentRaid = raid;
    ShowRaid();
}

void BottomBar::RaidEnded(Raid& raid) {
    // A raid elsewhere leaves the one that the bar follows alone.
    if (const Raid* current = m_currentRaid.Get(); current && current->EnvironmentIndex() == raid.EnvironmentIndex()) {
        m_currentRaid = nullptr;
    }
    ShowRaid();
}

// Drops the followed raid whatever its environment, so the next click on Dungeon no longer leads
// to it.
void BottomBar::PrestigeVisualPass() {
    m_currentRaid = nullptr;
    ShowRaid();
}

// Reads m_currentRaid, so callers must update that first.
void BottomBar::ShowRaid() const {
    if (auto* animator = m_animator.Get()) {
        animator->SetBool("Raid", static_cast<bool>(m_currentRaid));
    }
}

} // namespace vusk::game
