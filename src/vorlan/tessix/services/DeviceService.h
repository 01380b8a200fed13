#pragma once

#include "base/Event.h"
#include "vorlan/tessix/AsyncTessixOperation.h"
#include "vorlan/tessix/OnlineService.h"
#include "vorlan/tessix/services/User.h"

namespace vusk::Vorlan::Tessix {
class Request;
}

namespace vusk::Vorlan::Tessix::Services {

class UserService;

/// Tells the platform which device the logged-in player uses, on every log-in, and hands it the device's push token
/// once a run.
class DeviceService final : public OnlineService, public Tracked {
public:
    static constexpr const char* SetURL = "/device/set";
    static constexpr const char* PushURL = "/device/register/apn";
    static constexpr const char* DeviceIDType = "odin1_id";
    static constexpr const char* PushChannel = "android";

    void Start(IRequestManager& requestManager, IOnlineServiceManager& serviceManager) override;

    /// Nothing without a device identifier.
    void RegisterDeviceInformation();
    /// Nothing without a push token or a device identifier.
    void RegisterPushTokenInformation();

private:
    void OnLoginChanged(const UserRef& user);
    void OnDeviceRegistered(Request& request);
    void OnPushToken(const std::string& token);

    bool m_pushTokenSent = false;
    bool m_attachedToPushService = false;
    UserService* m_userService = nullptr;
};

/// Obtains credentials of the cloud's analytics identity pool for the logged-in player.
class AWSServicesService final : public OnlineService {
public:
    static constexpr const char* LOGIN_URL = "/aws/login";

    /// Credentials: never logged or shown.
    struct CognitoAuthDetails {
        std::string IdentityID;
        std::string Token;
        std::string RoleARN;

        /// Nothing unless the reply holds all three.
        static std::optional<CognitoAuthDetails> CreateFromDataTree(const JsonObject& map);
    };
    using Operation = std::shared_ptr<AsyncTessixOperation<std::optional<CognitoAuthDetails>>>;
    using Callback = std::function<void(const std::optional<CognitoAuthDetails>&, const std::optional<RequestStatus>&)>;

    void Start(IRequestManager& requestManager, IOnlineServiceManager& serviceManager) override;

    /// Null, with nothing sent, without a logged-in player.
    Operation LoginToCognito(Callback callback = nullptr);

private:
    UserService* m_userService = nullptr;
};

} // namespace vusk::Vorlan::Tessix::Services
