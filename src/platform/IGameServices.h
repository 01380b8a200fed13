#pragma once

#include "platform/ISavedGames.h"

#include <functional>
#include <string>

namespace vusk::platform {

/// The player's account at the platform, with its achievements, leaderboards and saved games.
///
/// Every callback is called once, on a later frame. It may outlive whoever passed it, so it must hold them weakly.
class IGameServices {
public:
    using Completion = std::function<void(bool success)>;

    virtual ~IGameServices() = default;

    /// Comes before the first sign-in.
    virtual void Initialise(bool enableSavedGames) = 0;

    /// A silent attempt shows the player nothing, and succeeds only if they have signed in before.
    virtual void Authenticate(bool silent, Completion onDone) = 0;

    /// Turns false by itself when the player signs out through the platform.
    virtual bool IsAuthenticated() const = 0;

    /// Both are empty while signed out.
    virtual std::string LocalUserId() const = 0;
    virtual std::string LocalUserName() const = 0;

    /// Null when the platform offers none, or they were not enabled.
    virtual ISavedGames* SavedGames() = 0;

    /// `percent` runs from 0 to 100.
    virtual void ReportProgress(const std::string& achievementId, double percent, Completion onDone) = 0;
    virtual void ShowAchievements() = 0;
    /// Whether ShowAchievements has a screen to show; a phone's platform always brings its own.
    virtual bool CanShowAchievements() const { return true; }

    virtual void ReportScore(const std::string& leaderboardId, std::int64_t score, Completion onDone) = 0;
    virtual void ShowLeaderboards() = 0;
};

} // namespace vusk::platform
