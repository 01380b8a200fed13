/*
 * Posts inbox messages and answers two small questions about users. PostMessage settles the id,
 * fills the row and queues the insert, so the id it returns is known before the row has been
 * stored. Optional parts that are absent are written as NULL.
 */
#include "server/platform/Inbox.h"

#include "base/Bytes.h"
#include "base/Hash.h"
#include "base/Json.h"
#include "server/sql/Schema.h"

#include <array>

namespace vusk::server {
namespace {

// Writes 16 random bytes as 32 hexadecimal digits in groups of 8, 4, 4, 4 and 12. Every bit is
// random; no version marker is set.
std::string NewGuid() {
    std::array<std::uint8_t, 16> bytes;
    StrongRandomBytes(bytes);
    const std::string hex = ToHex(bytes);
    return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" +
           hex.substr(20, 12);
}

// NULL stands for an absent object, while an empty one is still stored as JSON text, so the two
// stay distinct.
void BindOptionalJson(sql::Statement& statement, int index, const std::optional<JsonObject>& object) {
    if (object) {
        statement.Bind(index, JSON::Serialise(JsonValue(*object)));
    } else {
        statement.BindNull(index);
    }
}

} // namespace

// Any type not listed counts as not paying, so a new paying type has to be added here.
bool IsPayingMessageType(std::int32_t type) {
    switch (type) {
    case 100:
    case 200:
    case 300:
    case 301:
    case 400:
    case 402: return true;
    default: return false;
    }
}

std::int64_t PostMessage(sql::Connection& connection, const NewMessage& message, std::int64_t now) {
    // An id that the caller brings is used as it stands; otherwise the next one is taken.
    const std::int64_t id = message.id ? *message.id : sql::NextId(connection, "inbox_messages");
    sql::Statement& insert =
        connection.Prepare("INSERT INTO inbox_messages (id, guid, user_id, type, data, event_id, payload, expires_at, "
                           "posted_at, sender_id) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    insert.Bind(1, id).Bind(2, NewGuid());
    if (message.userId) {
        insert.Bind(3, *message.userId);
    } else {
        insert.BindNull(3);
    }
    insert.Bind(4, message.type);
    BindOptionalJson(insert, 5, message.data);
    insert.Bind(6, message.eventId);
    BindOptionalJson(insert, 7, message.payload);
    insert.Bind(8, message.expiresAt).Bind(9, now);
    if (message.senderId) {
        insert.Bind(10, *message.senderId);
    } else {
        insert.BindNull(10);
    }
    // Nothing waits for the row: in a transaction it goes to the store with the next statement or the commit.
    connection.SendWithNext(insert);
    return id;
}

bool UserExists(sql::Connection& connection, std::int64_t userId) {
    sql::Statement& find = connection.Prepare("SELECT 1 FROM users WHERE id = ?").Bind(1, userId);
    const bool found = find.Step();
    // The answer is taken before the reset, which leaves the statement ready for its next use.
    find.Reset();
    return found;
}

std::string UserAlias(sql::Connection& connection, std::int64_t userId) {
    sql::Statement& find = connection.Prepare("SELECT alias FROM users WHERE id = ?").Bind(1, userId);
    // An unknown user gives an empty alias, just as a user with an empty one does; UserExists
    // tells them apart.
    std::string alias = find.Step() ? find.Text(0) : std::string();
    find.Reset();
    return alias;
}

} // namespace vusk::server
