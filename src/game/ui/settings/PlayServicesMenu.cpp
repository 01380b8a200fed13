/*
 * Offers the platform's own achievements, leaderboards and saved games, showing a button where the
 * game services say the screen can be drawn. That choice is made when the popup loads. The presses
 * are forwarded to the managers, except that saved games need a signed-in player, so that press
 * may go through authentication first.
 */
#include "game/ui/settings/PlayServicesMenu.h"

#include "engine/Engine.h"
#include "engine/content/Type.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/rewards/missions/AchievementManager.h"
#include "game/social/LeaderboardManager.h"
#include "game/ui/widgets/UIExtensions.h"
#include "platform/IGameServices.h"
#include "platform/ISavedGames.h"
#include "vorlan/cloudsave/CloudSaveManager.h"
#include "vorlan/social/PlatformServices.h"

namespace vusk::game {
namespace {

// Does nothing without a cloud save instance. The test is made at the moment of showing, which may
// be well after the press if the player had to sign in.
void ShowSavedGames() {
    if (Vorlan::CloudSaveManager::HasInstance()) {
        Vorlan::CloudSaveManager::Platform().ShowSaveSelectionUI();
    }
}

} // namespace

void PlayServicesMenu::Describe(engine::Type<PlayServicesMenu>& type) {
    type.Base<Popup>()
        .Field("achievementsButton", &PlayServicesMenu::m_achievementsButton)
        .Field("savedGamesButton", &PlayServicesMenu::m_savedGamesButton)
        .Field("leaderboardButton", &PlayServicesMenu::m_leaderboardButton)
        .Action("AchievementsButtonPressed", &PlayServicesMenu::AchievementsButtonPressed)
        .Action("LeaderboardButtonPressed", &PlayServicesMenu::LeaderboardButtonPressed)
        .Action("CloudSaveButtonPressed", &PlayServicesMenu::CloudSaveButtonPressed)
        .Action("GamesCenterPressed", &PlayServicesMenu::GamesCenterPressed);
}

// Also decides on the leaderboard button. No game services at all counts as no.
bool PlayServicesMenu::CanShowAchievements() {
    const auto* services = engine::FindService<platform::IGameServices>();
    return services && services->CanShowAchievements();
}

bool PlayServicesMenu::CanShowSavedGames() {
    auto* services = engine::FindService<platform::IGameServices>();
    // Two things may be missing, the services and their saved games; either one hides the button.
    const platform::ISavedGames* games = services ? services->SavedGames() : nullptr;
    return games && games->CanShowChooser();
}

void PlayServicesMenu::OnPopupLoaded() {
    Popup::OnPopupLoaded();
    UIExtensions::SetVisible(m_achievementsButton, CanShowAchievements());
    UIExtensions::SetVisible(m_savedGamesButton, CanShowSavedGames());
    // The platform that draws no achievements of its own draws no leaderboards either.
    UIExtensions::SetVisible(m_leaderboardButton, CanShowAchievements());
}

void PlayServicesMenu::LeaderboardButtonPressed() {
    LeaderboardManager::ShowLeaderboard();
}

void PlayServicesMenu::AchievementsButtonPressed() {
    if (const auto achievements = ManagerCollection::Get<AchievementManager>()) {
        achievements->ShowAchievements();
    }
}

void PlayServicesMenu::CloudSaveButtonPressed() {
    // Missing services are treated like a player who is not signed in: both go on to Authenticate.
    const auto* services = engine::FindService<platform::IGameServices>();
    if (services && services->IsAuthenticated()) {
        ShowSavedGames();
        return;
    }
    // The callback captures nothing, so it does not depend on this popup still existing when the
    // answer arrives. A failed or refused sign-in ends here without a message from this menu.
    Vorlan::PlatformServices::Authenticate(false, [](bool success) {
        if (success) {
            ShowSavedGames();
        }
    });
}

} // namespace vusk::game
