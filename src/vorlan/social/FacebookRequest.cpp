/*
 * Carries out queued social network requests, from the start of a call to the callback that
 * reports its end. Begin marks a request started and, in the derived kinds, passes its stored
 * arguments to the network service together with a handler for the reply. That reply ends in
 * Complete, which stores the result, works out the error state and then runs the callback. With no
 * network service, the derived kinds complete at once with an error, so the callback runs before
 * Begin returns.
 */
#include "vorlan/social/FacebookRequest.h"

#include "base/Format.h"
#include "engine/Engine.h"

namespace vusk::Vorlan {

// 1001 needs its own entry although it is above 400: without it, SetErrorCode would class it as
// Unknown.
const std::map<int, FacebookRequestError> FacebookRequest::RequestErrorTypes{
    {400, FacebookRequestError::BadRequest},
    {403, FacebookRequestError::Forbidden},
    {1001, FacebookRequestError::LoginInvalidated},
};

FacebookRequest::FacebookRequest(RequestType type, Callback onCompleteCallback)
    : m_onCompleteCallback(std::move(onCompleteCallback)), m_type(type) {}

std::string FacebookRequest::ToString() const {
    const std::string result = m_result ? m_result->rawResult : "";
    const std::string error = m_requestError ? vusk::ToString(*m_requestError) : "";
    return Format("[FacebookRequest: Type={0}, IsComplete={1}, Result={2}, HasStarted={3}, ErrorCode={4}, "
                  "RequestError={5}, IsErrored={6}]",
                  vusk::ToString(m_type), m_isComplete ? "True" : "False", result, m_hasStarted ? "True" : "False",
                  m_errorCode, error, m_isErrored ? "True" : "False");
}

// The table is searched before the range test, so 403 gives Forbidden while 500, which has no
// entry, gives Unknown. A code such as 200 is stored but does not mark the request as errored.
void FacebookRequest::SetErrorCode(int code) {
    m_errorCode = code;
    std::optional<FacebookRequestError> error;
    if (const auto known = RequestErrorTypes.find(code); known != RequestErrorTypes.end()) {
        error = known->second;
    } else if (code >= 400) {
        error = FacebookRequestError::Unknown;
    }
    if (error) {
        m_requestError = error;
        m_isErrored = true;
    }
}

// An empty error text counts as success, and so does an absent result. A result with an error text
// ends with code 400, BadRequest and IsErrored set.
void FacebookRequest::Complete(std::optional<platform::SocialResult> result) {
    if (m_isComplete) {
        return;
    }
    m_result = std::move(result);
    // Set before the callback runs, so a callback that completes the same request again returns at
    // the check above instead of recursing.
    m_isComplete = true;
    if (m_result && !m_result->error.empty()) {
        m_isErrored = true;
        SetErrorCode(400);
    }
    if (m_onCompleteCallback) {
        m_onCompleteCallback(this);
    }
}

// Differs from Complete in that the request is errored even though no result says why. Callbacks
// must therefore test Result() before reading it, as it is empty here.
void FacebookRequest::CompleteAsFailure() {
    if (m_isComplete) {
        return;
    }
    m_result.reset();
    m_isComplete = true;
    m_isErrored = true;
    SetErrorCode(400);
    if (m_onCompleteCallback) {
        m_onCompleteCallback(this);
    }
}

platform::ISocialNetwork::Answer FacebookRequest::Answer() {
    // Holding the request weakly means a pending call does not keep it alive; a reply that arrives
    // after its last owner let go is ignored. The request must be owned by a shared_ptr before
    // Begin, or the weak pointer is empty and no reply can complete it.
    return [self = weak_from_this()](const platform::SocialResult& result) {
        if (const auto request = self.lock()) {
            request->Complete(result);
        }
    };
}

platform::ISocialNetwork* FacebookRequest::Network() {
    return engine::FindService<platform::ISocialNetwork>();
}

// The version is put in front with no separator, so the endpoint must bring its own leading slash:
// "/me" becomes "/v2.0/me".
FacebookAPIRequest::FacebookAPIRequest(const std::string& endpoint, platform::SocialHttpMethod httpMethod,
                                       std::optional<platform::SocialForm> formData, Callback onCompleteCallback)
    : FacebookRequest(RequestType::Graph, std::move(onCompleteCallback)),
      m_endpoint(c_versionString + endpoint),
      m_httpMethod(httpMethod),
      m_formData(std::move(formData)) {}

FacebookAPIRequest::FacebookAPIRequest(const std::string& endpoint, platform::SocialHttpMethod httpMethod,
                                       std::map<std::string, std::string> fields, Callback onCompleteCallback)
    : FacebookRequest(RequestType::Graph, std::move(onCompleteCallback)),
      m_endpoint(c_versionString + endpoint),
      m_httpMethod(httpMethod),
      m_dictionaryData(std::move(fields)) {}

void FacebookAPIRequest::Begin() {
    FacebookRequest::Begin();
    if (auto* network = Network()) {
        // Only one of the two bodies is filled, depending on the constructor used: a form leaves
        // the field map empty, and fields leave the form pointer null. The pointer refers to this
        // request's own member, so it is valid only while the request lives.
        network->API(m_endpoint, m_httpMethod, m_dictionaryData, m_formData ? &*m_formData : nullptr, Answer());
    } else {
        Complete(platform::SocialResult{.error = "There is no social network on this device"});
    }
}

FacebookFeedRequest::FacebookFeedRequest(FacebookFeedConfig config, Callback onCompleteCallback)
    : FacebookRequest(RequestType::Feed, std::move(onCompleteCallback)), m_feedConfig(std::move(config)) {}

void FacebookFeedRequest::Begin() {
    FacebookRequest::Begin();
    if (auto* network = Network()) {
        // The values are matched by position, so their order must follow the parameter type's; two
        // swapped strings would still compile.
        network->FeedShare({m_feedConfig.ToID, m_feedConfig.Link, m_feedConfig.LinkName, m_feedConfig.LinkCaption,
                            m_feedConfig.LinkDescription, m_feedConfig.PictureURL, m_feedConfig.MediaSource},
                           Answer());
    } else {
        Complete(platform::SocialResult{.error = "There is no social network on this device"});
    }
}

FacebookAppRequest::FacebookAppRequest(FacebookAppRequestConfig config, Callback onCompleteCallback)
    : FacebookRequest(RequestType::AppRequest, std::move(onCompleteCallback)), m_config(std::move(config)) {}

void FacebookAppRequest::Begin() {
    FacebookRequest::Begin();
    auto* network = Network();
    if (!network) {
        Complete(platform::SocialResult{.error = "There is no social network on this device"});
        return;
    }
    platform::SocialAppRequest request{
        .message = m_config.Message, .data = m_config.Data, .title = m_config.FriendSelectorTitle};
    using Behaviour = FacebookAppRequestConfig::AppRequestType;
    // The two typed behaviours send an action and object. Recipients and filters are then chosen
    // separately: TypedWithTo sends only To, TypedWithFilters sends only the filters, exclusions
    // and maximum, and UnTyped sends both groups but no action. Whatever is not chosen keeps the
    // default of SocialAppRequest.
    if (m_config.AppRequestBehaviour != Behaviour::UnTyped) {
        request.actionType = m_config.ActionType;
        request.objectId = m_config.ObjectId;
    }
    if (m_config.AppRequestBehaviour != Behaviour::TypedWithFilters) {
        request.to = m_config.To;
    }
    if (m_config.AppRequestBehaviour != Behaviour::TypedWithTo) {
        request.filters = m_config.Filters;
        request.excludeIds = m_config.ExcludeIDs;
        request.maxRecipients = m_config.MaxRecipients;
    }
    network->AppRequest(request, Answer());
}

FacebookPermissionsRequest::FacebookPermissionsRequest(std::string permissionsRequested, Callback onCompleteCallback)
    : FacebookRequest(RequestType::Permissions, std::move(onCompleteCallback)),
      m_permissionsRequested(std::move(permissionsRequested)) {}

// Works in two steps: the log-in reply does not complete the request unless it carries an error.
// Otherwise a second call reads the permissions, and that reply becomes the result.
void FacebookPermissionsRequest::Begin() {
    FacebookRequest::Begin();
    auto* network = Network();
    if (!network) {
        Complete(platform::SocialResult{.error = "There is no social network on this device"});
        return;
    }
    network->LogInWithReadPermissions(
        SplitPermissions(m_permissionsRequested), [self = weak_from_this()](const platform::SocialResult& login) {
            // weak_from_this gives a pointer to the base class; the cast is valid because this
            // handler is only made by this class's Begin.
            const auto request = std::static_pointer_cast<FacebookPermissionsRequest>(self.lock());
            if (!request) {
                return;
            }
            if (!login.error.empty()) {
                request->Complete(login);
                return;
            }
            if (auto* again = Network()) {
                again->API(std::string(FacebookAPIRequest::c_versionString) + "/me/permissions",
                           platform::SocialHttpMethod::GET, {}, nullptr, request->Answer());
            }
        });
}

std::vector<std::string> SplitPermissions(const std::string& text) {
    std::vector<std::string> names;
    if (text.empty()) {
        return names;
    }
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        // With "a,b" the first pass takes one character from 0, and the second starts at 2 and
        // finds no comma. The count is then npos less 2, which substr cuts down to the rest of the
        // text, "b". A trailing comma adds an empty last name.
        names.push_back(text.substr(start, comma - start));
        if (comma == std::string::npos) {
            return names;
        }
        start = comma + 1;
    }
}

} // namespace vusk::Vorlan
