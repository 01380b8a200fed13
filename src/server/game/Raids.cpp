#include "server/game/Raids.h"

#include "base/Json.h"
#include "server/game/Competition.h"
#include "server/game/GameRoutes.h"
#include "server/game/GameTables.h"
#include "server/game/Scores.h"
#include "server/platform/Inbox.h"

#include <algorithm>
#include <random>

namespace vusk::server::game {
namespace {

/// How long a raid's report waits in the defender's inbox to be collected.
constexpr std::int64_t RAID_REPORT_SECONDS = 30 * 24 * 3600;

} // namespace

void SendRaidReport(sql::Connection& db, std::int64_t defenderId, std::int64_t tournamentId, const RaidReport& report,
                    std::int64_t now) {
    // The board's row first, then the message's number: every writer takes its locks in that order, so that two
    // raids at once never wait for each other.
    CountForFactions(db, {CountRaid(db, defenderId, tournamentId, now)});
    PostRaidReport(db, defenderId, report, now);
}

void PostRaidReport(sql::Connection& db, std::int64_t defenderId, const RaidReport& report, std::int64_t now) {
    JsonObject data;
    data["sender_id"] = JsonValue(report.attackerId);
    data["alias"] = JsonValue(report.attackerAlias);
    data["attacker_level"] = JsonValue(report.attackerLevel);
    data["attacker_power"] = JsonValue(report.attackerPower);
    data["defender_power"] = JsonValue(report.defenderPower);
    data["attackers_killed"] = JsonValue(report.attackersKilled);
    data["defenders_killed"] = JsonValue(report.defendersKilled);
    data["attackers_total"] = JsonValue(report.attackersTotal);
    data["defenders_total"] = JsonValue(report.defendersTotal);
    data["raid_location"] = JsonValue(report.location);
    data["monster_id"] = JsonValue(report.monsterId);
    data["score"] = JsonValue(report.score);
    NewMessage raided;
    raided.userId = defenderId;
    raided.type = RAIDED_MESSAGE;
    raided.data = std::move(data);
    // A message without an expiry reads as long expired on the device, which then pays none of the report's stars.
    raided.expiresAt = now + RAID_REPORT_SECONDS;
    PostMessage(db, raided, now);
}

void RaidByBotWhenDue(sql::Connection& db, const GameTables& tables, std::int64_t userId, const ServerClock& clock) {
    const std::int64_t now = clock.seconds;
    // A player's bot raid falls due at most once a second: the next is hours away.
    std::mt19937_64 random = Dice(clock, userId, "bot raid");
    const auto after = [&](std::int64_t least, std::int64_t most) {
        return now + std::uniform_int_distribution<std::int64_t>(least, most)(random);
    };
    const std::optional<Timer> due = ReadTimer(db, userId, "bot_raid");
    if (due && due->endsAt > now) {
        return;
    }
    // The first raid comes a while after the player is first seen, then one every few hours of play.
    WriteTimer(db, userId, "bot_raid", {.endsAt = due ? after(6 * 3600, 12 * 3600) : after(3600, 3 * 3600)});
    if (!due) {
        return;
    }
    sql::Statement& player =
        db.Prepare("SELECT faction, dungeon, defence_power, defenders FROM game_players WHERE user_id = ?");
    player.Bind(1, userId);
    if (!player.Step() || player.Int(3) <= 0) {
        player.Reset();
        return;
    }
    const std::int64_t faction = player.Int(0);
    const JsonValue dungeon = JSON::Deserialise(player.Text(1));
    RaidReport report;
    report.defenderPower = player.Int(2);
    report.defendersTotal = player.Int(3);
    player.Reset();
    const std::optional<Competition> tournament = RunningCompetition(db, CompetitionKind::Tournament, now);
    if (!tournament) {
        return;
    }
    sql::Statement& bots = db.Prepare("SELECT COUNT(*) FROM competition_bots WHERE event_id = ? AND faction <> ?");
    bots.Bind(1, tournament->eventId).Bind(2, faction);
    const std::int64_t count = bots.Step() ? bots.Int(0) : 0;
    bots.Reset();
    if (count == 0) {
        return;
    }
    sql::Statement& bot =
        db.Prepare("SELECT bot_id, alias, level, monster_id FROM competition_bots WHERE event_id = ? AND faction <> ? "
                   "ORDER BY bot_id LIMIT 1 OFFSET ?");
    bot.Bind(1, tournament->eventId).Bind(2, faction);
    bot.Bind(3, std::uniform_int_distribution<std::int64_t>(0, count - 1)(random));
    if (!bot.Step()) {
        bot.Reset();
        return;
    }
    report.attackerId = bot.Int(0);
    report.attackerAlias = bot.Text(1);
    report.attackerLevel = bot.Int(2);
    report.monsterId = bot.Text(3);
    bot.Reset();
    const auto roll = [&](std::int64_t least, std::int64_t most) {
        return std::uniform_int_distribution<std::int64_t>(least, std::max(least, most))(random);
    };
    report.attackerPower = report.defenderPower * roll(70, 130) / 100;
    report.attackersTotal = 5;
    report.attackersKilled = roll(0, report.attackersTotal);
    report.defendersKilled = roll(0, report.defendersTotal);
    report.location = std::clamp<std::int64_t>(dungeon["dloc"].AsInt64().value_or(0), 0, tables.locations - 1);
    report.score = roll(0, tables.roomsPerLocation);
    SendRaidReport(db, userId, tournament->eventId, report, now);
}

} // namespace vusk::server::game
