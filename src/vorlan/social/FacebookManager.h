#pragma once

#include "base/Event.h"
#include "base/JsonValue.h"
#include "vorlan/social/FacebookRequest.h"

#include "engine/math/Rect.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vusk::Vorlan {

/// A friend of the player on the social network.
struct FacebookFriend {
    std::string Name;
    std::optional<std::string> ID;
    std::optional<std::string> PictureURL;

    std::string ToString() const;
};

/// The game's one door to the social network. Callers queue requests with a callback; a machine of states decides
/// when each starts, completes or fails. It initialises the network's kit, logs the player in with the configured
/// permissions, reads who the player is and whom they know, and checks the log-in again whenever a call fails,
/// saying so through LoggedIn, LoginFailed and LoginInvalidated.
///
/// Everything but Initialise and Login is refused, with nothing queued, while the player is not logged in.
class FacebookManager final : public engine::Component {
public:
    using Callback = FacebookRequest::Callback;

    static constexpr const char* NODE_NAME = "Facebook Manager";
    static constexpr const char* c_getCoreDataQuery = "/v2.0/me?fields=id,name,picture,permissions";
    static constexpr const char* c_checkAuthDataQuery = "/v2.0/me?fields=id";

    static void Describe(engine::Type<FacebookManager>& type);

    FacebookManager();
    ~FacebookManager() override;

    /// The one in the scenes, or a new one on a node of its own; either way it lasts across scene loads.
    static FacebookManager& Instance();
    static bool Exists();

    bool IsLoggedIn() const;

    /// Already initialised, the callback hears at once with no request; an Init request is queued either way.
    void Initialise(Callback onCompleteCallback);
    /// Already logged in, the callback hears at once with no request; a Login request is queued either way.
    void Login(Callback onCompleteCallback);
    bool RequestFriends(Callback onCompleteCallback);
    bool RequestPermissions(const std::vector<std::string>& permissions, Callback onCompleteCallback);
    bool Feed(FacebookFeedConfig config, Callback onCompleteCallback);
    bool API(const std::string& endpoint, platform::SocialHttpMethod httpMethod,
             std::map<std::string, std::string> formData, Callback onCompleteCallback);
    bool API(const std::string& endpoint, platform::SocialHttpMethod httpMethod, platform::SocialForm formData,
             Callback onCompleteCallback);
    /// Refused when the message is over 60 characters or the data over 255.
    bool AppRequest(FacebookAppRequestConfig config, Callback onCompleteCallback);
    /// At the end of the frame, a picture of the area of the screen (in pixels from the bottom left; none for all of
    /// it) goes to the player's photos with the message. `onScreenShotTakenCallback` hears once the picture is taken.
    bool TakeScreenShotAndSendToFacebook(const std::string& imageName, const std::string& message,
                                         std::optional<engine::Rect> screenRect,
                                         std::function<void()> onScreenShotTakenCallback, Callback onCompleteCallback);

    void SetPermissions(std::vector<std::string> permissionsGranted, std::vector<std::string> permissionsDeclined);
    void SetupUserData(std::optional<std::string> id, std::optional<std::string> userName,
                       std::optional<std::string> pictureURL, std::vector<std::string> permissionsGranted,
                       std::vector<std::string> permissionsDeclined);

    const std::optional<std::string>& UserFBID() const { return m_userFBID; }
    const std::optional<std::string>& UserName() const { return m_userName; }
    const std::optional<std::string>& UserPicture() const { return m_userPicture; }
    const std::vector<std::string>& UserGrantedPermissions() const { return m_grantedPermissions; }
    const std::vector<std::string>& UserDeclinedPermissions() const { return m_declinedPermissions; }
    const std::vector<FacebookFriend>& Friends() const { return m_friends; }
    /// The requests that are queued and not yet dropped, oldest first.
    const std::vector<std::shared_ptr<FacebookRequest>>& ActiveRequests() const { return m_activeRequests; }

    void SetRequiredPermissions(std::string permissions) { m_requiredPermissions = std::move(permissions); }

    Event<> LoggedIn;
    Event<> LoginFailed;
    /// The token's text that stopped being valid; empty when there was none.
    Event<const std::string&> LoginInvalidated;

private:
    class StateBase;
    class StatePreInit;
    class StateDoInit;
    class StateInitialisedNotLoggedIn;
    class StateDoLogin;
    class StateConnectGetUserData;
    class StateLoggedIn;
    class StateError;

    void OnEnable() override;
    void OnUpdate() override;
    engine::Routine SendScreenShot(std::string imageName, std::string message, std::optional<engine::Rect> screenRect,
                                   std::function<void()> onScreenShotTakenCallback, Callback onCompleteCallback);
    void Queue(std::shared_ptr<FacebookRequest> request);
    bool HasQueued(FacebookRequest::RequestType type) const;
    /// Completes, in queue order, every queued request of that kind.
    void CompleteAll(FacebookRequest::RequestType type, const std::optional<platform::SocialResult>& result);
    void DropCompleted();
    void EnterState(StateBase& state);
    void StoreUserData(const JsonValue& reply);
    void RefreshFriends(FacebookRequest* request);
    void RefreshPermissions(FacebookRequest* request);
    static platform::ISocialNetwork* Network();

    std::string m_requiredPermissions;
    bool m_initOnStart = false;
    bool m_debugLogging = false;

    std::vector<std::string> m_grantedPermissions;
    std::vector<std::string> m_declinedPermissions;
    std::vector<std::shared_ptr<FacebookRequest>> m_activeRequests;
    std::vector<FacebookFriend> m_friends;
    std::optional<std::string> m_userFBID;
    std::optional<std::string> m_userName;
    std::optional<std::string> m_userPicture;

    StateBase* m_currentState = nullptr;
    std::unique_ptr<StatePreInit> m_statePreInit;
    std::unique_ptr<StateDoInit> m_stateDoInit;
    std::unique_ptr<StateInitialisedNotLoggedIn> m_stateInitialised;
    std::unique_ptr<StateDoLogin> m_stateDoLogin;
    std::unique_ptr<StateConnectGetUserData> m_stateGetData;
    std::unique_ptr<StateLoggedIn> m_stateLoggedIn;
    std::unique_ptr<StateError> m_stateGenericError;
    std::unique_ptr<StateConnectGetUserData> m_stateCheckToken;
    std::unique_ptr<StateError> m_stateLoggedInAuthError;
};

/// Readers of the social network's replies.
struct FacebookHelpers {
    /// The value down a path of keys; a missing key on the way is skipped, a value on the way that is no object is
    /// none.
    static const JsonValue* GetMemberFromSubTree(const JsonValue& dictionary, const std::vector<std::string>& levels);
    /// Reads a permission list: false, with the lists untouched, when it is not one.
    static bool ParsePermissions(const JsonValue* permissions, std::vector<std::string>& granted,
                                 std::vector<std::string>& declined);

private:
    static void ParsePermissionsInternal(const JsonArray& data, std::vector<std::string>& granted,
                                         std::vector<std::string>& declined);
};

} // namespace vusk::Vorlan
