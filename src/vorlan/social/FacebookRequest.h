#pragma once

#include "base/Enum.h"
#include "platform/ISocialNetwork.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vusk::Vorlan {

VUSK_ENUM(FacebookRequestError, BadRequest = 400, Forbidden = 403, Unknown = 1000, LoginInvalidated = 1001);

/// One piece of work in the social network manager's queue. It starts once, completes once, and its callback hears it
/// then. The plain kinds Init and Login are completed by the manager; the others call the network's kit themselves and
/// its answer completes them.
class FacebookRequest : public std::enable_shared_from_this<FacebookRequest> {
public:
    VUSK_NESTED_ENUM(RequestType, Init = 0, Login = 1, Graph = 2, Feed = 3, AppRequest = 4, Permissions = 5);
    using Callback = std::function<void(FacebookRequest*)>;

    /// The errors that a code names; any other code of 400 or more is Unknown.
    static const std::map<int, FacebookRequestError> RequestErrorTypes;

    FacebookRequest(RequestType type, Callback onCompleteCallback);
    virtual ~FacebookRequest() = default;

    virtual std::string ToString() const;
    /// Marks it started; the kinds that reach the network ask it now.
    virtual void Begin() { m_hasStarted = true; }

    /// Ignored once complete. A result with an error text makes the request a BadRequest.
    void Complete(std::optional<platform::SocialResult> result);
    /// Completes it as a BadRequest with no result; ignored once complete.
    void CompleteAsFailure();

    int ErrorCode() const { return m_errorCode; }
    /// A code of the table, or any of 400 and more, sets the error; a lower one leaves the error as it was.
    void SetErrorCode(int code);

    RequestType Type() const { return m_type; }
    bool IsComplete() const { return m_isComplete; }
    const std::optional<platform::SocialResult>& Result() const { return m_result; }
    bool HasStarted() const { return m_hasStarted; }
    std::optional<FacebookRequestError> RequestError() const { return m_requestError; }
    bool IsErrored() const { return m_isErrored; }

protected:
    /// Completes it from the network's answer, if it is still alive.
    platform::ISocialNetwork::Answer Answer();
    static platform::ISocialNetwork* Network();

private:
    Callback m_onCompleteCallback;
    int m_errorCode = 0;
    RequestType m_type;
    bool m_isComplete = false;
    std::optional<platform::SocialResult> m_result;
    bool m_hasStarted = false;
    std::optional<FacebookRequestError> m_requestError;
    bool m_isErrored = false;
};

/// A Graph call, its path behind the version.
class FacebookAPIRequest final : public FacebookRequest {
public:
    static constexpr const char* c_versionString = "/v2.0";

    FacebookAPIRequest(const std::string& endpoint, platform::SocialHttpMethod httpMethod,
                       std::optional<platform::SocialForm> formData, Callback onCompleteCallback);
    FacebookAPIRequest(const std::string& endpoint, platform::SocialHttpMethod httpMethod,
                       std::map<std::string, std::string> fields, Callback onCompleteCallback);

    const std::string& Endpoint() const { return m_endpoint; }
    void Begin() override;

private:
    std::string m_endpoint;
    platform::SocialHttpMethod m_httpMethod;
    std::optional<platform::SocialForm> m_formData;
    std::map<std::string, std::string> m_dictionaryData;
};

struct FacebookFeedConfig {
    std::string ToID, Link, LinkName, LinkCaption, LinkDescription, PictureURL, MediaSource, ActionName, ActionLink,
        Reference;
    std::optional<std::map<std::string, std::vector<std::string>>> Properties;
};

/// The feed-share dialog.
class FacebookFeedRequest final : public FacebookRequest {
public:
    FacebookFeedRequest(FacebookFeedConfig config, Callback onCompleteCallback);
    void Begin() override;

private:
    FacebookFeedConfig m_feedConfig;
};

struct FacebookAppRequestConfig {
    VUSK_NESTED_ENUM(AppRequestType, TypedWithTo = 0, TypedWithFilters = 1, UnTyped = 2);

    std::string Message;
    int ActionType = -1;
    std::string ObjectId;
    std::vector<std::string> To;
    std::vector<std::string> Filters;
    std::vector<std::string> ExcludeIDs;
    std::optional<int> MaxRecipients;
    std::string Data;
    std::string FriendSelectorTitle;
    AppRequestType AppRequestBehaviour = AppRequestType::UnTyped;
};

/// The app-request dialog, in the form that its configuration was made for.
class FacebookAppRequest final : public FacebookRequest {
public:
    FacebookAppRequest(FacebookAppRequestConfig config, Callback onCompleteCallback);
    const FacebookAppRequestConfig& Config() const { return m_config; }
    void Begin() override;

private:
    FacebookAppRequestConfig m_config;
};

/// Asks for more permissions, then reads which the player has granted.
class FacebookPermissionsRequest final : public FacebookRequest {
public:
    FacebookPermissionsRequest(std::string permissionsRequested, Callback onCompleteCallback);
    const std::string& PermissionsRequested() const { return m_permissionsRequested; }
    void Begin() override;

    std::vector<std::string> PermissionsResult;

private:
    std::string m_permissionsRequested;
};

/// The names in a text separated by "," with no blanks trimmed; none for an empty text.
std::vector<std::string> SplitPermissions(const std::string& text);

} // namespace vusk::Vorlan
