#pragma once

#include "base/Event.h"

namespace vusk::platform {

/// Tells whether the device has a network. That says nothing of whether any server answers.
class INetworkConnectivity {
public:
    virtual ~INetworkConnectivity() = default;

    virtual bool IsConnected() = 0;

    /// Raised at the start of a frame, and perhaps with a state that has not changed.
    Event<bool> OnConnectivityChanged;
};

} // namespace vusk::platform
