/*
 * Builds the client of the game server and keeps its requests moving. Initialise settles the error
 * handler and then lets the derived class start its services, which calls CreateRequestManager
 * first, because both the handler and the services are tied to the one request manager made there.
 * From then on UpdateRequests is driven from two places, OnUpdate and the engine's signal that
 * replies have arrived.
 */
#include "game/gameserver/ServerManager.h"

#include "base/Signing.h"
#include "engine/Engine.h"
#include "engine/content/Type.h"
#include "game/gameserver/EventService.h"
#include "game/gameserver/RequestErrorHandler.h"
#include "game/gameserver/UserService.h"
#include "platform/IOnlineServer.h"

namespace vusk::game {

namespace AppServer {

void BaseAppServerManager::Initialise(OnlineServiceManager* hub) {
    if (m_isInitialised) {
        return;
    }
    // Set before the services start, so a call that comes back here during their start returns at
    // once.
    m_isInitialised = true;
    // A handler that is already set is kept. This must come before InitialiseServices, since
    // CreateRequestManager hands the request manager a plain pointer to it.
    if (!m_errorHandler) {
        m_errorHandler = GetComponent<BaseRequestErrorHandler>();
    }
    InitialiseServices(hub);
}

void BaseAppServerManager::InitialiseErrorHandler(Vorlan::Tessix::TessixManager* tessix) {
    if (auto* handler = m_errorHandler.Get()) {
        handler->Initialise(tessix, this);
    }
}

void BaseAppServerManager::CreateRequestManager() {
    // The keys are formed here, from the settings' secrets and control bytes, and are never stored.
    ConnectionConfig config;
    Bytes postControl;
    Bytes getControl;
    if (auto* server = engine::FindService<platform::IOnlineServer>()) {
        const OnlineSecrets& secrets = server->Secrets();
        config.PSecretBytes = secrets.gamePostSecret;
        config.GSecretBytes = secrets.gameGetSecret;
        postControl = secrets.gamePostControl;
        getControl = secrets.gameGetControl;
        config.ServerURL = server->Address();
    }
    // Both keys are formed before config is moved into the request manager below, as its secrets
    // would be gone afterwards.
    auto postHasher = std::make_shared<HmacSha1>(AsBytes(SigningKeyText(config.PSecretBytes, postControl)));
    auto getHasher = std::make_shared<HmacSha1>(AsBytes(SigningKeyText(config.GSecretBytes, getControl)));
    m_requestManager = std::make_unique<RequestManager>(std::move(config), std::move(postHasher), std::move(getHasher),
                                                        m_errorHandler.Get(), m_logLevel, m_requestTimeout, nullptr);
    // Replies taken in between frames complete their requests at once, as the frame's own walk would.
    auto& replies = engine::Engine::Current().OnRepliesArrived;
    // Taking off this object's earlier callback first keeps a second call from leaving two, which
    // would update the requests twice per signal.
    replies.RemoveAll(this);
    replies.Add(this, [this] {
        if (m_requestManager && IsActiveAndEnabled()) {
            m_requestManager->UpdateRequests();
        }
    });
    if (!m_languageAcceptHeader.empty()) {
        m_requestManager->SetLanguageAcceptHeader(m_languageAcceptHeader);
    }
}

void BaseAppServerManager::RefreshServerAddress() {
    auto* server = engine::FindService<platform::IOnlineServer>();
    if (m_requestManager && server) {
        std::string address = server->Address();
        // An empty address means no server is known now, so the last one stays in use.
        if (!address.empty()) {
            m_requestManager->SetServerURL(std::move(address));
        }
    }
}

void BaseAppServerManager::OnUpdate() {
    if (m_requestManager) {
        m_requestManager->UpdateRequests();
    }
}

} // namespace AppServer

void ServerManager::Describe(engine::Type<ServerManager>& type) {
    type.Base<engine::Component>()
        .Field("logLevel", &ServerManager::m_logLevel)
        .Field("suppressErrors", &ServerManager::m_suppressErrors)
        .Field("requestTimeout", &ServerManager::m_requestTimeout)
        .Field("languageAcceptHeader", &ServerManager::m_languageAcceptHeader);
}

// Null until InitialiseServices has filled the list.
AppServer::UserService* ServerManager::UserService() const {
    return GetService<AppServer::UserService>();
}

void ServerManager::InitialiseServices(OnlineServiceManager* hub) {
    CreateRequestManager();
    // The namespace is spelled out because inside this class the bare name UserService means the
    // method above.
    m_services.push_back(std::make_unique<AppServer::UserService>());
    m_services.push_back(std::make_unique<EventService>());
    // Starting only after the whole list is filled lets GetService find either service from within
    // a Start.
    for (const auto& service : m_services) {
        service->Start(*GetRequestManager(), hub);
    }
}

} // namespace vusk::game
