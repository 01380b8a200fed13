#include "game/gameserver/AsyncOperation.h"

#include "engine/Global.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/gameserver/RequestFailedPopup.h"
#include "game/gameserver/RequestManager.h"
#include "game/ui/loading/FullScreenDarkenator.h"
#include "vorlan/core/ZVKLog.h"

namespace vusk::game::AppServer {

namespace {

struct SharedReconnection {
    BasicAsyncOperation::Reconnection reconnection;
};

BasicAsyncOperation::Reconnection& CurrentReconnection() {
    return engine::Global<SharedReconnection>().reconnection;
}

void Darken(bool darken) {
    const auto darkenator = ManagerCollection::Get<FullScreenDarkenator>();
    if (!darkenator) {
        return;
    }
    if (darken) {
        darkenator->ShowDarkenator(DarkenatorFlag::GenericServerRequest);
        darkenator->ShowSpinner(DarkenatorFlag::GenericServerRequest);
    } else {
        darkenator->HideSpinner(DarkenatorFlag::GenericServerRequest);
        darkenator->HideDarkenator(DarkenatorFlag::GenericServerRequest);
    }
}

} // namespace

void WarnEmptyResponseImpl() {
    Vorlan::ZVKLog::Warning("[AsyncOperation] Received empty response: skipping parsing.");
}

void BasicAsyncOperation::SetReconnection(Reconnection reconnection) {
    CurrentReconnection() = std::move(reconnection);
}

BasicAsyncOperation::BasicAsyncOperation(RequestManager* requestManager, std::shared_ptr<Request> request)
    : m_request(std::move(request)), m_requestManager(requestManager) {}

bool BasicAsyncOperation::IsSuccessful() const {
    if (m_request && !m_request->IsSuccessful()) {
        return false;
    }
    return m_isComplete;
}

void BasicAsyncOperation::OnRequestCompleted(Request& /*request*/) {
    Complete();
}

void BasicAsyncOperation::Resend(bool asCurrentUser) {
    if (asCurrentUser && CurrentReconnection().currentUser) {
        // The old session is over: the header and the signature are made again from the user of now.
        m_request->SetUser(CurrentReconnection().currentUser());
    }
    m_requestManager->SendRequest(m_request);
    ++m_attemptCount;
}

engine::Routine BasicAsyncOperation::Wait(std::shared_ptr<BasicAsyncOperation> operation) {
    // Looked at every frame and, between frames, as soon as a reply has been read.
    co_await engine::Until([operation] { return operation->IsComplete(); });
}

engine::Routine BasicAsyncOperation::RetryableWait(std::shared_ptr<BasicAsyncOperation> operation, bool useDarkenator) {
    // Whatever ends the routine, even a stop at a wait, leaves neither the darkening nor the popup behind.
    struct Finish {
        bool useDarkenator;
        ~Finish() {
            if (useDarkenator) {
                Darken(false);
            }
            if (auto* popup = RequestFailedPopup::Instance()) {
                popup->Hide(true);
            }
        }
    } finish{useDarkenator};

    bool retry = true;
    while (retry) {
        RequestFailedPopup* popup = RequestFailedPopup::Instance();
        if (!popup || !popup->IsVisible()) {
            while (!operation->IsComplete()) {
                if (useDarkenator) {
                    Darken(true);
                }
                co_await engine::NextFrame();
            }
        } else {
            // An earlier failure, of this call or another, has the popup up.
            while (RequestFailedPopup::Instance() && RequestFailedPopup::Instance()->IsVisible() &&
                   !operation->IsComplete()) {
                co_await engine::NextFrame();
            }
            popup = RequestFailedPopup::Instance();
            if ((!popup || !popup->IsVisible()) && !(popup && popup->RetryConfirmed)) {
                co_return;
            }
            while (!operation->IsComplete()) {
                co_await engine::NextFrame();
            }
        }

        retry = false;
        if (operation->IsSuccessful()) {
            co_return;
        }
        const Error failure =
            operation->m_request->Status() ? operation->m_request->Status()->Error : Error::UnknownError;
        if (failure == Error::ExpiredSession && !operation->m_reconnectedSilently && operation->m_requestManager &&
            CurrentReconnection().reconnect) {
            // A session that ran out is the player's to have back without a question: log in again and send the
            // call once more as the user of then. Only a second refusal asks the player.
            operation->m_reconnectedSilently = true;
            retry = true;
            operation->m_isComplete = false;
            co_await CurrentReconnection().reconnect(failure);
            operation->Resend(true);
            continue;
        }
        if (useDarkenator) {
            Darken(false);
        }
        if (!operation->m_requestManager) {
            Vorlan::ZVKLog::Warning("Tried to run AsyncOperation as retryable without a request manager");
            co_return;
        }
        popup = RequestFailedPopup::Instance();
        if (!popup) {
            // Nothing to ask the player with: the call stays failed.
            co_return;
        }
        popup->Show();
        if (operation->m_attemptCount >= MAX_ATTEMPTS) {
            co_await engine::RealSeconds(ATTEMPT_DELAY);
            if (auto* current = RequestFailedPopup::Instance()) {
                current->Init();
            }
        }
        while (RequestFailedPopup::Instance() && RequestFailedPopup::Instance()->IsVisible() &&
               !RequestFailedPopup::Instance()->RetryConfirmed) {
            co_await engine::NextFrame();
        }
        popup = RequestFailedPopup::Instance();
        if (!popup || !popup->RetryConfirmed) {
            co_return;
        }

        retry = true;
        co_await SendAgain(operation);
    }
}

engine::Routine BasicAsyncOperation::SendAgain(std::shared_ptr<BasicAsyncOperation> operation) {
    if (!operation->m_request || !operation->m_requestManager) {
        co_return;
    }
    operation->m_isComplete = false;
    const Error error = operation->m_request->Status() ? operation->m_request->Status()->Error : Error::UnknownError;
    if (UserMayBeLoggedOut(error) && CurrentReconnection().reconnect) {
        co_await CurrentReconnection().reconnect(error);
    }
    operation->Resend(error == Error::ExpiredSession);
}

} // namespace vusk::game::AppServer
