#pragma once

#include "platform/IGameServices.h"

#include <string>

namespace vusk::test {

/// Game services where the player has never signed in and nothing is ever answered: the base of a fake that answers
/// only what its test is about.
struct OfflineGameServices : platform::IGameServices {
    void Initialise(bool /*enableSavedGames*/) override {}
    void Authenticate(bool /*silent*/, Completion /*onDone*/) override {}
    bool IsAuthenticated() const override { return false; }
    std::string LocalUserId() const override { return ""; }
    std::string LocalUserName() const override { return ""; }
    platform::ISavedGames* SavedGames() override { return nullptr; }
    void ReportProgress(const std::string& /*achievementId*/, double /*percent*/, Completion /*onDone*/) override {}
    void ShowAchievements() override {}
    void ReportScore(const std::string& /*leaderboardId*/, std::int64_t /*score*/, Completion /*onDone*/) override {}
    void ShowLeaderboards() override {}
};

} // namespace vusk::test
