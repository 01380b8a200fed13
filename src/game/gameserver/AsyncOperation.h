#pragma once

#include "engine/routine/Routine.h"
#include "game/gameserver/Request.h"

#include <functional>
#include <memory>

namespace vusk::game::AppServer {

class RequestManager;

/// What a game-server call hands its caller: the request on the wire, which a routine waits on with Wait (no retry)
/// or RetryableWait (the request-failed popup, and the call sent again when the player asks). Made with Make, which
/// ties the request's completion to the operation without keeping the operation alive.
class BasicAsyncOperation : public std::enable_shared_from_this<BasicAsyncOperation> {
public:
    /// From this many re-sends on, Retry is held back for ATTEMPT_DELAY seconds of real time.
    static constexpr int MAX_ATTEMPTS = 2;
    static constexpr double ATTEMPT_DELAY = 10.0;

    /// How a call that the server refused is brought back: a routine, given the error, that ends once the player's
    /// connections are settled (logging in again after a refused session), and the platform user that is logged in
    /// afterwards. The online hub sets both; without them the call is sent again as it was.
    struct Reconnection {
        std::function<engine::Routine(Error)> reconnect;
        std::function<std::shared_ptr<Vorlan::Tessix::User>()> currentUser;
    };
    static void SetReconnection(Reconnection reconnection);

    BasicAsyncOperation(RequestManager* requestManager, std::shared_ptr<Request> request);
    virtual ~BasicAsyncOperation() = default;

    static std::shared_ptr<BasicAsyncOperation> Make(RequestManager* requestManager, std::shared_ptr<Request> request) {
        return Attach(std::make_shared<BasicAsyncOperation>(requestManager, std::move(request)));
    }

    bool IsComplete() const { return m_isComplete; }
    /// For routines: `co_await operation` waits without a retry.
    bool IsDone() const { return m_isComplete; }
    const std::shared_ptr<Request>& GetRequest() const { return m_request; }
    const std::optional<RequestStatus>* Status() const { return m_request ? &m_request->Status() : nullptr; }
    /// Complete, and the request (when there is one) completed with no status or with None.
    bool IsSuccessful() const;
    int AttemptCount() const { return m_attemptCount; }

    virtual void OnRequestCompleted(Request& request);
    void Complete() { m_isComplete = true; }

    /// Until complete: looked at every frame, and between frames as soon as a reply is in.
    static engine::Routine Wait(std::shared_ptr<BasicAsyncOperation> operation);
    /// Until the call succeeds or the player gives up on it with Back; see the popup for what the player sees.
    static engine::Routine RetryableWait(std::shared_ptr<BasicAsyncOperation> operation, bool useDarkenator);

    /// Sends the call once more, as RetryableWait does after the player's press: after a refused session the player
    /// logs in again first and the call goes as the user of then; after a refused request it waits for the
    /// connections to settle.
    static engine::Routine SendAgain(std::shared_ptr<BasicAsyncOperation> operation);

    /// The errors after which the player's session may have to be made again.
    static bool UserMayBeLoggedOut(Error error) { return error == Error::BadRequest || error == Error::ExpiredSession; }

protected:
    template <class Operation>
    static std::shared_ptr<Operation> Attach(std::shared_ptr<Operation> operation) {
        if (operation->m_request) {
            std::weak_ptr<BasicAsyncOperation> weak = operation;
            operation->m_request->SetCompleteCallback([weak](Request& request) {
                if (const auto alive = weak.lock()) {
                    alive->OnRequestCompleted(request);
                }
            });
        }
        return operation;
    }

    /// Sends the request again: as the user that is logged in now when its session may have ended.
    void Resend(bool asCurrentUser);

private:
    std::shared_ptr<Request> m_request;
    RequestManager* m_requestManager;
    int m_attemptCount = 0;
    bool m_isComplete = false;
    /// An expired session has been made again once without asking the player.
    bool m_reconnectedSilently = false;
};

/// An operation with the call's typed result, read from the reply each time the request completes.
template <class T>
class AsyncOperation final : public BasicAsyncOperation {
public:
    using Parse = std::function<T(const Request&)>;

    AsyncOperation(RequestManager* requestManager, std::shared_ptr<Request> request, Parse parse)
        : BasicAsyncOperation(requestManager, std::move(request)), m_parseResult(std::move(parse)) {}

    static std::shared_ptr<AsyncOperation> Make(RequestManager* requestManager, std::shared_ptr<Request> request,
                                                Parse parse) {
        return Attach(std::make_shared<AsyncOperation>(requestManager, std::move(request), std::move(parse)));
    }

    void OnRequestCompleted(Request& request) override {
        if (!m_parseResult) {
            BasicAsyncOperation::Complete();
        } else if (request.ResponseData()) {
            Complete(m_parseResult(request));
        } else {
            WarnEmptyResponse();
            Complete(T{});
        }
    }

    void Complete(T data) {
        m_data = std::move(data);
        BasicAsyncOperation::Complete();
    }

    const T& Data() const { return m_data; }
    /// The result moved out, for a caller that is the last to read it.
    T TakeData() { return std::move(m_data); }

private:
    static void WarnEmptyResponse();

    T m_data{};
    Parse m_parseResult;
};

void WarnEmptyResponseImpl();

template <class T>
void AsyncOperation<T>::WarnEmptyResponse() {
    WarnEmptyResponseImpl();
}

} // namespace vusk::game::AppServer
