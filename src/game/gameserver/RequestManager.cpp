/*
 * Signs game-server requests, puts them on the wire and turns what comes back into a status and a
 * JSON object. SendRequest builds the headers and the URL or body, starts a transfer and adds an
 * entry to the active list. UpdateRequests must then be called repeatedly: it walks that list, and
 * Process completes each entry that has finished, failed or run out of time. Completion runs the
 * response handler, then the request's own callback, then the error handlers, and a callback may
 * send the same request again.
 */
#include "game/gameserver/RequestManager.h"

#include "base/Json.h"
#include "base/Signing.h"
#include "base/Strings.h"
#include "engine/Engine.h"
#include "game/analytics/CrashlyticsCustomExceptionLogging.h"
#include "vorlan/core/CrashLog.h"
#include "vorlan/core/Parameters.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/tessix/ActiveRequests.h"
#include "vorlan/tessix/NetworkLog.h"

#include <charconv>

namespace vusk::game::AppServer {

using Vorlan::ZVKLog;
using Vorlan::Tessix::NetworkLog;
using Vorlan::Tessix::NetworkLogLevel;

namespace {

/// The version text as a number, when it is one: digits with at most one point.
std::optional<float> VersionNumber() {
    // A version such as "2.15" is sent as the number 2.15, while "2.15.1" has two points and gives
    // nothing, in which case SendRequest adds no version argument.
    const std::string& text = Vorlan::Parameters::Device().appVersion;
    if (text.empty() || text.find_first_not_of("0123456789.") != std::string::npos ||
        std::ranges::count(text, '.') > 1 || text == ".") {
        return std::nullopt;
    }
    float value = 0;
    const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (problem != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Letters, digits and four marks pass through, and other bytes become "%" and two hex digits: a
// space, 0x20, gives 2 and 0, so "%20". Text is encoded byte by byte, so a character of two UTF-8
// bytes becomes two such groups.
std::string PercentEncode(std::string_view text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Unsigned, since a byte above 127 could be negative as a char and would then index
        // outside HEX.
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
            byte == '-' || byte == '_' || byte == '.' || byte == '~') {
            out += c;
        } else {
            out += '%';
            out += HEX[byte >> 4];
            out += HEX[byte & 15];
        }
    }
    return out;
}

/// The text between the first "<title>" and the "</title>" after it, or to the end when it is not closed.
std::string_view Title(std::string_view page) {
    const std::size_t open = page.find("<title>");
    if (open == std::string_view::npos) {
        return {};
    }
    // Seven is the length of "<title>".
    const std::string_view rest = page.substr(open + 7);
    return rest.substr(0, rest.find("</title>"));
}

} // namespace

// Builds the same shape as a JSON "error" member and hands it to FromError, so pages and JSON
// replies follow one rule for codes. "404 Not Found" with the title "Oops" gives code 404 and a
// message starting "HTTP Not Found, Oops."; as 404 is not one of the enum's codes, the status
// reads UnknownError.
RequestStatus StatusFromErrorPage(std::string_view error, std::string_view page) {
    JsonObject made;
    if (page.find("<!DOCTYPE HTML") != std::string_view::npos) {
        // The transfer's error reads "404 Not Found": the code, a space and the reason. A shorter or other text still
        // gives a failure, with no code of ours.
        int code = -1;
        const std::string_view digits = error.substr(0, std::min<std::size_t>(3, error.size()));
        if (digits.size() == 3 && digits.find_first_not_of("0123456789") == std::string_view::npos) {
            std::from_chars(digits.data(), digits.data() + 3, code);
        }
        // Position 3 is the space after the code, so the reason starts at 4; the size test keeps
        // substr within a shorter text.
        const std::string_view reason = error.size() > 4 ? error.substr(4) : std::string_view();
        std::string message = "HTTP " + std::string(reason);
        if (page.find("<title>") != std::string_view::npos) {
            message += ", " + std::string(Title(page)) + ". (May be caused by an unhandled server exception)";
        }
        made.insert_or_assign("code", JsonValue(code));
        made.insert_or_assign("message", JsonValue(NetworkLog::Bound(message, 500)));
    } else {
        made.insert_or_assign("code", JsonValue(-1));
        if (page.find("<title>") != std::string_view::npos) {
            made.insert_or_assign("message", JsonValue(NetworkLog::Bound("HTTP " + std::string(Title(page)), 500)));
        }
    }
    return RequestStatus::FromError(JsonValue(std::move(made)));
}

RequestManager::RequestManager(ConnectionConfig config, std::shared_ptr<HmacSha1> postHasher,
                               std::shared_ptr<HmacSha1> getHasher, IRequestErrorHandler* errorHandler,
                               NetworkLogLevel logLevel, double requestTimeout, IResponseHandler* responseHandler)
    : LogLevel(logLevel),
      RequestTimeout(requestTimeout),
      m_connectionConfig(std::move(config)),
      m_errorHandler(errorHandler),
      m_responseHandler(responseHandler),
      m_postHasher(std::move(postHasher)),
      m_getHasher(std::move(getHasher)) {}

// Aborts what is still on the wire without completing it, so the callbacks of those requests do
// not run.
RequestManager::~RequestManager() {
    for (const ActiveRequest& active : m_activeRequests) {
        if (active.transfer) {
            active.transfer->Abort();
        }
    }
}

// The session goes into the hash along with the text, so the same text signs differently under
// another session. Neither hasher is tested for null: the one for the request's type must have
// been given.
std::string RequestManager::Sign(Request::Type type, std::string_view text, std::string_view session) const {
    HmacSha1& hasher = type == Request::Type::POST ? *m_postHasher : *m_getHasher;
    return ToHex(hasher.Compute(AsBytes(text), AsBytes(session)));
}

std::string RequestManager::QueryURL(const Request& request) const {
    std::string url = m_connectionConfig.ServerURL + "/vusk" + request.URL();
    char joint = '?';
    for (const auto& [key, value] : request.RequestData()) {
        // A string goes in bare and then encoded, as "x y" becomes x%20y; serialising it would add
        // JSON quotes. Other values are sent as their JSON text. The first pair is joined by "?"
        // and later ones by "&".
        const std::optional<std::string> text = value.AsString();
        url += joint;
        url += PercentEncode(key);
        url += '=';
        url += PercentEncode(text ? *text : JSON::Serialise(value, false, true));
        joint = '&';
    }
    return url;
}

// Arguments must be complete before the body or URL is made, and the signature comes last, over
// the finished text. Sending again overwrites the version and, for a POST, the nonce in their old
// places, so a repeated call carries a new nonce.
void RequestManager::SendRequest(const std::shared_ptr<Request>& request) {
    if (const std::optional<float> version = VersionNumber()) {
        request->SetArgument("version", JsonValue(*version));
    }

    // This request's own headers: the session is its user's, never one left from an earlier call.
    platform::HttpHeaders headers{{"content-type", "application/json"}};
    // Stays empty when no session is needed or the user has none; the signature is then made with
    // the empty text and no session header is added. A missing user is logged but does not stop
    // the call.
    std::string session;
    if (request->RequiresSession()) {
        if (!request->User()) {
            ZVKLog::Error("<color=#83b2d9>[Server]</color> A request has been created with no user, but requires "
                          "session is set to True. This request will likely fail");
        } else if (!request->User()->SessionID().empty()) {
            session = request->User()->SessionID();
            headers.emplace_back(SESSION_HEADER_KEY, session);
        }
    }
    if (!m_languageAcceptHeader.empty()) {
        headers.emplace_back(ACCEPT_LANGUAGE_HEADER_KEY, m_languageAcceptHeader);
    }

    const std::string nonce = NewNonce();
    std::string url;
    std::string body;
    if (request->RequestType() == Request::Type::POST) {
        // Set before the body is serialised, so that the signature covers it.
        request->SetArgument(NONCE_KEY, JsonValue(nonce));
        url = m_connectionConfig.ServerURL + "/vusk" + request->URL();
        // Serialised once: the text that is signed is the very text that is posted.
        body = JSON::Serialise(JsonValue(request->RequestData()), false, true);
        headers.emplace_back(SIGNATURE_HEADER_KEY, Sign(Request::Type::POST, body, session));
    } else {
        headers.emplace_back(NONCE_KEY, nonce);
        url = QueryURL(*request);
        headers.emplace_back(SIGNATURE_HEADER_KEY, Sign(Request::Type::GET, url, session));
    }

    // A call that cannot start still joins the list with its refusal text. The next UpdateRequests
    // completes it as a failure, so the caller hears of it in the usual way and not from inside
    // SendRequest.
    ActiveRequest active{request, nullptr, {}, url};
    auto* http = engine::FindService<platform::IHttp>();
    if (!platform::IsAllowedAddress(url)) {
        // Sessions go only where nobody on the way can read them.
        active.refusal = "Refused to send to an address that is neither https nor http to this machine";
    } else if (!http) {
        active.refusal = "This device has no HTTP";
    } else if (request->RequestType() == Request::Type::POST) {
        active.transfer = http->Post(url, headers, body);
    } else {
        active.transfer = http->Get(url, headers);
    }
    // Noted now, because the move on the next line empties the entry.
    const bool started = active.transfer != nullptr;
    m_activeRequests.push_back(std::move(active));
    // Also clears the completed flag; without it, Complete would return at once for a request that
    // is sent a second time.
    request->Begin();
    if (started) {
        // A transfer moves only when the HTTP facility is polled. Moving it now puts the call on the wire in this
        // frame, so that its reply is read on the next frame rather than the one after; it still completes no sooner.
        http->Poll();
    }

    if (LogLevel != NetworkLogLevel::Off) {
        if (request->RequestType() == Request::Type::POST) {
            ZVKLog::Info("<color=#83b2d9>>> [Server] Request</color>: {0}, \"{1}\", JSON body: \n{2}",
                         ToString(request->RequestType()), url, NetworkLog::RedactBody(request->URL(), body));
        } else {
            ZVKLog::Info("<color=#83b2d9>>> [Server] Request</color>: {0}, \"{1}\"", ToString(request->RequestType()),
                         NetworkLog::Bound(url, 300));
        }
    }
}

// Process returns true for an entry that is over and false for one that must stay for a later
// walk.
void RequestManager::UpdateRequests() {
    Vorlan::Tessix::WalkActiveRequests(m_activeRequests, [this](ActiveRequest& active) { return Process(active); });
}

bool RequestManager::Process(ActiveRequest& active) {
    Request& request = *active.request;
    // An entry without a transfer was refused in SendRequest, so its refusal text stands in for
    // the transfer's error.
    const std::string error = active.transfer ? active.transfer->Error() : active.refusal;
    const bool failed = !error.empty();
    const bool finished = failed || (active.transfer && active.transfer->IsDone());
    const double elapsed = request.RunTime();
    // Finishing outranks the time limit: a reply that is ready is read even when it came late.
    // With a limit of 30, an unfinished call still waits at exactly 30 seconds and ends at the
    // first walk after that.
    if (!finished && elapsed <= RequestTimeout) {
        return false;
    }

    std::optional<RequestStatus> status;
    std::optional<JsonObject> data;
    const bool timedOut = !finished;
    if (timedOut) {
        status = RequestStatus(Error::TimeOut, TIMED_OUT);
    } else if (failed) {
        const std::string text = active.transfer ? active.transfer->Text() : std::string();
        if (text.empty()) {
            status = RequestStatus(Error::UnknownError, error);
        } else if (text.find("<!DOCTYPE HTML") != std::string::npos || text.find("<html>") != std::string::npos) {
            status = StatusFromErrorPage(error, text);
        } else {
            // A failed transfer may still bring a JSON reply; its "error" member tells more than
            // the transfer's text and is preferred when present.
            JsonValue tree = JSON::Deserialise(text);
            if (JsonObject* object = tree.AsObject()) {
                const JsonValue* member = object->Find("error");
                // The member points into the object, so the status must be made before the object
                // is moved into the data.
                status = member ? RequestStatus::FromError(*member) : RequestStatus(Error::UnknownError, error);
                data = std::move(*object);
            } else {
                status = RequestStatus(Error::UnknownError, error);
            }
        }
    } else {
        const std::string& text = active.transfer->Text();
        JsonValue tree = JSON::Deserialise(text);
        // A reply of plain "null" is valid JSON and is not reported, though it still ends as
        // UnknownError below because it holds no object.
        if (tree.IsNull() && Trim(text) != "null") {
            // The reader answers null for text that is not JSON at all. The reply itself may hold a session or a
            // profile, so the crash log is told only what the redaction leaves of it.
            CrashlyticsCustomExceptionLogging::Report("RequestManagerException",
                                                      "The reply could not be read as JSON, from " + request.URL());
            Vorlan::CrashLog::Log("RequestManagerException: " + NetworkLog::RedactBody(request.URL(), text));
        }
        if (JsonObject* object = tree.AsObject()) {
            const JsonValue* member = object->Find("error");
            // A reply with no "error" member counts as a success at first; the status line below
            // can still turn it into a failure.
            status = member ? RequestStatus::FromError(*member) : RequestStatus(Error::None, "");
            data = std::move(*object);
        } else {
            status = RequestStatus(Error::UnknownError, "Failed deserialise WWW.error");
        }
        // Read after the body, so that a code from the body is kept: a 500 with no "error" member
        // becomes UnknownError, while a 500 naming 1004 stays ExpiredSession.
        const auto& headers = active.transfer->Headers();
        if (const auto line = headers.find(STATUS_HEADER_KEY); line != headers.end()) {
            status->SetStatusFromHeader(line->second);
        }
    }

    // Each branch above has set a status, so it can be read here; this must stay ahead of
    // Complete, which takes it away by move.
    if (LogLevel != NetworkLogLevel::Off) {
        ZVKLog::Info("<color=#83b2d9><< [Server] Response</color>: \"{0} {1}\" Status: {2} - Time: {3}",
                     ToString(request.RequestType()), NetworkLog::Bound(active.url, 300), status->HttpStatusCode,
                     request.RunTime());
        if (failed) {
            ZVKLog::Error("<color=#83b2d9><< [Server] Request</color>: {0} Error: {1}", request.URL(),
                          NetworkLog::Bound(status->ToString(), 600));
        } else if (!timedOut && LogLevel == NetworkLogLevel::Full) {
            ZVKLog::Info("<color=#83b2d9><< [Server] Request</color>: {0} JSON Response: \n{1}", request.URL(),
                         NetworkLog::RedactBody(request.URL(), active.transfer->Text()));
        }
    }

    if (m_responseHandler) {
        // Runs before Complete, so the handler sees the request still incomplete and without this
        // reply; its Status and ResponseData are empty or left from an earlier sending.
        m_responseHandler->OnResponseReceived(request);
    }
    // The request and its handlers may send it again at once; the list entry is ours to drop either way.
    std::shared_ptr<Request> keep = active.request;
    // Taken out of the entry before any callback runs. From here on only these two local pointers
    // are used, because a callback can add to the active list through SendRequest.
    std::shared_ptr<platform::IHttpTransfer> transfer = std::exchange(active.transfer, nullptr);
    keep->Complete(std::move(status), std::move(data));
    // Called for successes as well, and after the callback. If the callback has already sent the
    // request again, Begin has left the stored status in place, so the handlers still see this
    // outcome.
    if (m_errorHandler) {
        m_errorHandler->HandleErrors(*keep);
    }
    // Only a timed-out transfer can still be running at this point.
    if (timedOut && transfer) {
        transfer->Abort();
    }
    return true;
}

// Applies to requests sent from now on; an empty text leaves the header out.
void RequestManager::SetLanguageAcceptHeader(const std::string& content) {
    m_languageAcceptHeader = content;
}

} // namespace vusk::game::AppServer
