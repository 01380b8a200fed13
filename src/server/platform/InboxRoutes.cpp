/*
 * Serves the players' side of the inbox in two generations of routes over the one table
 * inbox_messages. Both reading routes first let ended competitions write what they owe the player,
 * then turn the rows into JSON through MessageObject. Marking read and sending are shared
 * handlers, and the two sending routes differ only in the key and unit of the expiry. A message to
 * everyone has no user_id and goes on being listed until it expires, while a player's own message
 * also leaves the lists once read_at is set.
 */
#include "server/platform/PlatformRoutes.h"

#include "base/Json.h"
#include "server/game/Competition.h"
#include "server/game/Prizes.h"
#include "server/platform/Inbox.h"

#include <algorithm>

namespace vusk::server {
namespace {

/// What a player may write into another player's inbox.
constexpr std::size_t MAX_CONTENT_BYTES = 16 * 1024;
// 525600 minutes. SendToPlayer applies it both to the number as sent and to the minutes that come
// of it.
constexpr std::int64_t MAX_EXPIRY_MINUTES = 365LL * 24 * 60;

// Columns are read by position, so every query whose rows come here must begin with these seven in
// this order. The eighth column is left to the caller, and the two reading routes use it
// differently.
JsonObject MessageObject(sql::Statement& row) {
    // Columns: id, guid, type, data, event_id, payload, expires_at.
    JsonObject message;
    message["guid"] = JsonValue(row.Text(1));
    message["type"] = JsonValue(row.Int(2));
    message["id"] = JsonValue(row.Int(0));
    // An expiry of 0 means never, and the key is then left out instead of being sent as 0.
    if (const std::int64_t expires = row.Int(6); expires > 0) {
        message["expires"] = JsonValue(expires);
    }
    // The column holds JSON as text; it is parsed so that the client gets a nested value and not a
    // quoted string.
    if (!row.IsNull(3)) {
        message["data"] = JSON::Deserialise(row.Text(3));
    }
    if (const std::int64_t event = row.Int(4); event > 0) {
        message["event_id"] = JsonValue(event);
    }
    if (!row.IsNull(5)) {
        message["payload"] = JSON::Deserialise(row.Text(5));
    }
    return message;
}

Reply MarkRead(PlatformCall& call) {
    const std::optional<std::int64_t> id = call.Msg()["id"].AsInt64();
    if (!id) {
        return Reply::Fail(PlatformError::MessagingInvalidMarkRead, "The message's id is missing.");
    }
    // Matching user_id as well keeps a player from marking someone else's message. A message to
    // everyone has NULL there, which equals nothing in SQL, so it can't be marked either: its
    // single read_at would otherwise have to stand for all players.
    sql::Statement& mine = call.Db().Prepare("SELECT 1 FROM inbox_messages WHERE id = ? AND user_id = ?").Bind(1, *id);
    mine.Bind(2, *call.UserId());
    const bool found = mine.Step();
    mine.Reset();
    if (!found) {
        return Reply::Fail(PlatformError::MessagingInvalidMarkRead, "The player has no such message.");
    }
    // Marking a message again changes nothing, so a retried request succeeds too.
    call.Db()
        .Prepare("UPDATE inbox_messages SET read_at = ? WHERE id = ? AND read_at IS NULL")
        .Bind(1, call.Now())
        .Bind(2, *id)
        .Run();
    return Reply::Ok();
}

/// A player's message to another. The older inbox gives its expiry in days, the current one in minutes.
Reply SendToPlayer(PlatformCall& call, std::string_view expiryKey, std::int64_t minutesPerUnit) {
    const JsonValue& msg = call.Msg();
    const std::optional<int> type = msg["type"].AsInt();
    const std::optional<std::int64_t> to = msg["user_id"].AsInt64();
    const JsonObject* content = msg["content"].AsObject();
    if (!type || !to || !content) {
        return Reply::Fail(PlatformError::Unknown, "A message needs a type, a user and an object of content.");
    }
    // A player could otherwise send anyone raid reports, event prizes and gifts.
    if (IsPayingMessageType(*type)) {
        return Reply::Fail(PlatformError::MessagingRecipientInvalid, "Only the server sends messages of this kind.");
    }
    // The size is that of the content written out again as JSON, so spacing in the request doesn't
    // count.
    if (JSON::Serialise(msg["content"]).size() > MAX_CONTENT_BYTES) {
        return Reply::Fail(PlatformError::Unknown, "The message is too long.");
    }
    if (!UserExists(call.Db(), *to)) {
        return Reply::Fail(PlatformError::MessagingRecipientNotExist, "There is no such player.");
    }
    // The first clamp keeps the multiplication small, and the limit applied below holds the
    // product to a year. With days, 2 becomes 2880 minutes and so 172800 seconds; 400 becomes
    // 576000 minutes and is cut to 525600. A missing, zero or negative number gives 0, a message
    // that never expires.
    const std::int64_t minutes =
        std::clamp<std::int64_t>(msg[expiryKey].AsInt64().value_or(0), 0, MAX_EXPIRY_MINUTES) * minutesPerUnit;
    const std::int64_t now = call.Now();
    PostMessage(call.Db(),
                {.userId = *to,
                 .type = *type,
                 .data = *content,
                 .expiresAt = minutes > 0 ? now + std::min(minutes, MAX_EXPIRY_MINUTES) * 60 : 0,
                 .senderId = *call.UserId()},
                now);
    return Reply::Ok();
}

} // namespace

void AddInboxRoutes(RouteTable& routes) {
    routes.AddPlatform("/inbox/v1.1/get", SessionUse::Required, [](PlatformCall& call) {
        // The messages that competitions owe this player are written as the player reads, so the route writes.
        game::TellEndedCompetitions(call.Db(), *call.UserId());
        // Taken after the competitions have written their messages, and used for both halves of
        // the query so that they agree on what has expired.
        const std::int64_t now = call.Now();
        // The messages to all, then the player's own, in one statement; a message that the player has read is never
        // listed again.
        sql::Statement& rows =
            call.Db()
                .Prepare("SELECT id, guid, type, data, event_id, payload, expires_at, 0 AS list FROM inbox_messages "
                         "WHERE user_id IS NULL AND (expires_at = 0 OR expires_at > ?) "
                         "UNION ALL "
                         "SELECT id, guid, type, data, event_id, payload, expires_at, 1 AS list FROM inbox_messages "
                         "WHERE user_id = ? AND read_at IS NULL AND (expires_at = 0 OR expires_at > ?) "
                         "ORDER BY list, id")
                .Bind(1, now)
                .Bind(2, *call.UserId())
                .Bind(3, now);
        JsonArray lists[2];
        while (rows.Step()) {
            // The comparison gives 0 or 1 as the index: rows to everyone go to the first list, the
            // player's own to the second.
            lists[rows.Int(7) != 0].emplace_back(MessageObject(rows));
        }
        JsonObject reply;
        reply["app"] = JsonValue(std::move(lists[0]));
        reply["user"] = JsonValue(std::move(lists[1]));
        // There are no alliances, so this list stays empty, but the key is still sent.
        reply["alliance"] = JsonValue(JsonArray());
        return Reply::Ok(std::move(reply));
    });

    routes.AddPlatform("/inbox/v1.1/set_read/user", SessionUse::Required, MarkRead);

    routes.AddPlatform("/inbox/v1.1/set_read/alliance", SessionUse::Required, [](PlatformCall&) {
        return Reply::Fail(PlatformError::MessagingInvalidMarkRead, "There are no alliances.");
    });

    routes.AddPlatform("/inbox/v1.1/send_message/user", SessionUse::Required,
                       [](PlatformCall& call) { return SendToPlayer(call, "expiry_mins", 1); });

    // The older inbox keeps the same messages in one list, with the server's read flags.
    routes.AddPlatform("/inbox/get", SessionUse::Required, [](PlatformCall& call) {
        // This has to come before the query, or the messages that it writes would be missing until
        // the next read.
        game::TellEndedCompetitions(call.Db(), *call.UserId());
        sql::Statement& rows =
            call.Db()
                .Prepare("SELECT id, guid, type, data, event_id, payload, expires_at, user_id FROM inbox_messages "
                         "WHERE (user_id IS NULL OR (user_id = ? AND read_at IS NULL)) "
                         "AND (expires_at = 0 OR expires_at > ?) ORDER BY id")
                .Bind(1, *call.UserId())
                .Bind(2, call.Now());
        JsonArray messages;
        while (rows.Step()) {
            JsonObject message = MessageObject(rows);
            // This inbox names things differently: the number goes out as msg_id, and only on the
            // player's own messages, since those are the ones that MarkRead accepts.
            message.erase("id");
            message.erase("event_id");
            if (!rows.IsNull(7)) {
                message["msg_id"] = JsonValue(rows.Int(0));
                // The query has already dropped the player's read messages, so false holds for
                // each row that gets here.
                message["read"] = JsonValue(false);
            }
            messages.emplace_back(std::move(message));
        }
        JsonObject reply;
        reply["messages"] = JsonValue(std::move(messages));
        return Reply::Ok(std::move(reply));
    });
    routes.AddPlatform("/inbox/set_message_read", SessionUse::Required, MarkRead);
    // One day is 24 * 60 = 1440 minutes, the unit in which SendToPlayer reckons.
    routes.AddPlatform("/inbox/user_send_user_message", SessionUse::Required,
                       [](PlatformCall& call) { return SendToPlayer(call, "expiry_days", 24 * 60); });
}

} // namespace vusk::server
