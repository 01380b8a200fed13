#pragma once

#include "game/ui/Popup.h"

namespace vusk::game {

/// Leads to the platform's own screens: the achievements, the leaderboards and the saved games. Where the player is not
/// signed in to the platform, the saved games ask them to sign in first.
class PlayServicesMenu final : public Popup {
public:
    static void Describe(engine::Type<PlayServicesMenu>& type);

    void AchievementsButtonPressed();
    void CloudSaveButtonPressed();
    void LeaderboardButtonPressed();
    /// Another platform's button; it does nothing here.
    void GamesCenterPressed() {}

    /// Whether the platform can show its achievements, or its saved games. A button to a screen that the platform
    /// cannot show is hidden, and the menu with it when it would be empty.
    static bool CanShowAchievements();
    static bool CanShowSavedGames();
    static bool HasAnythingToShow() { return CanShowAchievements() || CanShowSavedGames(); }

private:
    void OnPopupLoaded() override;

    engine::Ref<engine::Node> m_achievementsButton;
    engine::Ref<engine::Node> m_savedGamesButton;
    engine::Ref<engine::Node> m_leaderboardButton;
};

} // namespace vusk::game
