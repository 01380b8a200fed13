#include "game/gameserver/OnlineServiceManager.h"

#include "game/gameserver/RemoteConfigManager.h"
#include "vorlan/core/ZVKLog.h"

namespace vusk::game {

using Vorlan::NetworkState;

bool OnlineServiceManager::IsInternetConnected(bool useCachedValue) const {
    if (!useCachedValue) {
        NetworkState::Instance().ForceRefreshNetworkState();
    }
    return NetworkState::CurrentState() == NetworkState::Status::Online;
}

void OnlineServiceManager::Initialise() {
    m_remoteConfigManager = GetComponent<RemoteConfigManager>();
    NetworkState::NetworkStateChanged().Add(this, &OnlineServiceManager::InternetStateChanged);
}

void OnlineServiceManager::Shutdown() {
    NetworkState::NetworkStateChanged().RemoveAll(this);
}

void OnlineServiceManager::InternetStateChanged(NetworkState::Status status) {
    Vorlan::ZVKLog::Info("InternetStateChanged: {0}", status);
    OnInternetStateChanged.Raise(status == NetworkState::Status::Online);
}

} // namespace vusk::game
