/*
 * Carries a press of the back key through a fixed series of checks. OnUpdate lets it in only once
 * the app has initialized and no device screen is up; HandleBack then tries the exit question,
 * blocked input, the tutorial, the open popup or section, a PvP raid and the defence setup, in
 * that order. The order matters, since a check that returns hides the press from those after it.
 * The managers are looked up anew on each press.
 */
#include "game/ui/BackButtonManager.h"

#include "engine/Global.h"
#include "engine/input/Input.h"
#include "game/analytics/CrashlyticsCustomExceptionLogging.h"
#include "game/app/App.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/pvp/PVPDefenseSetupUI.h"
#include "game/raids/RaidManager.h"
#include "game/social/AlertWindow.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialViewController.h"
#include "game/ui/InputManager.h"
#include "game/ui/SceneTransitionManager.h"
#include "game/ui/UserInterfaceManager.h"
#include "vorlan/social/CrossPromo.h"

#include <algorithm>
#include <array>

namespace vusk::game {
namespace {

/// Popups that a tutorial step may show, and which the back key may therefore close during one.
constexpr std::array TUTORIAL_POPUPS{PopupType::ChestSummary,        PopupType::RaidSummary,
                                     PopupType::PvPAttackResults,    PopupType::RateGame,
                                     PopupType::EnableNotifications, PopupType::PvPDefenseResults,
                                     PopupType::ArtifactConjured,    PopupType::ExitConfirmation};

} // namespace

void BackButtonManager::ReportMissing(const std::type_info& type) {
    CrashlyticsCustomExceptionLogging::Report("MissingManagerException",
                                              "Couldn't find " + engine::ShortTypeName(type));
}

void BackButtonManager::OnUpdate() {
    if (!engine::Global<engine::Input>().WasBackPressed() || !App::HasInitialized()) {
        return;
    }
    // The device's own dialogs and web views take the back key while they are up: the game below never hears it.
    if (Vorlan::CrossPromo::Shown() || DeviceScreen::IsAnyShown()) {
        return;
    }
    HandleBack();
}

void BackButtonManager::HandleBack() {
    const auto scenes = GetManager<SceneTransitionManager>();
    const auto input = GetManager<InputManager>();
    if (!scenes || !input) {
        return;
    }
    // Comes before the input check, so the key can answer the question even while input is off.
    if (scenes->CurrentPopupType() == PopupType::ExitConfirmation) {
        scenes->BackPressed();
        return;
    }
    // With input off, neither the tutorial nor an open popup hears the key; it goes straight to
    // the exit question.
    if (!input->IsEnabled()) {
        scenes->StartExitAppFlow();
        return;
    }

    const auto tutorial = GetManager<TutorialManager>();
    TutorialViewController* view = tutorial ? tutorial->ViewController() : nullptr;
    if (view && view->BackPressed()) {
        return;
    }
    // A tutorial that does not allow the back key turns it into the exit question, unless the
    // popup on top is in TUTORIAL_POPUPS. With RaidSummary up the key goes on to BackPressed()
    // below; with no popup up the search finds nothing and the exit flow starts.
    if (tutorial && tutorial->IsTutorialActive() &&
        std::ranges::find(TUTORIAL_POPUPS, scenes->CurrentPopupType()) == TUTORIAL_POPUPS.end() &&
        (!view || !view->IsBackButtonAllowed())) {
        scenes->StartExitAppFlow();
        return;
    }

    if (scenes->BackPressed() != SceneTransitionManager::BackPressedResult::NotHandled) {
        return;
    }
    // Reached only when no popup or section took the key. A raid that is not PvP, or whose
    // RaidShouldPause() is true, gets no pause popup here.
    if (const auto raids = GetManager<RaidManager>();
        raids && raids->IsInRaid() && raids->IsPvP() && !raids->RaidShouldPause()) {
        scenes->ShowPopup(PopupType::PvPBattlePause);
        return;
    }
    const auto characters = GetManager<CharacterManager>();
    const bool inDefenseSetup = characters && characters->InPvPDefenseSetup();
    if (inDefenseSetup) {
        if (const auto bars = UserInterfaceManager::Instance(); bars && bars->GetPVPDefenseSetupUI()) {
            bars->GetPVPDefenseSetupUI()->DoneClicked();
        }
    }
    if (characters && characters->InPvPDefenseSetup()) {
        return;
    }
    scenes->StartExitAppFlow();
}

} // namespace vusk::game
