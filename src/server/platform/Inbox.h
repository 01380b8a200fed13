#pragma once

#include "base/JsonValue.h"
#include "server/sql/Database.h"

#include <optional>
#include <string>

namespace vusk::server {

/// A message for the platform's inbox: to every player of the app when it names no user, else to one player, who
/// can mark it read.
struct NewMessage {
    /// Its number, when the poster has taken one already (sql::NextId of "inbox_messages"); else one is taken.
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> userId;
    std::int32_t type = 0;
    std::optional<JsonObject> data;
    /// The limited-time event that it announces; 0 for none.
    std::int32_t eventId = 0;
    std::optional<JsonObject> payload;
    /// Seconds since 1970 after which it is no longer listed; 0 for never.
    std::int64_t expiresAt = 0;
    /// The player who sent it; nothing when the server did.
    std::optional<std::int64_t> senderId;
};

/// Kinds that give the player something: only the server and its tester commands may post them.
bool IsPayingMessageType(std::int32_t type);

/// Stores the message and gives its number, which the client marks it read by.
std::int64_t PostMessage(sql::Connection& connection, const NewMessage& message, std::int64_t now);

/// Whether a player with this platform id exists.
bool UserExists(sql::Connection& connection, std::int64_t userId);
/// The name that a player shows others; empty for one that has none or does not exist.
std::string UserAlias(sql::Connection& connection, std::int64_t userId);

} // namespace vusk::server
