#pragma once

#include "base/JsonValue.h"
#include "vorlan/tessix/RequestStatus.h"
#include "vorlan/tessix/services/User.h"

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>

namespace vusk::Vorlan::Tessix {

/// Seconds of real time since the program started, which the game's time scale does not touch.
double RealTimeSinceStart();

/// One call to the online platform: a path, named arguments, the user whose session it carries and, once it is done,
/// its status and reply. Services create one, set its arguments, send it through an IRequestManager and read the
/// outcome in the completion callback. It completes exactly once, and never throws to whoever sent it.
class Request {
public:
    using Callback = std::function<void(Request&)>;
    static constexpr double NEVER = std::numeric_limits<double>::lowest();

    explicit Request(std::string url, std::shared_ptr<User> user = nullptr, Callback onComplete = nullptr);
    Request(std::string url, Callback onComplete) : Request(std::move(url), nullptr, std::move(onComplete)) {}

    static std::shared_ptr<Request> Make(std::string url, std::shared_ptr<User> user = nullptr,
                                         Callback onComplete = nullptr) {
        return std::make_shared<Request>(std::move(url), std::move(user), std::move(onComplete));
    }

    /// Whether the envelope carries a signature. True unless turned off.
    bool VerifyMessage = true;
    /// Whether the call needs a logged-in user. Only logged: a request without one is sent all the same.
    bool RequiresSession = true;

    const std::string& URL() const { return m_url; }
    const std::shared_ptr<User>& GetUser() const { return m_user; }
    const std::optional<RequestStatus>& Status() const { return m_status; }
    bool IsComplete() const { return m_isComplete; }
    double StartTime() const { return m_startTime; }
    double EndTime() const { return m_endTime; }

    void SetCompleteCallback(Callback callback) { m_onCompleteCallback = std::move(callback); }

    /// Setting a key again replaces its value where it stands.
    void SetArgument(std::string_view key, JsonValue value);
    const JsonObject& RequestData() const { return m_requestData; }
    /// The reply's object. None until complete, and none after a transport failure or a time-out.
    const JsonObject* ResponseData() const { return m_responseData ? &*m_responseData : nullptr; }

    /// Called by the transport as it posts the request.
    void Begin();
    /// Stores the outcome and runs the callback, once; later calls change nothing. A missing status counts as success.
    void Complete(std::optional<RequestStatus> status, std::optional<JsonObject> reply, bool logStatus);

    /// Complete, and the status is missing or says None.
    bool IsSuccessful() const;
    /// Seconds on the wire: so far while it runs, in all once complete, 0 before it is sent.
    double RunTime() const;

    std::string ToString() const;

private:
    std::string m_url;
    std::shared_ptr<User> m_user;
    Callback m_onCompleteCallback;
    JsonObject m_requestData;
    std::optional<JsonObject> m_responseData;
    std::optional<RequestStatus> m_status;
    bool m_isComplete = false;
    double m_startTime = NEVER;
    double m_endTime = NEVER;
};

} // namespace vusk::Vorlan::Tessix
