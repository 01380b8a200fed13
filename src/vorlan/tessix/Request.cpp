/*
 * Carries a platform call from its arguments to its outcome. Begin stamps the start; Complete
 * stamps the end, stores status and reply and only then runs the callback, which therefore sees a
 * finished request. RequestStatus brings the two signs of failure, the reply's error object and
 * the HTTP status line, together in one error code.
 */
#include "vorlan/tessix/Request.h"

#include "base/Format.h"

#include "engine/Time.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/tessix/Helpers.h"
#include <charconv>

namespace vusk::Vorlan::Tessix {

double RealTimeSinceStart() {
    return engine::Time::UnscaledNow();
}

Request::Request(std::string url, std::shared_ptr<User> user, Callback onComplete)
    : m_url(std::move(url)), m_user(std::move(user)), m_onCompleteCallback(std::move(onComplete)) {}

void Request::SetArgument(std::string_view key, JsonValue value) {
    m_requestData.insert_or_assign(std::string(key), std::move(value));
}

void Request::Begin() {
    m_startTime = RealTimeSinceStart();
}

void Request::Complete(std::optional<RequestStatus> status, std::optional<JsonObject> reply, bool logStatus) {
    // The first outcome wins. The flag is set before the callback runs, so a callback that calls
    // Complete again returns here too.
    if (m_isComplete) {
        return;
    }
    m_endTime = RealTimeSinceStart();
    m_status = std::move(status);
    m_isComplete = true;
    m_responseData = std::move(reply);
    if (logStatus) {
        ZVKLog::Info("Final request: {0}", ToString());
    }
    // The callback often holds the operation that holds this request: letting it go breaks the cycle.
    if (Callback callback = std::exchange(m_onCompleteCallback, nullptr)) {
        // The callback may drop the last owner of this request, as the handshake in TessixManager
        // can, so no member may be used after this call.
        callback(*this);
    }
}

bool Request::IsSuccessful() const {
    return m_isComplete && (!m_status || m_status->TessixError == Error::None);
}

double Request::RunTime() const {
    if (m_startTime < m_endTime) {
        return m_endTime - m_startTime;
    }
    // A running request comes here, since its end is still NEVER, the lowest double. Begun at 12.0
    // and asked at 12.5, it gives 0.5.
    if (m_startTime > 0) {
        return RealTimeSinceStart() - m_startTime;
    }
    return 0;
}

// Leaves out the arguments and the reply's data, and writes a missing user as -1.
std::string Request::ToString() const {
    return Format("[Request: VerifyMessage={0}, RequiresSession={1}, URL={2}, Status={3}, IsComplete={4}, "
                  "IsSuccessful={5}, User={6}, StartTime={7}, EndTime={8}, RunTime={9}]",
                  VerifyMessage, RequiresSession, m_url, m_status ? m_status->ToString() : std::string(), m_isComplete,
                  IsSuccessful(), m_user ? m_user->TessixID() : std::int64_t{-1}, m_startTime, m_endTime, RunTime());
}

RequestStatus RequestStatus::FromError(const JsonValue& errorObject) {
    // Starts as a failure and only gets more exact: code 0 with the message "busy" stays Unknown,
    // described as "busy".
    RequestStatus status(Error::Unknown, std::nullopt);
    const JsonObject* error = errorObject.AsObject();
    if (!error) {
        return status;
    }
    std::int32_t code = 0;
    // A failure that names no code, or the code of success, is still a failure.
    if (Helpers::TryGetTypedValue<std::int32_t>(*error, "code", 0, code) && code != 0 &&
        IsDefined(static_cast<Error>(code))) {
        status.TessixError = static_cast<Error>(code);
    }
    std::string message;
    if (Helpers::TryGetTypedValue<std::string>(*error, "message", message)) {
        status.Description = std::move(message);
    }
    return status;
}

void RequestStatus::SetStatusFromHeader(std::string_view header) {
    const std::size_t first = header.find(' ');
    if (first == std::string_view::npos) {
        return;
    }
    std::string_view second = header.substr(first + 1);
    // Without a second space find gives npos and substr keeps the rest, so "HTTP/1.1 404" reads as
    // 404 too.
    second = second.substr(0, second.find(' '));
    int code = 0;
    const auto [end, problem] = std::from_chars(second.data(), second.data() + second.size(), code);
    // The whole word must be a number: "40x" gives 0, which marks no error below.
    HttpStatusCode = (problem == std::errc() && end == second.data() + second.size()) ? code : 0;
    if (HttpStatusCode > 399 && TessixError == Error::None) {
        TessixError = Error::HTTPUnhandled;
    }
}

std::string RequestStatus::ToString() const {
    return Format("[RequestStatus: HttpStatusCode={0}, TessixError={1}, Description={2}]", HttpStatusCode, TessixError,
                  Description.value_or(""));
}

} // namespace vusk::Vorlan::Tessix
