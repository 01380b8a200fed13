#pragma once

#include "engine/scene/Component.h"
#include "game/gameserver/OnlineService.h"
#include "game/gameserver/RequestManager.h"

#include <memory>
#include <vector>

namespace vusk::Vorlan::Tessix {
class TessixManager;
}

namespace vusk::game {

class OnlineServiceManager;

namespace AppServer {

class BaseRequestErrorHandler;
class UserService;

/// Owns the game server's client: forms the two signing keys from the settings, makes the request manager and the
/// services, and moves the requests on once a frame. Where the server is, and the secrets, come from the device's
/// IOnlineServer; the address is asked again each time the platform client becomes ready, since the server the
/// device found may have moved.
class BaseAppServerManager : public engine::Component {
public:
    /// Once; a second call changes nothing.
    void Initialise(OnlineServiceManager* hub);
    void InitialiseErrorHandler(Vorlan::Tessix::TessixManager* tessix);

    Vorlan::Tessix::NetworkLogLevel LogLevel() const { return m_logLevel; }
    bool SuppressErrors() const { return m_suppressErrors; }
    double RequestTimeout() const { return m_requestTimeout; }
    RequestManager* GetRequestManager() const { return m_requestManager.get(); }
    BaseRequestErrorHandler* ErrorHandler() const { return m_errorHandler.Get(); }

    template <class T>
    T* GetService() const {
        for (const auto& service : m_services) {
            if (auto* found = dynamic_cast<T*>(service.get())) {
                return found;
            }
        }
        return nullptr;
    }

    /// Asks the device where its server is now.
    void RefreshServerAddress();

    void OnUpdate() override;

protected:
    virtual void InitialiseServices(OnlineServiceManager* hub) = 0;
    void CreateRequestManager();

    std::vector<std::unique_ptr<OnlineService>> m_services;

    // Settings, set on the component.
    Vorlan::Tessix::NetworkLogLevel m_logLevel = Vorlan::Tessix::NetworkLogLevel::Off;
    bool m_suppressErrors = false;
    double m_requestTimeout = 15;
    std::string m_languageAcceptHeader;
    engine::Ref<BaseRequestErrorHandler> m_errorHandler;

private:
    std::unique_ptr<RequestManager> m_requestManager;
    bool m_isInitialised = false;
};

} // namespace AppServer

/// The game's server manager, with the game's two services.
class ServerManager final : public AppServer::BaseAppServerManager {
public:
    static void Describe(engine::Type<ServerManager>& type);

    AppServer::UserService* UserService() const;

protected:
    void InitialiseServices(OnlineServiceManager* hub) override;
};

} // namespace vusk::game
