#include "vorlan/tessix/WWWRequestManager.h"

#include "base/Json.h"
#include "base/Signing.h"
#include "base/Strings.h"
#include "engine/Engine.h"
#include "engine/Global.h"
#include "vorlan/core/Parameters.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/tessix/IRequestErrorHandler.h"
#include "vorlan/tessix/NetworkLog.h"
#include "vorlan/tessix/Request.h"

namespace vusk::Vorlan::Tessix {

namespace {

// The headers of every request of every transport, for the whole run.
struct SharedHeaders {
    platform::HttpHeaders headers{{"content-type", "application/json"}};
};

platform::HttpHeaders& Headers() {
    return engine::Global<SharedHeaders>().headers;
}

std::string AppVersion() {
    const std::string& version = Parameters::Device().appVersion;
    return version == platform::UNKNOWN_PARAMETER ? "1.0" : version;
}

} // namespace

WWWRequestManager::WWWRequestManager(ConnectionConfig config, std::shared_ptr<HmacSha1> signer,
                                     IRequestErrorHandler* errorHandler, NetworkLogLevel logLevel)
    : LogLevel(logLevel),
      m_connectionConfig(std::move(config)),
      m_hasher(std::move(signer)),
      m_errorHandler(errorHandler) {}

WWWRequestManager::~WWWRequestManager() {
    for (const ActiveRequest& active : m_activeRequests) {
        if (active.transfer) {
            active.transfer->Abort();
        }
    }
}

std::string WWWRequestManager::BuildBody(const Request& request) const {
    JsonObject message = request.RequestData();
    message.insert_or_assign("app_version", AppVersion());
    message.insert_or_assign("nonce", NewNonce());
    if (request.GetUser()) {
        message.insert_or_assign("session_id", request.GetUser()->SessionID());
    }
    // The body is the envelope written the same way, so its "msg" is exactly the signed text.
    const std::string messageText = JSON::Serialise(JsonValue(message), false, true);
    JsonObject envelope;
    envelope.insert_or_assign("msg", std::move(message));
    envelope.insert_or_assign("key", m_connectionConfig.AppKey);
    if (request.VerifyMessage) {
        envelope.insert_or_assign("hash", ToHex(m_hasher->Compute(AsBytes(messageText))));
    }
    return JSON::Serialise(JsonValue(std::move(envelope)), false, true);
}

void WWWRequestManager::SendRequest(std::shared_ptr<Request> request) {
    if (!request->GetUser() && request->RequiresSession && LogLevel != NetworkLogLevel::Off) {
        ZVKLog::Error("A request has been created with no user, but requires session is set to True. This request "
                      "will likely fail");
    }
    const std::string url = m_connectionConfig.ServerURL + request->URL();
    ActiveRequest active{request, nullptr, {}};
    const std::string body = BuildBody(*request);
    auto* http = engine::FindService<platform::IHttp>();
    if (!platform::IsAllowedAddress(url)) {
        // Sessions and tokens go only where nobody on the way can read them.
        active.refusal = "Refused to send to an address that is neither https nor http to this machine";
    } else if (!http) {
        active.refusal = "This device has no HTTP";
    } else {
        active.transfer = http->Post(url, Headers(), body);
    }
    m_activeRequests.push_back(std::move(active));
    request->Begin();
    if (LogLevel != NetworkLogLevel::Off) {
        ZVKLog::Info("WWWRequestManager Sending Request: {0}", url);
        if (LogLevel == NetworkLogLevel::Full) {
            ZVKLog::Debug("JSON Request: {0}", NetworkLog::RedactBody(request->URL(), body));
        }
    }
}

void WWWRequestManager::UpdateRequests() {
    if (m_activeRequests.empty()) {
        return;
    }
    if (auto* http = engine::FindService<platform::IHttp>()) {
        http->Poll();
    }
    // Callbacks may send more requests, which join the end of the list and wait for the next frame.
    std::vector<ActiveRequest> visiting = std::exchange(m_activeRequests, {});
    std::vector<ActiveRequest> staying;
    for (ActiveRequest& active : visiting) {
        if (!Process(active)) {
            staying.push_back(std::move(active));
        }
    }
    staying.insert(staying.end(), std::make_move_iterator(m_activeRequests.begin()),
                   std::make_move_iterator(m_activeRequests.end()));
    m_activeRequests = std::move(staying);
}

bool WWWRequestManager::Process(ActiveRequest& active) {
    Request& request = *active.request;
    const std::string error = active.transfer ? active.transfer->Error() : active.refusal;
    const bool done = active.transfer && active.transfer->IsDone();
    const double runTime = request.RunTime();
    if (error.empty() && !done && runTime <= m_requestTimeout) {
        return false;
    }
    const std::string url = m_connectionConfig.ServerURL + request.URL();
    if (error.empty() && !done) {
        if (LogLevel != NetworkLogLevel::Off) {
            ZVKLog::Info("WWWRequestManager Response Received: {0}, Time: {1}", url, runTime);
        }
        active.transfer->Abort();
        Finish(active, RequestStatus(Error::TessixTimeOut, TIMED_OUT), std::nullopt);
        return true;
    }
    if (!error.empty()) {
        if (LogLevel != NetworkLogLevel::Off) {
            ZVKLog::Info("WWWRequestManager Response Received: {0}, Time: {1}", url, runTime);
            ZVKLog::Info("Error: {0}", NetworkLog::Bound(error, 200));
        }
        Finish(active, RequestStatus(error), std::nullopt);
        return true;
    }
    const std::string& text = active.transfer->Text();
    if (LogLevel != NetworkLogLevel::Off) {
        ZVKLog::Info("WWWRequestManager Response Received: {0}, Time: {1}", url, runTime);
        if (LogLevel == NetworkLogLevel::Full) {
            ZVKLog::Info("JSON Response: {0}", NetworkLog::RedactBody(request.URL(), text));
        }
    }
    JsonValue tree = JSON::Deserialise(text);
    std::optional<RequestStatus> status;
    JsonObject reply;
    if (JsonObject* object = tree.AsObject()) {
        reply = std::move(*object);
        const JsonValue* errorMember = reply.Find("error");
        status = errorMember ? RequestStatus::FromError(*errorMember) : RequestStatus(Error::None, "");
    } else if (Trim(text).empty()) {
        // An empty reply is a success without data, as far as the status line agrees.
        status = RequestStatus(Error::None, "");
    } else {
        // Anything else that is not an object would otherwise read as a success that says nothing, and a caller
        // would take it for an empty inbox or an empty list.
        status = RequestStatus(Error::Unknown, "The reply is not a JSON object");
    }
    const auto& headers = active.transfer->Headers();
    if (const auto line = headers.find(STATUS_HEADER_KEY); line != headers.end()) {
        status->SetStatusFromHeader(line->second);
    }
    Finish(active, std::move(*status), std::move(reply));
    return true;
}

void WWWRequestManager::Finish(ActiveRequest& active, RequestStatus status, std::optional<JsonObject> reply) {
    active.request->Complete(std::move(status), std::move(reply), LogLevel != NetworkLogLevel::Off);
    if (m_errorHandler) {
        m_errorHandler->HandleErrors(*active.request);
    }
    active.transfer = nullptr;
}

void WWWRequestManager::AbandonRequests() {
    std::vector<ActiveRequest> dropped = std::exchange(m_activeRequests, {});
    for (ActiveRequest& active : dropped) {
        if (active.transfer) {
            active.transfer->Abort();
        }
        Finish(active, RequestStatus("The connection was replaced"), std::nullopt);
    }
}

void WWWRequestManager::SetLanguageAcceptHeader(const std::string& content) {
    platform::HttpHeaders& headers = Headers();
    std::erase_if(headers, [](const auto& header) { return header.first == ACCEPT_LANGUAGE_HEADER_KEY; });
    if (!content.empty()) {
        headers.emplace_back(ACCEPT_LANGUAGE_HEADER_KEY, content);
    }
}

} // namespace vusk::Vorlan::Tessix
