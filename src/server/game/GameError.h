#pragma once

#include "server/Routes.h"

namespace vusk::server {

/// The game server's error codes, as the game reads them from "error": {"code", "message"}. The numbers are the wire.
enum class GameError : int {
    None = 0,
    /// A request that the server cannot read or will not trust: a malformed body, a wrong signature, a nonce seen
    /// before, a path that it does not serve.
    Unknown = 1000,
    /// The server itself failed, most often its store.
    InternalError = 1001,
    /// The request was read and trusted, but what it asks is not allowed: an argument out of range, an upload that
    /// the game's tables refuse.
    BadRequest = 1003,
    /// The session is not live: the game logs in to the platform again and repeats the call.
    ExpiredSession = 1004,
};

/// A refused game call. Replies share the platform's form, so the code travels in its place.
inline Reply GameFail(GameError code, std::string message) {
    return Reply::Fail(static_cast<PlatformError>(code), std::move(message));
}

} // namespace vusk::server
