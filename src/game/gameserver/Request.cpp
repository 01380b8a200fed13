/*
 * Carries one game-server call from its arguments to its outcome. Begin starts the clock and
 * clears the completed flag, and Complete stores the status and reply before it runs the callback.
 * A status is built from the reply's error member first and then adjusted by the HTTP status line,
 * so a code named in the body outranks the line.
 */
#include "game/gameserver/Request.h"

#include "base/Format.h"
#include "vorlan/tessix/Helpers.h"
#include "vorlan/tessix/Request.h"

#include <charconv>

namespace vusk::game::AppServer {

using Vorlan::Tessix::Helpers;

RequestStatus RequestStatus::FromError(const JsonValue& errorObject) {
    RequestStatus status(Error::UnknownError, "");
    const JsonObject* error = errorObject.AsObject();
    if (!error) {
        return status;
    }
    // Only numbers that the enum defines are cast: 1003 becomes BadRequest, while 1002 leaves
    // UnknownError in place.
    std::int32_t code = 0;
    // A failure that names the code of success is still a failure.
    if (Helpers::TryGetTypedValue<std::int32_t>(*error, "code", 0, code) && code != 0 &&
        IsDefined(static_cast<AppServer::Error>(code))) {
        status.Error = static_cast<AppServer::Error>(code);
    }
    Helpers::TryGetTypedValue<std::string>(*error, "message", status.Description);
    return status;
}

void RequestStatus::SetStatusFromHeader(std::string_view line) {
    const std::size_t first = line.find(SEPARATOR);
    if (first == std::string_view::npos) {
        return;
    }
    // With no second space, find gives npos and substr keeps the rest, so "HTTP/1.1 204" still
    // yields "204".
    std::string_view second = line.substr(first + 1);
    second = second.substr(0, second.find(SEPARATOR));
    int code = 0;
    const auto [end, problem] = std::from_chars(second.data(), second.data() + second.size(), code);
    // The number must fill the whole word: "50x" leaves HttpStatusCode as it was.
    if (problem == std::errc() && end == second.data() + second.size()) {
        HttpStatusCode = code;
    }
    if (HttpStatusCode > 399 && Error == Error::None) {
        Error = Error::UnknownError;
    }
}

std::string RequestStatus::ToString() const {
    return Format("[RequestStatus: HttpStatusCode={0}, ServerErrorCode={1} {2}, Description={3}]", HttpStatusCode,
                  static_cast<int>(Error), vusk::ToString(Error), Description);
}

Request::Request(std::string url, std::shared_ptr<Vorlan::Tessix::User> user, Type type)
    : m_user(std::move(user)), m_requestType(type), m_url(std::move(url)) {}

void Request::SetArgument(std::string_view key, JsonValue value) {
    m_requestData.insert_or_assign(std::string(key), std::move(value));
}

void Request::Begin() {
    m_startTime = Vorlan::Tessix::RealTimeSinceStart();
    m_isCompleted = false;
}

void Request::Complete(std::optional<RequestStatus> status, std::optional<JsonObject> response) {
    if (m_isCompleted) {
        return;
    }
    m_endTime = Vorlan::Tessix::RealTimeSinceStart();
    m_status = std::move(status);
    m_responseData = std::move(response);
    // Set before the callback runs, so that the callback sees a completed request and may call
    // Begin on it again.
    m_isCompleted = true;
    // The callback stays: a call that is sent again completes again.
    if (m_onCompleteCallback) {
        // Called through a copy, because the callback may replace m_onCompleteCallback while it is
        // running.
        Callback callback = m_onCompleteCallback;
        callback(*this);
    }
}

bool Request::IsSuccessful() const {
    return m_isCompleted && (!m_status || m_status->Error == Error::None);
}

// Both times start at NEVER, so neither test holds before the first Begin. A call begun at 10 and
// ended at 12 gives 2; sent again at 20, its old end lies before its start, and the time counts
// from 20.
double Request::RunTime() const {
    if (m_startTime < m_endTime) {
        return m_endTime - m_startTime;
    }
    if (m_startTime > 0) {
        return Vorlan::Tessix::RealTimeSinceStart() - m_startTime;
    }
    return 0;
}

std::string Request::ToString() const {
    return Format("[Request: VerifyMessage={0}, RequiresSession={1}, URL={2}, Status={3}, IsComplete={4}, "
                  "IsSuccessful={5}, User={6}, StartTime={7}, EndTime={8}, RunTime={9}]",
                  m_verifyMessage, m_requiresSession, m_url, m_status ? m_status->ToString() : std::string(),
                  m_isCompleted, IsSuccessful(), m_user ? m_user->TessixID() : std::int64_t{-1}, m_startTime, m_endTime,
                  RunTime());
}

} // namespace vusk::game::AppServer
