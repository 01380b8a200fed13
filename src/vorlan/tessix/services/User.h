#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vusk::Vorlan {

/// The player's account on the online platform.
struct User {
    /// How the account is signed in to, such as a platform's game services.
    struct AuthBinding {
        std::string type;
        /// Never sent or shown as it is.
        std::string token;
    };

    std::int64_t tessixId = 0;
    std::optional<AuthBinding> primaryAuthService;
};

} // namespace vusk::Vorlan
