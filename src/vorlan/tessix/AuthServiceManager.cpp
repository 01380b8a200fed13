/*
 * Holds the provider handlers in one engine component and turns a provider's dropped token into a
 * log-out. The shared instance sits in an engine global, filled by whichever of OnCreate and
 * Instance runs first, and emptied when that same object is destroyed. OnStart hooks into the
 * handlers' events; from there a dropped token goes to the manager's own event and then, for the
 * primary binding alone, to the user service.
 */
#include "vorlan/tessix/AuthServiceManager.h"

#include "engine/Global.h"
#include "engine/content/Type.h"
#include "engine/scene/Scenes.h"
#include "vorlan/tessix/CoreObjectManager.h"
#include "vorlan/tessix/services/UserService.h"

namespace vusk::Vorlan::Tessix::AppIntegration {

namespace {
struct StoredInstance {
    engine::Ref<AuthServiceManager> manager;
};
} // namespace

void AuthServiceHandler::Describe(engine::Type<AuthServiceHandler>& type) {
    type.Base<engine::Component>();
}

void GUIDAuthHandler::Describe(engine::Type<GUIDAuthHandler>& type) {
    type.Base<AuthServiceHandler>();
}

void GUIDAuthHandler::AuthenticateUser(bool /*presentUi*/, Authenticated onAuth) {
    // Runs the callback before returning, so a caller must have its own state ready before it
    // asks.
    onAuth(true, "0");
}

void AuthServiceManager::Describe(engine::Type<AuthServiceManager>& type) {
    type.Base<engine::Component>().Field("authServiceHandlers", &AuthServiceManager::m_authServiceHandlers);
}

AuthServiceManager& AuthServiceManager::Instance() {
    engine::Ref<AuthServiceManager>& stored = engine::Global<StoredInstance>().manager;
    if (!stored) {
        // A manager already in the scene is adopted before a new one is made, so a call that comes
        // ahead of its OnCreate does not put a second one beside it.
        const std::vector<AuthServiceManager*> found = engine::Scenes::FindComponents<AuthServiceManager>();
        stored = found.empty() ? &engine::Node::Create(NODE_NAME).AddComponent<AuthServiceManager>() : found.front();
    }
    return *stored;
}

void AuthServiceManager::OnCreate() {
    engine::Ref<AuthServiceManager>& stored = engine::Global<StoredInstance>().manager;
    if (!stored) {
        stored = this;
    }
}

void AuthServiceManager::OnDestroy() {
    engine::Ref<AuthServiceManager>& stored = engine::Global<StoredInstance>().manager;
    // A surplus manager that goes away must not clear the entry of the one in use.
    if (stored == this) {
        stored = nullptr;
    }
}

AuthServiceHandler* AuthServiceManager::GetAuthService(const std::string& serviceName) const {
    for (const engine::Ref<AuthServiceHandler>& handler : m_authServiceHandlers) {
        if (handler && handler->AuthServiceName() == serviceName) {
            return handler.Get();
        }
    }
    return nullptr;
}

void AuthServiceManager::OnStart() {
    for (const engine::Ref<AuthServiceHandler>& handler : m_authServiceHandlers) {
        if (handler) {
            // The event carries only the token, so the provider's name is captured with the
            // callback, as it stands at this moment.
            handler->AuthTokenInvalidated.Add(this,
                                              [this, name = handler->AuthServiceName()](const std::string& token) {
                                                  OnAuthTokenInvalidated(name, token);
                                              });
        }
    }
}

void AuthServiceManager::OnAuthTokenInvalidated(const std::string& serviceName, const std::string& token) {
    // Raised for primary and secondary bindings alike, and ahead of the log-out. With "facebook"
    // as the primary binding, a dropped "google" token gets this far and no further.
    AuthTokenInvalidated.Raise(serviceName, token);
    IOnlineServiceManager* services = CoreObjectManager::ServiceManager();
    auto* users = services ? services->GetService<Services::UserService>() : nullptr;
    // A token dropped at a provider that is not the user's primary binding leaves the user logged in.
    if (users && users->CurrentUser() && users->CurrentUser()->PrimaryAuthService() &&
        users->CurrentUser()->PrimaryAuthService()->Type == serviceName) {
        users->Logout();
    }
}

} // namespace vusk::Vorlan::Tessix::AppIntegration
