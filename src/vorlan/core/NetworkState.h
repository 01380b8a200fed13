#pragma once

#include "base/Enum.h"
#include "base/Event.h"

namespace vusk::Vorlan {

/// Whether the device has a network. It follows the engine's INetworkConnectivity, and is offline without one.
class NetworkState : public Tracked {
public:
    VUSK_NESTED_ENUM(Status, Offline, Online);

    static NetworkState& Instance();

    /// For engine::Global only.
    NetworkState();

    static Status CurrentState() { return Instance().m_currentState; }
    static Event<Status>& NetworkStateChanged() { return Instance().m_networkStateChanged; }

    /// Asks the device now. A change is announced before this returns.
    void ForceRefreshNetworkState();

    /// Holds until the device next speaks or is asked.
    void SetNetworkState(Status state);

private:
    void OnNetworkConnectivityChanged(bool isConnected);

    Status m_currentState = Status::Offline;
    Event<Status> m_networkStateChanged;
};

} // namespace vusk::Vorlan
