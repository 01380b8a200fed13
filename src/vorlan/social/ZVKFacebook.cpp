/*
 * Starts the social network's kit, reports launches and returns from the background to it, and
 * signs players in through FacebookManager. The network service is looked up anew at each use, and
 * a missing one is an ordinary case.
 */
#include "vorlan/social/ZVKFacebook.h"

#include "engine/Engine.h"
#include "engine/content/Type.h"
#include "platform/ISocialNetwork.h"
#include "vorlan/social/FacebookManager.h"

namespace vusk::Vorlan {
namespace {

platform::ISocialNetwork* Network() {
    return engine::FindService<platform::ISocialNetwork>();
}

} // namespace

void ZVKFacebook::Describe(engine::Type<ZVKFacebook>& type) {
    type.Base<engine::Component>();
}

void ZVKFacebook::OnCreate() {
    engine::Scenes::KeepAcrossLoads(GetNode());
    StartKit();
}

void ZVKFacebook::StartKit() {
    if (auto* network = Network()) {
        // Completion may come after this component is gone, so the callback holds a life token
        // instead of relying on the object, and reports the launch only if the kit did initialise.
        network->Init([alive = Token()] {
            if (auto* kit = Network(); alive.IsAlive() && kit && kit->IsInitialized()) {
                kit->ActivateApp();
            }
        });
    }
}

void ZVKFacebook::OnApplicationPause(bool isPaused) {
    if (isPaused) {
        m_activelyPaused = true;
        return;
    }
    // A resume with no pause before it is ignored; OnCreate has already seen to the launch.
    if (!m_activelyPaused) {
        return;
    }
    if (auto* network = Network(); network && network->IsInitialized()) {
        network->ActivateApp();
    } else {
        // The launch is reported from StartKit's callback here, once the kit is up.
        StartKit();
    }
    m_activelyPaused = false;
}

void FacebookAuthHandler::Describe(engine::Type<FacebookAuthHandler>& type) {
    type.Base<AuthServiceHandler>();
}

void FacebookAuthHandler::OnStart() {
    FacebookManager::Instance().LoginInvalidated.Add(this, &FacebookAuthHandler::InvokeAuthInvalidated);
}

void FacebookAuthHandler::AuthenticateUser(bool /*presentUi*/, Authenticated onAuth) {
    FacebookManager::Instance().Login([onAuth = std::move(onAuth)](FacebookRequest* /*request*/) {
        // The outcome is read from the network's state at completion, not from the request.
        // Without a network the caller hears false and an empty token.
        auto* network = Network();
        if (onAuth) {
            onAuth(network && network->IsLoggedIn(), network ? network->CurrentAccessToken().value_or("") : "");
        }
    });
}

} // namespace vusk::Vorlan
