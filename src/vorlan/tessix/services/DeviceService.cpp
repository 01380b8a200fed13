/*
 * Ties the device to the logged-in player and obtains cloud credentials for them. A log-in heard
 * through UserService starts a chain: the device's details go out first, and a successful answer
 * leads on to the push token, sent at once if there is one already, or later when
 * PushNotifications reports it. Two flags keep the push handler attached once and the token sent
 * once. AWSServicesService takes no part in that chain and sends its request on demand.
 */
#include "vorlan/tessix/services/DeviceService.h"

#include "vorlan/core/Parameters.h"
#include "vorlan/notifications/PushNotifications.h"
#include "vorlan/tessix/IRequestManager.h"
#include "vorlan/tessix/Request.h"
#include "vorlan/tessix/services/UserService.h"

namespace vusk::Vorlan::Tessix {

std::unique_ptr<OnlineService> MakeDeviceService() {
    return std::make_unique<Services::DeviceService>();
}

std::unique_ptr<OnlineService> MakeAWSServicesService() {
    return std::make_unique<Services::AWSServicesService>();
}

} // namespace vusk::Vorlan::Tessix

namespace vusk::Vorlan::Tessix::Services {
namespace {

/// What the device does not know counts as nothing, rather than as a marker that names no device.
std::string Known(const std::string& value) {
    return value == platform::UNKNOWN_PARAMETER ? std::string() : value;
}

} // namespace

void DeviceService::Start(IRequestManager& requestManager, IOnlineServiceManager& serviceManager) {
    OnlineService::Start(requestManager, serviceManager);
    m_userService = serviceManager.GetService<UserService>();
    // Without a user service no handler is attached, so the device is then registered only when a
    // caller asks for it directly.
    if (m_userService) {
        m_userService->LoginChanged.Add(this, &DeviceService::OnLoginChanged);
    }
}

void DeviceService::OnLoginChanged(const UserRef& user) {
    // A change that leaves no authenticated user sends nothing. No flag guards this step, so each
    // later log-in sends the details again for the new user.
    if (user && user->IsAuthenticated()) {
        RegisterDeviceInformation();
    }
}

void DeviceService::RegisterDeviceInformation() {
    const platform::DeviceParameters& device = Parameters::Device();
    // Known turns the unknown marker into an empty string, so one test covers both the marker and
    // a missing value. Past it the raw udid can be sent as it is. The other values go out as they
    // were read.
    if (Known(device.udid).empty()) {
        return;
    }
    auto request = Request::Make(SetURL, m_userService ? m_userService->CurrentUser() : nullptr,
                                 [this](Request& done) { OnDeviceRegistered(done); });
    request->SetArgument("device_id_type", DeviceIDType);
    request->SetArgument("device_identifier", device.udid);
    request->SetArgument("device_type", Parameters::DeviceType());
    request->SetArgument("device", device.deviceName);
    request->SetArgument("os_version", device.osVersion);
    request->SetArgument("locale", device.locale);
    request->SetArgument("carrier", device.carrier);
    m_requestManager->SendRequest(request);
}

void DeviceService::OnDeviceRegistered(Request& request) {
    if (!request.IsComplete() || !request.IsSuccessful()) {
        return;
    }
    // This runs after each successful registration, so a second log-in comes here again. Without
    // the flag the handler would be added twice.
    if (!m_attachedToPushService) {
        m_attachedToPushService = true;
        PushNotifications::Instance().DeviceRegistered.Add(this, &DeviceService::OnPushToken);
    }
    // A token that arrived before the handler was attached may not be announced again, so it is
    // looked up here as well.
    if (!m_pushTokenSent && !PushNotifications::Instance().PushToken().empty()) {
        RegisterPushTokenInformation();
    }
}

void DeviceService::OnPushToken(const std::string& /*token*/) {
    if (!m_pushTokenSent) {
        RegisterPushTokenInformation();
    }
}

void DeviceService::RegisterPushTokenInformation() {
    const std::string& token = PushNotifications::Instance().PushToken();
    const std::string udid = Known(Parameters::Device().udid);
    // Returning here leaves m_pushTokenSent false, so a later token event or log-in tries again.
    if (token.empty() || udid.empty()) {
        return;
    }
    auto request = Request::Make(PushURL, m_userService ? m_userService->CurrentUser() : nullptr);
    request->SetArgument("device_id_type", DeviceIDType);
    request->SetArgument("device_identifier", udid);
    request->SetArgument("push_token", token);
    request->SetArgument("channel", PushChannel);
    m_requestManager->SendRequest(request);
    // At most once a run, whatever the platform answers.
    m_pushTokenSent = true;
}

std::optional<AWSServicesService::CognitoAuthDetails>
AWSServicesService::CognitoAuthDetails::CreateFromDataTree(const JsonObject& map) {
    const JsonValue* credentials = map.Find("aws_creds");
    const JsonValue* role = map.Find("aws_role_arn");
    // The shape is checked before the credentials are indexed below: aws_creds must be an object,
    // and aws_role_arn a string beside it rather than inside it.
    if (!credentials || !credentials->AsObject() || !role || !role->AsString()) {
        return std::nullopt;
    }
    const auto identity = (*credentials)["IdentityId"].AsString();
    const auto token = (*credentials)["Token"].AsString();
    if (!identity || !token) {
        return std::nullopt;
    }
    return CognitoAuthDetails{*identity, *token, *role->AsString()};
}

void AWSServicesService::Start(IRequestManager& requestManager, IOnlineServiceManager& serviceManager) {
    OnlineService::Start(requestManager, serviceManager);
    m_userService = serviceManager.GetService<UserService>();
}

AWSServicesService::Operation AWSServicesService::LoginToCognito(Callback callback) {
    if (!m_userService || !m_userService->IsCurrentUserAuthenticated()) {
        return nullptr;
    }
    auto request = Request::Make(LOGIN_URL, m_userService->CurrentUser());
    auto operation = AsyncTessixOperation<std::optional<CognitoAuthDetails>>::Make(request);
    request->SetCompleteCallback([operation, callback = std::move(callback)](Request& done) {
        std::optional<CognitoAuthDetails> details;
        if (done.IsSuccessful() && done.ResponseData()) {
            details = CognitoAuthDetails::CreateFromDataTree(*done.ResponseData());
        }
        // Details stay empty both for a failed request and for a reply that lacks a part. The
        // operation carries only the details; the callback gets the status too, which tells the
        // two cases apart.
        operation->Complete(details);
        if (callback) {
            callback(details, done.Status());
        }
    });
    m_requestManager->SendRequest(request);
    return operation;
}

} // namespace vusk::Vorlan::Tessix::Services
