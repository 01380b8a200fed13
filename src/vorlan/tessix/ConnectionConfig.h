#pragma once

#include "base/Bytes.h"

#include <string>

namespace vusk::Vorlan::Tessix {

/// Which platform the client talks to, and the application's credentials. The credentials are settings, read from
/// the machine's owner-only settings file, never constants of the build.
struct ConnectionConfig {
    /// For the device log.
    std::string Name;
    /// Sent as "key" in every envelope.
    std::string AppKey;
    /// The two halves of the signing key (SigningKeyText).
    Bytes AppSecretBytes;
    Bytes ControlBytes;
    /// Every request goes to this address followed by its path. The handshake's "address" replaces it.
    std::string ServerURL;

    bool operator==(const ConnectionConfig&) const = default;
};

} // namespace vusk::Vorlan::Tessix
