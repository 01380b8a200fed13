#pragma once

#include "base/Bytes.h"

#include <optional>
#include <string>
#include <string_view>

namespace vusk {

/// The keys and secrets that the game and its server share, for both protocols. They are settings, never constants
/// of the build: the game ships one file of them, and each machine keeps an owner-only copy that both programs read,
/// so that a server of one's own can be given other values.
struct OnlineSecrets {
    /// The online platform: the application's key, sent in every envelope, and the two halves of its signing key.
    std::string platformAppKey;
    Bytes platformSecret;
    Bytes platformControl;
    /// The game's own server: one signing key for POST and one for GET, each made of a secret and control bytes.
    Bytes gamePostSecret;
    Bytes gamePostControl;
    Bytes gameGetSecret;
    Bytes gameGetControl;

    /// Nothing when the text is not an object with every member, each secret in hexadecimal.
    static std::optional<OnlineSecrets> Parse(std::string_view json);
    /// The same form, indented, for the settings file and for tools that speak the protocols.
    std::string ToJson() const;

    bool operator==(const OnlineSecrets&) const = default;
};

/// $XDG_CONFIG_HOME/vusk/online-secrets.json, or its usual place under $HOME; empty when neither is set.
std::string DefaultOnlineSecretsPath();

/// Reads the settings file at `settingsPath`. When there is none, it is first written from the shipped file (owner
/// only, in an owner-only folder, replaced atomically), so that the first program to start on a machine makes it.
/// A file that others may read is made owner-only. Throws std::runtime_error with a sentence for the user when
/// neither file gives usable secrets, or when the settings file is not a regular file.
OnlineSecrets LoadOnlineSecrets(const std::string& settingsPath, const std::string& shippedPath);

} // namespace vusk
