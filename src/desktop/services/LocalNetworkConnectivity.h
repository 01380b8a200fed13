#pragma once

#include "platform/INetworkConnectivity.h"

namespace vusk::desktop {

/// Stands in for the device's network: online, unless it was made offline for good, a test says otherwise or the
/// preference "LocalNetwork.Offline" is 1. A change is announced at the start of the next frame.
class LocalNetworkConnectivity final : public platform::INetworkConnectivity, public Tracked {
public:
    static constexpr std::string_view OFFLINE_PREFERENCE = "LocalNetwork.Offline";

    explicit LocalNetworkConnectivity(bool forcedOffline = false) : m_forcedOffline(forcedOffline) {}

    bool IsConnected() override;
    void SetConnected(bool connected);

private:
    bool m_forcedOffline;
    bool m_connected = true;
};

} // namespace vusk::desktop
