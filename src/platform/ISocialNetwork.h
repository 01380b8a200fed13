#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vusk::platform {

/// What the social network answers: an error text, empty on success, and the raw reply, JSON.
struct SocialResult {
    std::string error;
    std::string rawResult;
};

/// A Graph call's form: text fields and files.
struct SocialForm {
    struct Binary {
        std::string fieldName;
        std::string fileName;
        std::vector<std::uint8_t> bytes;
    };
    std::map<std::string, std::string> texts;
    std::vector<Binary> binaries;
};

enum class SocialHttpMethod { GET, POST, DELETE };

/// The feed-share dialog's fields.
struct SocialFeedShare {
    std::string toId;
    std::string link;
    std::string linkName;
    std::string linkCaption;
    std::string linkDescription;
    std::string picture;
    std::string mediaSource;
};

/// The app-request dialog's fields. The action is 0 to send, 1 to ask for and 2 to turn; -1 for none.
struct SocialAppRequest {
    std::string message;
    int actionType = -1;
    std::string objectId;
    std::vector<std::string> to;
    std::vector<std::string> filters;
    std::vector<std::string> excludeIds;
    std::optional<int> maxRecipients;
    std::string data;
    std::string title;
};

/// The social network's kit on the device: its log-in, its Graph calls and its dialogs. Every answer comes on a later
/// frame, on the main thread.
class ISocialNetwork {
public:
    using Answer = std::function<void(const SocialResult&)>;

    virtual ~ISocialNetwork() = default;

    virtual void Init(std::function<void()> onInitComplete) = 0;
    virtual bool IsInitialized() const = 0;
    virtual bool IsLoggedIn() const = 0;
    /// Tells the network that the game was launched or came back.
    virtual void ActivateApp() = 0;
    /// Asks the player to let the game in with these permissions. A cancelled log-in answers with no error text and
    /// leaves the player logged out.
    virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions, Answer onDone) = 0;
    virtual void LogOut() = 0;
    /// `path` begins with the version, such as "/v2.0/me". A form, when given, goes in place of the parameters.
    virtual void API(const std::string& path, SocialHttpMethod method, const std::map<std::string, std::string>& params,
                     const SocialForm* form, Answer onDone) = 0;
    virtual void FeedShare(const SocialFeedShare& share, Answer onDone) = 0;
    virtual void AppRequest(const SocialAppRequest& request, Answer onDone) = 0;
    /// The current access token's text; none while logged out.
    virtual std::optional<std::string> CurrentAccessToken() const = 0;
};

} // namespace vusk::platform
