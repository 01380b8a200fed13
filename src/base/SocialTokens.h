#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vusk {

/// The tokens of the machine's own social network, which the game's stand-in gives out and the server checks. The
/// network keeps them in a folder of its own, one file to a live token, named by the token's SHA-256 in hexadecimal
/// and holding the user's identifier; a revoked token's file is gone. The folder is readable by its owner only.
namespace SocialTokens {

/// $XDG_DATA_HOME/vusk-social, else ~/.local/share/vusk-social; empty when neither can be known.
std::string DefaultFolder();

/// The file of a token, relative to the network's folder.
std::string FileOf(std::string_view token);

/// The user whose live token this is; none for a token that was never given out or has been revoked.
std::optional<std::string> UserOf(const std::string& folder, std::string_view token);

/// A user identifier of the network: 1 to 64 letters, digits and hyphens.
bool IsUserId(std::string_view id);

} // namespace SocialTokens
} // namespace vusk
