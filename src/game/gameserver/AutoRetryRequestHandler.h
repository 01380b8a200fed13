#pragma once

#include "base/Tracked.h"
#include "engine/routine/Routine.h"
#include "game/gameserver/AsyncOperation.h"

#include <memory>

namespace vusk::game {

namespace AppServer {
class ErrorContext;
}
class UiServerRequestDarkenator;

/// Sees one game-server call through without asking the player: after a time-out it sends the call again following
/// a growing random pause, while the device is offline it waits for the network, and after any other failure it
/// holds until its owner says to go on (NoInternetRetryRequest) or to stop (CancelRequestRun). A run waits on the
/// call at most three times within ten seconds of real time; a handler configured to show a popup keeps holding
/// after that until its owner decides.
///
/// Each pass after the first sends the call again, logging in anew first when the server refused the session, so
/// that a pass can do more than look at the same failure once more.
///
/// The handler must outlive the routine of its Run, which its owner starts and may stop.
class AutoRetryRequestHandler final : public Tracked {
public:
    static constexpr double c_retryDelayBase = 2.5;
    static constexpr double c_retryDelayMax = 30.0;
    static constexpr double c_maxRetryDuration = 10.0;
    static constexpr int c_maxRetryCount = 3;

    explicit AutoRetryRequestHandler(std::shared_ptr<AppServer::BasicAsyncOperation> request)
        : m_request(std::move(request)) {}

    /// Only `showPopup` has an effect: what the player sees during a hold is the owner's to show.
    void Configure(bool showSpinner, bool blockInput, bool darkenate, bool showPopup,
                   const AppServer::ErrorContext* errorContext);

    const std::shared_ptr<AppServer::BasicAsyncOperation>& Request() const { return m_request; }
    bool IsSuccessful() const { return m_request && m_request->IsSuccessful(); }
    /// Whether a run holds for its owner's decision, or for the network.
    bool IsHolding() const { return m_retryingConnection; }
    /// The waits on the call that this run has left.
    int RetryCount() const { return m_retryCount; }

    /// One run; it resets the counts, so a handler can be run again.
    engine::Routine Run();
    /// Ends the current hold; the run goes on while it has waits left.
    void NoInternetRetryRequest();
    /// Ends the current hold and the run.
    void CancelRequestRun();
    /// Holds until the owner decides. The darkening is not touched.
    engine::Routine HandleRetryErrorDialogAndDarkenator(UiServerRequestDarkenator* darkenator);

private:
    bool MayGoOn(double giveUpTime) const;
    /// Whether the run goes on after a failure: while waits and time are left, or for good with a popup.
    void Decide(double giveUpTime);
    /// Waits for the network to come back, or for the owner's word.
    engine::Routine WaitForTheNetwork();

    bool m_showPopup = false;
    bool m_retryingConnection = false;
    bool m_retryingRequest = false;
    int m_retryCount = 0;
    std::shared_ptr<AppServer::BasicAsyncOperation> m_request;
};

} // namespace vusk::game
