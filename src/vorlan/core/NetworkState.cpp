/*
 * Turns connectivity reports into a two-valued state and raises an event when that state changes.
 * The constructor's first query, a forced refresh and the connectivity's own event all pass
 * through OnNetworkConnectivityChanged to SetNetworkState.
 */
#include "vorlan/core/NetworkState.h"

#include "engine/Engine.h"
#include "engine/Global.h"
#include "platform/INetworkConnectivity.h"
#include "vorlan/core/ZVKLog.h"

namespace vusk::Vorlan {

NetworkState& NetworkState::Instance() {
    return engine::Global<NetworkState>();
}

NetworkState::NetworkState() {
    ForceRefreshNetworkState();
    if (auto* connectivity = engine::FindService<platform::INetworkConnectivity>()) {
        connectivity->OnConnectivityChanged.Add(this, &NetworkState::OnNetworkConnectivityChanged);
    }
}

void NetworkState::ForceRefreshNetworkState() {
    auto* connectivity = engine::FindService<platform::INetworkConnectivity>();
    OnNetworkConnectivityChanged(connectivity && connectivity->IsConnected());
}

void NetworkState::OnNetworkConnectivityChanged(bool isConnected) {
    SetNetworkState(isConnected ? Status::Online : Status::Offline);
}

void NetworkState::SetNetworkState(Status state) {
    // The state is stored before the event is raised, so a listener that asks for CurrentState
    // gets the new one. Setting Online twice raises once.
    if (std::exchange(m_currentState, state) != state) {
        ZVKLog::Info("Core: Network State Changed - {0}", state);
        m_networkStateChanged.Raise(state);
    }
}

} // namespace vusk::Vorlan
