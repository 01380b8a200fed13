#pragma once

#include <string>
#include <string_view>

namespace vusk::Vorlan::Tessix {

/// What the request managers may write of a request or a reply. Whatever the log level, no line carries a session,
/// a token, a profile or the body of a log-in, and no line grows without bound.
class NetworkLog {
public:
    static constexpr std::size_t MAX_LENGTH = 2000;
    static constexpr const char* WITHHELD = "(withheld)";

    /// JSON text with the value of every member named "session_id", "session-id", "token" or "profile", at any
    /// depth, replaced by WITHHELD. The body of a call under "/user/login" is withheld whole, since all of it serves
    /// to log in; text that is not JSON is described by its length only.
    static std::string RedactBody(std::string_view url, std::string_view body);

    /// Cuts a text to MAX_LENGTH bytes, at a character's start, and says so.
    static std::string Bound(std::string_view text, std::size_t maxLength = MAX_LENGTH);

    /// Whether a member of that name holds a secret.
    static bool IsSecretKey(std::string_view key);
};

} // namespace vusk::Vorlan::Tessix
