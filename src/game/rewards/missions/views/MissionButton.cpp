/*
 * Mirrors the badges of two game areas, missions and daily login, onto one button. OnStart
 * subscribes to area updates and reads both badges, each update sets its own flag, and Refresh
 * turns the two flags into the button's state and the animator's glow. A click only asks the scene
 * manager to show or hide the popup.
 */
#include "game/rewards/missions/views/MissionButton.h"

#include "engine/animation/Animator.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/dungeon/areas/GameAreaManager.h"
#include "game/ui/SceneTransitionManager.h"
#include "game/ui/widgets/ZVKButton.h"

namespace vusk::game {

void MissionButton::Describe(engine::Type<MissionButton>& type) {
    type.Field("button", &MissionButton::m_button)
        .Field("animator", &MissionButton::m_animator)
        .Action("OnMissionButtonClicked", &MissionButton::OnMissionButtonClicked);
}

void MissionButton::OnStart() {
    const auto areas = ManagerCollection::Get<GameAreaManager>();
    if (!areas) {
        return;
    }
    areas->OnGameAreaUpdated.Add(this, &MissionButton::OnGameAreaUpdated);
    // The listener hears only later updates, so a badge set before this button started has to be
    // read here.
    m_isMissionsBadged = areas->GetArea(GameAreas::Missions).BadgeType() > BadgeTypes::None;
    m_isDailyLoginBadged = areas->GetArea(GameAreas::DailyLogin).BadgeType() > BadgeTypes::None;
    Refresh();
}

void MissionButton::OnEnable() {
    // Hiding the bar rewinds its animators, which forget the glow.
    if (m_animator) {
        // Sets the flag directly, since Refresh acts only on a change and m_isCTA still holds the
        // state from before the rewind.
        m_animator->SetBool("MissionCTA", m_isCTA);
    }
}

void MissionButton::OnDestroy() {
    if (const auto areas = ManagerCollection::Get<GameAreaManager>()) {
        areas->OnGameAreaUpdated.RemoveAll(this);
    }
}

void MissionButton::OnGameAreaUpdated(const IGameAreaState& state) {
    if (state.GameArea() == GameAreas::Missions) {
        m_isMissionsBadged = state.BadgeType() > BadgeTypes::None;
    } else if (state.GameArea() == GameAreas::DailyLogin) {
        m_isDailyLoginBadged = state.BadgeType() > BadgeTypes::None;
    } else {
        return;
    }
    Refresh();
}

void MissionButton::Refresh() {
    const bool badged = m_isMissionsBadged || m_isDailyLoginBadged;
    // Acts only when the combined state changes: if the missions badge clears while the daily
    // login badge stays, badged is still true and neither branch runs.
    if (m_isCTA && !badged) {
        if (m_button) {
            m_button->SetState(ButtonStates::Normal);
        }
        m_isCTA = false;
        if (m_animator) {
            m_animator->SetBool("MissionCTA", false);
        }
    } else if (!m_isCTA && badged) {
        if (m_button) {
            m_button->SetState(ButtonStates::CTA);
        }
        m_isCTA = true;
        if (m_animator) {
            m_animator->SetBool("MissionCTA", true);
        }
    }
}

void MissionButton::OnMissionButtonClicked() {
    if (const auto scenes = ManagerCollection::Get<SceneTransitionManager>()) {
        scenes->ShowOrHidePopup(PopupType::Mission);
    }
}

} // namespace vusk::game
