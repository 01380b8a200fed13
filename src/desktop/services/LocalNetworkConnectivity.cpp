/*
 * Combines three reasons to be offline into one answer, which is worked out anew at each call.
 */
#include "desktop/services/LocalNetworkConnectivity.h"

#include "engine/Engine.h"
#include "engine/device/IPreferences.h"

namespace vusk::desktop {

bool LocalNetworkConnectivity::IsConnected() {
    const auto* preferences = engine::FindService<engine::IPreferences>();
    return !m_forcedOffline && m_connected && !(preferences && preferences->GetInt(OFFLINE_PREFERENCE, 0) == 1);
}

// Listeners get the state at the time of the announcement: off and on again within one frame
// raises the event twice, both with the final state.
void LocalNetworkConnectivity::SetConnected(bool connected) {
    m_connected = connected;
    engine::Engine::Current().Post([this, alive = Token()] {
        if (alive.IsAlive()) {
            OnConnectivityChanged.Raise(IsConnected());
        }
    });
}

} // namespace vusk::desktop
