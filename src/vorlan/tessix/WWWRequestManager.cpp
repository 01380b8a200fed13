#include "vorlan/tessix/WWWRequestManager.h"

#include "base/Json.h"
#include "base/Signing.h"
#include "base/Strings.h"
#include "engine/Engine.h"
#include "engine/Global.h"
#include "vorlan/core/Parameters.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/tessix/ActiveRequests.h"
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
        // Nobody waits any more. A callback often holds the operation that holds its request, and would keep both.
        active.request->SetCompleteCallback(nullptr);
    }
}

void WWWRequestManager::AppendNonce(std::string& text) {
    // The system's random source has a high fixed cost for each call, so it fills a pool that many nonces share.
    if (m_randomUsed + NONCE_BYTES > m_random.size()) {
        StrongRandomBytes(m_random);
        m_randomUsed = 0;
    }
    const std::span<std::uint8_t> bytes(m_random.data() + m_randomUsed, NONCE_BYTES);
    m_randomUsed += NONCE_BYTES;
    text += '"';
    AppendHex(text, bytes);
    text += '"';
    std::ranges::fill(bytes, std::uint8_t{0});
}

const std::string& WWWRequestManager::SessionText(const User& user) {
    // A session lasts for many requests, so its text is written again only when it changes.
    if (user.SessionID() != m_sessionID || m_sessionText.empty()) {
        m_sessionID = user.SessionID();
        m_sessionText = JSON::Serialise(JsonValue(m_sessionID), false, true);
    }
    return m_sessionText;
}

void WWWRequestManager::AppendMessage(std::string& text, const Request& request) {
    if (m_appVersionText.empty()) {
        m_appVersionText = JSON::Serialise(JsonValue(AppVersion()), false, true);
    }
    const User* user = request.GetUser().get();

    // The compact form of the message object, written here rather than built as a tree and written: the arguments in
    // their order, where "app_version", "nonce" and "session_id" take the transport's values in place, then those of
    // the three that the arguments lacked.
    const std::size_t start = text.size();
    text += '{';
    const auto key = [&text, start](std::string_view name) {
        if (text.size() > start + 1) {
            text += ',';
        }
        text += name;
        text += ':';
    };
    bool hasVersion = false;
    bool hasNonce = false;
    bool hasSession = false;
    for (const auto& [name, value] : request.RequestData()) {
        if (name == "app_version") {
            key(R"("app_version")");
            text += m_appVersionText;
            hasVersion = true;
        } else if (name == "nonce") {
            key(R"("nonce")");
            AppendNonce(text);
            hasNonce = true;
        } else if (name == "session_id" && user) {
            key(R"("session_id")");
            text += SessionText(*user);
            hasSession = true;
        } else {
            key(JSON::Serialise(JsonValue(name), false, true));
            text += JSON::Serialise(value, false, true);
        }
    }
    if (!hasVersion) {
        key(R"("app_version")");
        text += m_appVersionText;
    }
    if (!hasNonce) {
        key(R"("nonce")");
        AppendNonce(text);
    }
    if (user && !hasSession) {
        key(R"("session_id")");
        text += SessionText(*user);
    }
    text += '}';
}

std::string WWWRequestManager::BuildBody(const Request& request) {
    // The envelope, with the message's text written in place, so that "msg" is exactly the signed bytes.
    if (m_keyText.empty()) {
        m_keyText = JSON::Serialise(JsonValue(m_connectionConfig.AppKey), false, true);
    }
    std::string body;
    body.reserve(320 + m_keyText.size());
    body += R"({"msg":)";
    const std::size_t messageStart = body.size();
    AppendMessage(body, request);
    const std::size_t messageEnd = body.size();
    body += R"(,"key":)";
    body += m_keyText;
    if (request.VerifyMessage) {
        const Sha1Digest signature =
            m_hasher->Compute(AsBytes(std::string_view(body).substr(messageStart, messageEnd - messageStart)));
        body += R"(,"hash":")";
        AppendHex(body, signature);
        body += '"';
    }
    body += '}';
    return body;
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
    const bool started = active.transfer != nullptr;
    m_activeRequests.push_back(std::move(active));
    request->Begin();
    if (started) {
        // A transfer moves only when the HTTP facility is polled. Moving it now puts the call on the wire in this
        // frame, so that its reply can be read on the next frame rather than the one after.
        http->Poll();
    }
    if (LogLevel != NetworkLogLevel::Off) {
        ZVKLog::Info("WWWRequestManager Sending Request: {0}", url);
        if (LogLevel == NetworkLogLevel::Full) {
            ZVKLog::Debug("JSON Request: {0}", NetworkLog::RedactBody(request->URL(), body));
        }
    }
}

void WWWRequestManager::UpdateRequests() {
    WalkActiveRequests(m_activeRequests, [this](ActiveRequest& active) { return Process(active); });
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
    if (const auto line = headers.find(c_statusHeaderKey); line != headers.end()) {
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
    std::erase_if(headers, [](const auto& header) { return header.first == c_acceptLanguageHeaderKey; });
    if (!content.empty()) {
        headers.emplace_back(c_acceptLanguageHeaderKey, content);
    }
}

} // namespace vusk::Vorlan::Tessix
