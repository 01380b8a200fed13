#pragma once

#include "base/Event.h"
#include "desktop/services/LocalSavedGames.h"
#include "platform/IGameServices.h"

#include <map>
#include <memory>

namespace vusk::desktop {

/// Stands in for the platform's game services. An account is a folder, so two data folders that are given the same
/// cloud folder and account act as two devices of one player. Nothing leaves the machine.
///
/// It has no screens of its own: the program draws them from OnShow and from the saved games' chooser.
class LocalGameServices final : public platform::IGameServices, public Tracked {
public:
    /// The best that has been reported for each achievement or leaderboard.
    using Records = std::map<std::string, double>;

    /// Throws std::invalid_argument unless the account is a plain name.
    explicit LocalGameServices(std::shared_ptr<engine::IFileSystem> cloud, std::string account = "local-player");

    /// Makes sign-ins and reports fail. Saved games have their own switches.
    void SetFailing(bool failing) { m_isFailing = failing; }

    /// As if the player had signed out through the platform.
    void SignOut();

    LocalSavedGames& Saves() { return m_savedGames; }

    void Initialise(bool enableSavedGames) override { m_hasSavedGames = enableSavedGames; }
    void Authenticate(bool silent, Completion onDone) override;
    bool IsAuthenticated() const override { return m_isAuthenticated; }
    std::string LocalUserId() const override { return m_isAuthenticated ? m_account : ""; }
    std::string LocalUserName() const override { return LocalUserId(); }
    platform::ISavedGames* SavedGames() override { return m_hasSavedGames ? &m_savedGames : nullptr; }

    void ReportProgress(const std::string& achievementId, double percent, Completion onDone) override;
    void ShowAchievements() override;
    /// Only while the program draws them from OnShow.
    bool CanShowAchievements() const override { return OnShow.HasListeners(); }
    void ReportScore(const std::string& leaderboardId, std::int64_t score, Completion onDone) override;
    void ShowLeaderboards() override;

    /// A screen is to be shown, with the key of its title in the texts.
    Event<const std::string& /*title*/, const Records&> OnShow;

private:
    void Answer(Completion onDone, std::function<bool()> work);
    void Report(std::string_view file, const std::string& id, double value, Completion onDone);
    void Show(const std::string& title, std::string_view file);
    Records ReadRecords(std::string_view file);
    std::string PathOf(std::string_view file) const { return m_account + "/" + std::string(file); }

    std::shared_ptr<engine::IFileSystem> m_cloud;
    std::string m_account;
    LocalSavedGames m_savedGames;
    bool m_hasSavedGames = false;
    bool m_isAuthenticated = false;
    bool m_isFailing = false;
};

} // namespace vusk::desktop
