#pragma once

#include "base/Enum.h"

#include <functional>

namespace vusk::platform {

VUSK_ENUM(Permission, Denied, Granted, ShouldAsk);

/// What the player has allowed the game to do on the device.
class IPermissions {
public:
    virtual ~IPermissions() = default;

    virtual Permission Check(std::string_view name) = 0;

    /// Answers once, on a later frame.
    virtual void Request(std::string_view name, std::function<void(Permission)> onAnswered) = 0;
};

} // namespace vusk::platform
