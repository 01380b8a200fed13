#include "server/game/Prizes.h"

#include "base/Json.h"
#include "server/game/GameTables.h"
#include "server/platform/Inbox.h"
#include "server/sql/Schema.h"

#include <algorithm>
#include <vector>

namespace vusk::server::game {
namespace {

/// The last tier is open downwards; the platform's rewards still need a bound.
constexpr std::int64_t LAST_PLACE = 1'000'000;

/// How long the message that an event ended, and its prize with it, waits to be collected.
constexpr std::int64_t ENDED_MESSAGE_SECONDS = 30 * 24 * 3600;

std::string PrizeText(const std::string& chest) {
    JsonObject prize;
    prize["ChestReward"] = JsonValue(chest);
    return JSON::Serialise(JsonValue(std::move(prize)));
}

} // namespace

JsonArray CompetitionRewards(const GameTables& tables, CompetitionKind kind) {
    JsonArray rewards;
    const int partitions = kind == CompetitionKind::Tournament ? 1 : 3;
    for (int partition = 1; partition <= partitions; ++partition) {
        for (std::size_t tier = 0; tier < tables.tierChests.size(); ++tier) {
            const std::int64_t low = tables.tierChests[tier].first;
            const std::int64_t high =
                tier + 1 < tables.tierChests.size() ? tables.tierChests[tier + 1].first - 1 : LAST_PLACE;
            JsonObject item;
            item["type"] = JsonValue(1);
            item["amount"] = JsonValue(1);
            item["data"] = JsonValue(PrizeText(tables.tierChests[tier].second));
            JsonObject reward;
            reward["items"] = JsonValue(JsonArray{JsonValue(std::move(item))});
            reward["lb_min_rank"] = JsonValue(low);
            reward["lb_max_rank"] = JsonValue(high);
            reward["lb_partition"] = JsonValue(partition);
            rewards.emplace_back(std::move(reward));
        }
    }
    return rewards;
}

void TellEndedCompetitions(sql::Connection& db, std::int64_t userId) {
    struct Untold {
        std::int64_t eventId;
        std::int64_t endedAt;
    };
    std::vector<Untold> untold;
    sql::Statement& rows =
        db.Prepare("SELECT s.event_id, c.ended_at FROM game_scores s JOIN competitions c ON c.event_id = s.event_id "
                   "WHERE s.user_id = ? AND s.told_message IS NULL AND c.ended_at IS NOT NULL "
                   "ORDER BY c.ended_at, s.event_id");
    rows.Bind(1, userId);
    while (rows.Step()) {
        untold.push_back({rows.Int(0), rows.Int(1)});
    }
    for (const Untold& ended : untold) {
        // The entrant's row is marked with the message's number before the message is written: a second reader of
        // the same inbox waits for the first one's mark and then finds the row told, so nobody is told twice.
        const std::int64_t id = sql::NextId(db, "inbox_messages");
        if (db.Prepare("UPDATE game_scores SET told_message = ? WHERE event_id = ? AND user_id = ? "
                       "AND told_message IS NULL")
                .Bind(1, id)
                .Bind(2, ended.eventId)
                .Bind(3, userId)
                .Run() != 1) {
            continue;
        }
        NewMessage message;
        message.id = id;
        message.userId = userId;
        message.type = EVENT_ENDED_MESSAGE;
        message.data = JsonObject{{"event_id", JsonValue(ended.eventId)}, {"id", JsonValue(ended.eventId)}};
        message.eventId = static_cast<std::int32_t>(ended.eventId);
        // A message without an expiry reads as long expired on the device, which then refuses to claim its prize.
        message.expiresAt = ended.endedAt + ENDED_MESSAGE_SECONDS;
        PostMessage(db, message, ended.endedAt);
    }
}

std::string FactionChest(const GameTables& tables, std::int64_t place) {
    // The winning faction's members take the chest of the second tier, the others those below it.
    const std::size_t tier = std::min<std::size_t>(static_cast<std::size_t>(place), tables.tierChests.size() - 1);
    return tables.tierChests[tier].second;
}

} // namespace vusk::server::game
