#pragma once

#include "base/Tracked.h"
#include "engine/device/IFileSystem.h"
#include "platform/ISocialNetwork.h"

#include <memory>
#include <optional>
#include <string>

namespace vusk::desktop {

/// Stands in for the social network with one of this machine's own. Each data folder that signs in is a user of it,
/// and every other such data folder is that user's friend. A log-in asks on a consent sheet, which can be cancelled;
/// it gives a token that the network keeps in its folder (see SocialTokens), which the machine's server checks, and
/// which can be revoked as a player would on the network's own pages. Graph calls are answered from its folder, and
/// app requests, feed posts and photos are only recorded, in "social-requests.jsonl" in the data folder. Nothing
/// leaves the machine.
///
/// With the preference "LocalSocial.Fail" at 1, log-ins and calls fail.
class LocalSocialNetwork final : public platform::ISocialNetwork, public Tracked {
public:
    static constexpr const char* FAIL_SWITCH = "LocalSocial.Fail";
    static constexpr const char* CONSENT_TEMPLATE = "social/LocalSocialConsent";
    static constexpr const char* USER_FILE = "social-user.txt";
    static constexpr const char* TOKEN_FILE = "social-token.txt";
    static constexpr const char* REQUESTS_FILE = "social-requests.jsonl";

    /// `networkFolder` is the network's, shared by the data folders of the machine.
    LocalSocialNetwork(std::shared_ptr<engine::IFileSystem> dataFolder, std::string networkFolder);

    void Init(std::function<void()> onInitComplete) override;
    bool IsInitialized() const override { return m_initialized; }
    bool IsLoggedIn() const override { return m_token.has_value(); }
    void ActivateApp() override {}
    void LogInWithReadPermissions(const std::vector<std::string>& permissions, Answer onDone) override;
    void LogOut() override;
    void API(const std::string& path, platform::SocialHttpMethod method,
             const std::map<std::string, std::string>& params, const platform::SocialForm* form,
             Answer onDone) override;
    void FeedShare(const platform::SocialFeedShare& share, Answer onDone) override;
    void AppRequest(const platform::SocialAppRequest& request, Answer onDone) override;
    std::optional<std::string> CurrentAccessToken() const override { return m_token; }

    /// Takes back the game's access, as the player would on the network's pages: the token stops working at once,
    /// for the game and for the server, though the game learns of it only at its next call.
    void Revoke();

    /// This data folder's user of the network, made on first use.
    const std::string& UserId();
    std::string UserName() const;

private:
    void AnswerLater(Answer onDone, platform::SocialResult result);
    bool IsFailing() const;
    bool TokenIsLive() const;
    void SignIn(const std::vector<std::string>& permissions, Answer onDone);
    void Record(const std::string& kind, const std::string& json);
    std::string MeReply();
    std::string FriendsReply();
    static std::string PermissionsReply();

    std::shared_ptr<engine::IFileSystem> m_dataFolder;
    std::string m_networkFolder;
    std::string m_userId;
    std::optional<std::string> m_token;
    bool m_initialized = false;
};

} // namespace vusk::desktop
