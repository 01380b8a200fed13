/*
 * Drives one server call through repeated passes of send, wait and judge until it succeeds or the
 * run is given up. Run picks a pause, a network wait or an owner's hold from the kind of failure.
 * Two flags steer it: m_retryingConnection keeps a hold going and is polled each frame, while
 * m_retryingRequest keeps the pass loop going. The owner's calls only clear these flags, and the
 * routine notices at its next check.
 */
#include "game/gameserver/AutoRetryRequestHandler.h"

#include "base/Random.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "vorlan/core/NetworkState.h"

#include <algorithm>

namespace vusk::game {

using Vorlan::NetworkState;

void AutoRetryRequestHandler::Configure(bool /*showSpinner*/, bool /*blockInput*/, bool /*darkenate*/, bool showPopup,
                                        const AppServer::ErrorContext* /*errorContext*/) {
    m_showPopup = showPopup;
}

void AutoRetryRequestHandler::NoInternetRetryRequest() {
    m_retryingConnection = false;
}

void AutoRetryRequestHandler::CancelRequestRun() {
    m_retryingConnection = false;
    // Without this the end of the hold would lead into another pass.
    m_retryingRequest = false;
}

engine::Routine
AutoRetryRequestHandler::HandleRetryErrorDialogAndDarkenator(UiServerRequestDarkenator* /*darkenator*/) {
    m_retryingConnection = true;
    while (m_retryingConnection) {
        co_await engine::NextFrame();
    }
}

bool AutoRetryRequestHandler::MayGoOn(double giveUpTime) const {
    return m_retryCount >= 1 && engine::Time::UnscaledNow() < giveUpTime;
}

void AutoRetryRequestHandler::Decide(double giveUpTime) {
    // The leading term keeps a cancel in force: once the flag is false, neither waits left nor a
    // popup can set it again.
    m_retryingRequest = m_retryingRequest && (MayGoOn(giveUpTime) || m_showPopup);
}

engine::Routine AutoRetryRequestHandler::WaitForTheNetwork() {
    m_retryingConnection = true;
    NetworkState::NetworkStateChanged().Add(this, [this](NetworkState::Status status) {
        if (status == NetworkState::Status::Online) {
            NoInternetRetryRequest();
        }
    });
    // Whatever ends the wait, the handler stops listening.
    struct Unlisten {
        AutoRetryRequestHandler* handler;
        ~Unlisten() { NetworkState::NetworkStateChanged().RemoveAll(handler); }
    } unlisten{this};
    while (m_retryingConnection) {
        co_await engine::NextFrame();
    }
}

engine::Routine AutoRetryRequestHandler::Run() {
    double previousDelay = 0;
    m_retryCount = c_maxRetryCount;
    // Fixed once per run, so pauses and holds use up the same ten seconds as the waits.
    const double giveUpTime = engine::Time::UnscaledNow() + c_maxRetryDuration;
    m_retryingConnection = false;
    m_retryingRequest = true;
    bool firstPass = true;
    while (m_retryingRequest) {
        // Counted before the wait: the three passes leave 2, 1 and 0, so a time-out in the third
        // no longer earns a pause. With a popup the count can go below zero.
        --m_retryCount;
        if (!firstPass && m_request) {
            co_await AppServer::BasicAsyncOperation::SendAgain(m_request);
        }
        firstPass = false;
        if (m_request) {
            co_await AppServer::BasicAsyncOperation::Wait(m_request);
        }
        if (!m_request || !m_request->GetRequest() || m_request->IsSuccessful()) {
            co_return;
        }
        const auto& status = m_request->GetRequest()->Status();
        const AppServer::Error error = status ? status->Error : AppServer::Error::UnknownError;
        if (error == AppServer::Error::TimeOut) {
            if (MayGoOn(giveUpTime)) {
                // Between 2.5 seconds and three times the last pause (up to 2.5 the first time), at most 30.
                const double delay = std::min(
                    c_retryDelayMax, static_cast<double>(engine::GameRandom().Range(
                                         static_cast<float>(c_retryDelayBase), static_cast<float>(previousDelay * 3))));
                previousDelay = delay;
                co_await engine::Seconds(delay);
            } else if (m_showPopup) {
                co_await HandleRetryErrorDialogAndDarkenator(nullptr);
            }
            // The deadline is tested again here because the pause itself may have run past it.
            Decide(giveUpTime);
        } else if (NetworkState::CurrentState() != NetworkState::Status::Online) {
            co_await WaitForTheNetwork();
            // Time spent offline does not end the run: only the count matters here, not the
            // deadline or the popup setting.
            m_retryingRequest = m_retryingRequest && m_retryCount > 0;
        } else {
            // This hold happens even without a popup; the deadline keeps running during it, so a
            // late go-ahead then ends the run.
            co_await HandleRetryErrorDialogAndDarkenator(nullptr);
            Decide(giveUpTime);
        }
    }
}

} // namespace vusk::game
