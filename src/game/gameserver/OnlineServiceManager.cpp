#include "game/gameserver/OnlineServiceManager.h"

#include "game/gameserver/RemoteConfigManager.h"
#include "vorlan/core/ZVKLog.h"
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
    // TODO(gameserver): while online, run the log-in at once; until then it follows the next ready state.
    if (m_onlineState != OnlineState::Online) {
        ConnectToTessix();
    }
}

void OnlineServiceManager::TessixStateChanged(Vorlan::Tessix::TessixManager& tessix, bool isReady) {
    // The state follows the client's flag as it is now, which a listener before this one may have changed.
    m_onlineState = tessix.IsReady() ? OnlineState::Online : OnlineState::Offline;
    Vorlan::ZVKLog::Info("TessixStateChanged: {0}", isReady);
    // TODO(gameserver): log the platform user in, then the game server, and refresh.
    OnTessixNetworkStateChanged.Raise(isReady);
    // TODO(vorlan/tessix/services): synchronise the server time, once the time service synchronises.
}

void OnlineServiceManager::InternetStateChanged(NetworkState::Status status) {
    Vorlan::ZVKLog::Info("InternetStateChanged: {0}", status);
    OnInternetStateChanged.Raise(status == NetworkState::Status::Online);
}

} // namespace vusk::game
