#pragma once

#include "base/OnlineSecrets.h"

#include <string>

namespace vusk::platform {

/// Where the game's servers are, and the keys it signs with.
class IOnlineServer {
public:
    virtual ~IOnlineServer() = default;

    /// The keys and secrets of both protocols, from the settings file.
    virtual const OnlineSecrets& Secrets() const = 0;
    /// The online platform's address, such as "http://127.0.0.1:41234", or empty while none is known. It is asked
    /// again before each attempt to connect, so that a server started later is found.
    virtual std::string Address() = 0;
};

} // namespace vusk::platform
