#pragma once

#include "base/Enum.h"
#include "base/JsonValue.h"
#include "vorlan/tessix/services/User.h"

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>

namespace vusk::game::AppServer {

/// The game server's error codes, as its replies carry them in "error": {"code", "message"}, and the client's own.
VUSK_ENUM(Error, None = 0, UnknownError = 1000, InternalError = 1001, BadRequest = 1003, ExpiredSession = 1004,
          HTTPUnhandled = 1000001, TimeOut = 1000002);

/// How a game-server call ended: the HTTP status (0 unless a status line was read), the server's or the client's
/// error code, and a description.
class RequestStatus {
public:
    static constexpr char SEPARATOR = ' ';

    RequestStatus(Error error, std::string description) : Error(error), Description(std::move(description)) {}
    /// A failure without a known code.
    explicit RequestStatus(std::string description) : RequestStatus(Error::UnknownError, std::move(description)) {}
    /// From the reply's "error" member. A code that is missing, not a number, not one of ours, or 0 reads as
    /// UnknownError: a reply that says it failed never counts as a success.
    static RequestStatus FromError(const JsonValue& errorObject);

    /// Takes the HTTP status from a line such as "HTTP/1.1 500 Internal Server Error". A status of 400 or more turns
    /// a success into UnknownError.
    void SetStatusFromHeader(std::string_view line);

    std::string ToString() const;

    int HttpStatusCode = 0;
    AppServer::Error Error = Error::None;
    std::string Description;
};

/// One call to the game server: a path, named arguments in the order they were set, the platform user whose session
/// it carries and, once it is done, its status and reply. It may be sent again after it completed; each completion
/// stores the new outcome and calls the callback again.
class Request {
public:
    VUSK_NESTED_ENUM(Type, GET = 0, POST = 1);
    using Callback = std::function<void(Request&)>;
    static constexpr double NEVER = std::numeric_limits<float>::lowest();

    explicit Request(std::string url, std::shared_ptr<Vorlan::Tessix::User> user = nullptr, Type type = Type::POST);
    static std::shared_ptr<Request> Make(std::string url, std::shared_ptr<Vorlan::Tessix::User> user = nullptr,
                                         Type type = Type::POST) {
        return std::make_shared<Request>(std::move(url), std::move(user), type);
    }

    bool VerifyMessage() const { return m_verifyMessage; }
    bool RequiresSession() const { return m_requiresSession; }
    bool IsComplete() const { return m_isCompleted; }
    bool HasCompleteCallback() const { return static_cast<bool>(m_onCompleteCallback); }
    const std::shared_ptr<Vorlan::Tessix::User>& User() const { return m_user; }
    /// A call that is sent again after its session ran out carries the user that is logged in now.
    void SetUser(std::shared_ptr<Vorlan::Tessix::User> user) { m_user = std::move(user); }
    Type RequestType() const { return m_requestType; }
    const std::optional<RequestStatus>& Status() const { return m_status; }
    double StartTime() const { return m_startTime; }
    double EndTime() const { return m_endTime; }
    const std::string& URL() const { return m_url; }
    /// None until complete, and none when the reply held no object.
    const JsonObject* ResponseData() const { return m_responseData ? &*m_responseData : nullptr; }
    const JsonObject& RequestData() const { return m_requestData; }

    /// Setting a key again keeps its place and takes the new value.
    void SetArgument(std::string_view key, JsonValue value);
    void SetCompleteCallback(Callback callback) { m_onCompleteCallback = std::move(callback); }

    /// As it is put on the wire: not complete, and timed from now.
    void Begin();
    /// Once per sending; a second call before the next Begin changes nothing.
    void Complete(std::optional<RequestStatus> status, std::optional<JsonObject> response);

    /// Complete, with no status or one that says None.
    bool IsSuccessful() const;
    /// Seconds on the wire: in all once complete, so far while it runs, 0 before it is sent.
    double RunTime() const;

    std::string ToString() const;

private:
    bool m_isCompleted = false;
    bool m_verifyMessage = true;
    bool m_requiresSession = true;
    std::shared_ptr<Vorlan::Tessix::User> m_user;
    Type m_requestType = Type::POST;
    std::optional<RequestStatus> m_status;
    double m_startTime = NEVER;
    double m_endTime = NEVER;
    std::string m_url;
    Callback m_onCompleteCallback;
    JsonObject m_requestData;
    std::optional<JsonObject> m_responseData;
};

} // namespace vusk::game::AppServer
