#include "game/gameserver/OnlineServiceManager.h"

#include "game/gameserver/OnlineServiceRefresher.h"
#include "game/gameserver/RemoteConfigManager.h"
#include "game/gameserver/TessixLoginRequest.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/tessix/services/TimeService.h"
#include "vorlan/tessix/services/UserService.h"

namespace vusk::game {

using Vorlan::NetworkState;

bool OnlineServiceManager::IsInternetConnected(bool useCachedValue) const {
    if (!useCachedValue) {
        NetworkState::Instance().ForceRefreshNetworkState();
    }
    return NetworkState::CurrentState() == NetworkState::Status::Online;
}

void OnlineServiceManager::Initialise() {
    m_tessixServer = GetComponentInChildren<Vorlan::Tessix::TessixManager>(engine::Search::All);
    m_remoteConfigManager = GetComponent<RemoteConfigManager>();
    if (m_remoteConfigManager) {
        m_remoteConfigManager->Initialise(m_tessixServer.Get());
    }
    if (m_tessixServer) {
        m_tessixServer->ReadyStateChanged.Add(this, &OnlineServiceManager::TessixStateChanged);
    }
    NetworkState::NetworkStateChanged().Add(this, &OnlineServiceManager::InternetStateChanged);
    m_refresher = GetComponent<OnlineServiceRefresher>();
    if (m_refresher) {
        m_refresher->InitialiseServiceRefreshing(*this);
    }
}

OnlineServiceRefresher* OnlineServiceManager::Refresher() const {
    return m_refresher ? m_refresher.Get() : GetComponent<OnlineServiceRefresher>();
}

void OnlineServiceManager::ConsiderRefreshingServices() {
    if (m_refresher) {
        m_refresher->RefreshServices(true);
    }
}

void OnlineServiceManager::RefreshServicesImmediately() {
    if (m_refresher) {
        m_refresher->RefreshServices(false);
    }
}

void OnlineServiceManager::QueueSubmitDungeon() {
    if (m_refresher) {
        m_refresher->QueueSubmitDungeon();
    }
}

engine::Routine OnlineServiceManager::LogInToGameServer() {
    // TODO(gameserver): the game server's log-in, the attack chest's state that it brings and a refresh after it.
    co_return;
}

void OnlineServiceManager::Shutdown() {
    if (m_remoteConfigManager) {
        m_remoteConfigManager->Shutdown();
    }
    if (m_tessixServer) {
        m_tessixServer->ReadyStateChanged.RemoveAll(this);
    }
    NetworkState::NetworkStateChanged().RemoveAll(this);
}

const Vorlan::Tessix::User* OnlineServiceManager::CurrentTessixUser() const {
    const auto* users = GetTessixService<Vorlan::Tessix::Services::UserService>();
    return users ? users->CurrentUser().get() : nullptr;
}

void OnlineServiceManager::ConnectToTessix() {
    if (m_isConnecting) {
        return;
    }
    // A device that names no platform stays offline, and nothing waits on it.
    if (m_tessixServer && m_tessixServer->HasPlatform() && !m_tessixServer->IsReady()) {
        m_onlineState = OnlineState::GoingOnline;
        m_tessixServer->Connect();
    }
    // TODO(social): register the device for push notifications, once there is a push service.
    m_isConnecting = true;
}

void OnlineServiceManager::ForceNewLogin() {
    if (auto* users = GetTessixService<Vorlan::Tessix::Services::UserService>()) {
        users->Logout();
    }
    if (m_onlineState == OnlineState::Online) {
        StartRoutine(LogIn());
    } else {
        ConnectToTessix();
    }
}

void OnlineServiceManager::TessixStateChanged(Vorlan::Tessix::TessixManager& tessix, bool isReady) {
    // The state follows the client's flag as it is now, which a listener before this one may have changed.
    m_onlineState = tessix.IsReady() ? OnlineState::Online : OnlineState::Offline;
    Vorlan::ZVKLog::Info("TessixStateChanged: {0}", isReady);
    if (isReady) {
        StartRoutine(LogIn());
    }
    OnTessixNetworkStateChanged.Raise(isReady);
    if (auto* time = GetTessixService<Vorlan::Tessix::Services::TimeService>(); isReady && time) {
        time->Synchronise(false);
    }
}

engine::Routine OnlineServiceManager::LogIn() {
    TessixLoginRequest request;
    co_await request.Run(*m_tessixServer, LOGIN_TIMEOUT);
    m_banned = request.Error() == Vorlan::Tessix::Error::UserBanned;
    if (IsDedicatedServerConnected()) {
        co_return;
    }
    co_await LogInToGameServer();
}

void OnlineServiceManager::InternetStateChanged(NetworkState::Status status) {
    Vorlan::ZVKLog::Info("InternetStateChanged: {0}", status);
    OnInternetStateChanged.Raise(status == NetworkState::Status::Online);
}

} // namespace vusk::game
