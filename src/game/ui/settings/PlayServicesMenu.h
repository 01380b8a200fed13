#pragma once

#include "game/ui/Popup.h"

namespace vusk::game {

/// Leads to the platform's own screens: the achievements and the saved games. Where the player is not signed in to
/// the platform, the saved games ask them to sign in first.
class PlayServicesMenu final : public Popup {
public:
    static void Describe(engine::Type<PlayServicesMenu>& type);

    void AchievementsButtonPressed();
    void CloudSaveButtonPressed();
    /// Another platform's button; it does nothing here.
    void GamesCenterPressed() {}
};

} // namespace vusk::game
