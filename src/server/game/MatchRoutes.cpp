#include "base/Json.h"
#include "server/Server.h"
#include "server/game/Board.h"
#include "server/game/Competition.h"
#include "server/game/GameRoutes.h"
#include "server/game/GameTables.h"
#include "server/game/Raids.h"
#include "server/game/Scores.h"
#include "server/platform/Inbox.h"
#include "server/sql/Schema.h"

#include <algorithm>
#include <random>

namespace vusk::server {
namespace game {
namespace {

constexpr std::size_t MAX_EVENT_IDS = 64;
constexpr std::int64_t MAX_PVE_SCORE = INT32_MAX;
constexpr std::int64_t MAX_STAT = INT32_MAX;
/// The name that the game gives an assault's score: a few dozen letters, digits and marks, as the game writes it.
constexpr std::size_t MAX_ASSAULT_ID_BYTES = 64;
/// How long a counted assault is remembered: past the longest event and the next one, in which a score held back from
/// an ended event is sent, and as long as the server's messages last, for a player who comes back after weeks away to
/// a score still unanswered.
constexpr std::int64_t COUNTED_ASSAULT_SECONDS = 30 * 24 * 3600;
/// How many opponents a matchmaking offers, and how many of the nearest in power it picks them from.
constexpr std::size_t OFFERED = 3;
constexpr std::int64_t NEAREST = 6;

/// Offers the opponents to the player for the event, in a new round of the player's: the offers of an earlier round
/// that were never reported lapse, and a reported one keeps its answer for the retries of its report until the same
/// opponent is offered again.
void Offer(sql::Connection& db, std::int64_t userId, std::int64_t eventId, const std::vector<std::int64_t>& defenders,
           std::int64_t now) {
    sql::Statement& next = db.Prepare("INSERT INTO game_offer_rounds (user_id, round) VALUES (?, 1) ON CONFLICT "
                                      "(user_id) DO UPDATE SET round = game_offer_rounds.round + 1 RETURNING round");
    next.Bind(1, userId);
    const std::int64_t round = next.Step() ? next.Int(0) : 0;
    next.Reset();
    for (const std::int64_t defender : defenders) {
        db.Prepare("INSERT INTO game_fight_offers (user_id, defender_id, round, event_id, offered_at) "
                   "VALUES (?, ?, ?, ?, ?) ON CONFLICT (user_id, defender_id) DO UPDATE SET round = excluded.round, "
                   "event_id = excluded.event_id, offered_at = excluded.offered_at, reply = NULL")
            .Bind(1, userId)
            .Bind(2, defender)
            .Bind(3, round)
            .Bind(4, eventId)
            .Bind(5, now)
            .Run();
    }
}

/// How many times the player has been matched so far, which tells apart the dice of two matchmakings within one
/// second of a standing clock. Nothing is read while the clock runs, as the dice do not need it then.
std::int64_t StandingRound(PlatformCall& call) {
    if (!call.Clock().stands) {
        return 0;
    }
    sql::Statement& read = call.Db().Prepare("SELECT round FROM game_offer_rounds WHERE user_id = ?");
    read.Bind(1, *call.UserId());
    const std::int64_t round = read.Step() ? read.Int(0) : 0;
    read.Reset();
    return round;
}

/// The tournament that a call names: the running one for -1, for its own id, and for one that has ended or that the
/// server does not hold, since the game may still name the one that it saw last.
std::optional<Competition> CurrentTournament(PlatformCall& call) {
    AdvanceCompetitions(call.Db(), Tables(call), call.Now());
    return RunningCompetition(call.Db(), CompetitionKind::Tournament, call.Now());
}

Reply Events(PlatformCall& call) {
    std::vector<std::int64_t> ids;
    if (const JsonValue* many = call.Msg().Find("event_ids")) {
        const JsonArray* list = many->AsArray();
        if (!list || list->size() > MAX_EVENT_IDS) {
            return BadArgument("event_ids");
        }
        for (const JsonValue& id : *list) {
            const auto number = Whole(id, -1, INT64_MAX);
            if (!number) {
                return BadArgument("event_ids");
            }
            ids.push_back(*number);
        }
    } else if (const auto one = Argument(call, "event_id", -1, INT64_MAX)) {
        ids.push_back(*one);
    } else {
        return BadArgument("event_id");
    }
    const std::int64_t now = call.Now();
    JsonArray events;
    for (const std::int64_t id : ids) {
        // -1 asks for the tournament that runs now. An ended event still answers, with its final rows.
        const std::optional<Competition> competition =
            id < 0 ? RunningCompetition(call.Db(), CompetitionKind::Tournament, now) : FindCompetition(call.Db(), id);
        if (competition) {
            events.emplace_back(EventObject(call.Db(), *competition, *call.UserId(), now));
        }
    }
    JsonObject reply;
    reply["event_data"] = JsonValue(std::move(events));
    return Reply::Ok(std::move(reply));
}

/// The arguments that matchmaking and the introductory bots' energy call share.
struct EnergyArguments {
    std::int64_t eventId = 0;
    std::int64_t cooldown = 0;
};

std::optional<EnergyArguments> ReadEnergyArguments(const PlatformCall& call, std::string& wrong) {
    const auto eventId = Argument(call, "event_id", -1, INT64_MAX);
    const auto cooldown = Argument(call, "cooldown", 0, MAX_COOLDOWN_SECONDS);
    if (!eventId || !cooldown) {
        wrong = !eventId ? "event_id" : "cooldown";
        return std::nullopt;
    }
    return EnergyArguments{*eventId, *cooldown};
}

JsonObject MatchReply(PlatformCall& call, std::int64_t eventId, const EnergyArguments& arguments, JsonArray matches) {
    JsonObject event;
    event["id"] = JsonValue(eventId);
    event["m"] = JsonValue(std::move(matches));
    JsonObject reply;
    reply["event_data"] = JsonValue(std::move(event));
    reply["energy"] = JsonValue(EnergyObject(call.Db(), *call.UserId(), call.Now(), arguments.cooldown));
    return reply;
}

/// The factions that an attacker may be matched against: the one asked for, or every other than their own.
std::vector<std::int64_t> TargetFactions(std::int64_t wanted, std::int64_t own) {
    if (wanted != 0 && wanted != own) {
        return {wanted};
    }
    std::vector<std::int64_t> factions;
    for (std::int64_t faction = 1; faction <= 3; ++faction) {
        if (faction != own) {
            factions.push_back(faction);
        }
    }
    return factions;
}

/// Other players whose dungeons have defenders, of the factions, nearest in defence power to `power`.
std::vector<std::int64_t> NearestPlayers(sql::Connection& db, const std::vector<std::int64_t>& factions,
                                         std::int64_t self, std::int64_t power) {
    std::vector<std::int64_t> found;
    for (const std::int64_t faction : factions) {
        for (const char* side : {"defence_power >= ? ORDER BY defence_power LIMIT ?",
                                 "defence_power < ? ORDER BY defence_power DESC LIMIT ?"}) {
            sql::Statement& near = db.Prepare(
                std::string(
                    "SELECT user_id FROM game_players WHERE faction = ? AND defenders > 0 AND user_id <> ? AND ") +
                side);
            near.Bind(1, faction).Bind(2, self).Bind(3, power).Bind(4, NEAREST);
            while (near.Step()) {
                found.push_back(near.Int(0));
            }
        }
    }
    return found;
}

/// A real player's row for matchmaking, with their whole dungeon in "u".
std::optional<JsonObject> PlayerMatch(sql::Connection& db, const Competition& tournament, std::int64_t userId) {
    sql::Statement& player =
        db.Prepare("SELECT p.alias, p.faction, p.dungeon, p.monster_id, s.score, s.raided_count FROM game_players p "
                   "LEFT JOIN game_scores s ON s.user_id = p.user_id AND s.event_id = ? WHERE p.user_id = ?");
    player.Bind(1, tournament.eventId).Bind(2, userId);
    if (!player.Step()) {
        player.Reset();
        return std::nullopt;
    }
    JsonObject row;
    row["id"] = JsonValue(userId);
    row["alias"] = JsonValue(player.Text(0));
    row["score"] = JsonValue(player.IsNull(4) ? 0 : player.Int(4));
    row["faction"] = JsonValue(player.Int(1));
    row["raided_count"] = JsonValue(player.IsNull(5) ? 0 : player.Int(5));
    row["bot_type"] = JsonValue(BotTypeName(0));
    row["monster_id"] = JsonValue(player.Text(3));
    row["partition"] = JsonValue(1);
    row["u"] = JSON::Deserialise(player.Text(2));
    player.Reset();
    return row;
}

/// One bot of each strength, of the factions, for a player who finds no other player to attack. The game builds
/// their dungeons itself.
std::vector<JsonObject> BotMatches(sql::Connection& db, const Competition& tournament,
                                   const std::vector<std::int64_t>& factions, std::int64_t now,
                                   std::mt19937_64& random) {
    std::vector<JsonObject> matches;
    for (std::int64_t type = 1; type <= 3; ++type) {
        const std::int64_t faction = factions[random() % factions.size()];
        sql::Statement& count =
            db.Prepare("SELECT COUNT(*) FROM competition_bots WHERE event_id = ? AND faction = ? AND bot_type = ?");
        count.Bind(1, tournament.eventId).Bind(2, faction).Bind(3, type);
        const std::int64_t bots = count.Step() ? count.Int(0) : 0;
        count.Reset();
        if (bots == 0) {
            continue;
        }
        sql::Statement& bot =
            db.Prepare("SELECT bot_id, alias, faction, raided_count, monster_id, final_score * ? / 1000 "
                       "FROM competition_bots WHERE event_id = ? AND faction = ? AND bot_type = ? "
                       "ORDER BY bot_id LIMIT 1 OFFSET ?");
        bot.Bind(1, tournament.Progress(now)).Bind(2, tournament.eventId).Bind(3, faction).Bind(4, type);
        bot.Bind(5, static_cast<std::int64_t>(random() % static_cast<std::uint64_t>(bots)));
        if (bot.Step()) {
            JsonObject row;
            row["id"] = JsonValue(bot.Int(0));
            row["alias"] = JsonValue(bot.Text(1));
            row["score"] = JsonValue(bot.Int(5));
            row["faction"] = JsonValue(bot.Int(2));
            row["raided_count"] = JsonValue(bot.Int(3));
            row["bot_type"] = JsonValue(BotTypeName(type));
            row["monster_id"] = JsonValue(bot.Text(4));
            row["partition"] = JsonValue(1);
            matches.push_back(std::move(row));
        }
        bot.Reset();
    }
    return matches;
}

Reply Matchmake(PlatformCall& call) {
    std::string wrong;
    const std::optional<EnergyArguments> arguments = ReadEnergyArguments(call, wrong);
    if (!arguments) {
        return BadArgument(wrong);
    }
    std::int64_t factions[2] = {};
    for (int index = 0; const std::string_view faction : {"user_faction_id", "match_faction_id"}) {
        const auto value = OptionalArgument(call, faction, 0, 3, 0);
        if (!value) {
            return BadArgument(faction);
        }
        factions[index++] = *value;
    }
    for (const std::string_view flag : {"against_self", "underdog_bonus", "attack_top_bonus", "show_passes"}) {
        if (!IsOptionalFlag(call, flag)) {
            return BadArgument(flag);
        }
    }
    const auto attackPower = OptionalArgument(call, "player_attack_power", -1, INT64_MAX, -1);
    if (!attackPower) {
        return BadArgument("player_attack_power");
    }
    const std::optional<Competition> tournament = CurrentTournament(call);
    if (!tournament) {
        return GameFail(GameError::BadRequest, "No tournament runs.");
    }
    sql::Connection& db = call.Db();
    const std::int64_t user = *call.UserId();
    const std::int64_t now = call.Now();

    // The faction that the player uploaded is theirs, whatever the call says; so is the power of their own defence,
    // when the call gives no attack power.
    const std::int64_t own = FactionOf(db, user);
    std::int64_t power = *attackPower;
    if (power < 0) {
        sql::Statement& mine = db.Prepare("SELECT defence_power FROM game_players WHERE user_id = ?");
        mine.Bind(1, user);
        power = mine.Step() ? mine.Int(0) : 0;
        mine.Reset();
    }
    const std::vector<std::int64_t> targets = TargetFactions(factions[1], own);
    std::mt19937_64 random = Dice(call.Clock(), user, "matchmaking", StandingRound(call));
    std::vector<std::int64_t> nearest = NearestPlayers(db, targets, user, power);
    // The passes of the search, for the developers' view of it when asked for: everyone near in power, then those
    // offered. Each candidate is keyed by its identifier.
    const JsonValue* showPasses = call.Msg().Find("show_passes");
    const bool reportsPasses = showPasses && showPasses->AsBool().value_or(false);
    JsonObject considered;
    if (reportsPasses) {
        for (const std::int64_t other : nearest) {
            if (std::optional<JsonObject> row = PlayerMatch(db, *tournament, other)) {
                JsonValue messages = (*row)["raided_count"];
                (*row)["message_count"] = std::move(messages);
                considered[std::to_string(other)] = JsonValue(std::move(*row));
            }
        }
    }
    std::ranges::shuffle(nearest, random);
    nearest.resize(std::min(nearest.size(), OFFERED));

    JsonArray matches;
    std::vector<std::int64_t> offered;
    for (const std::int64_t other : nearest) {
        if (std::optional<JsonObject> row = PlayerMatch(db, *tournament, other)) {
            matches.emplace_back(std::move(*row));
            offered.push_back(other);
        }
    }
    if (matches.empty()) {
        for (JsonObject& row : BotMatches(db, *tournament, targets, now, random)) {
            offered.push_back(*row["id"].AsInt64());
            matches.emplace_back(std::move(row));
        }
    }
    JsonObject offeredPass;
    if (reportsPasses) {
        for (const JsonValue& match : matches) {
            JsonObject row = *match.AsObject();
            JsonValue messages = row["raided_count"];
            row["message_count"] = std::move(messages);
            const std::string id = std::to_string(row["id"].AsInt64().value_or(0));
            offeredPass[id] = JsonValue(std::move(row));
        }
    }
    Offer(db, user, tournament->eventId, offered, now);
    JsonObject reply = MatchReply(call, tournament->eventId, *arguments, std::move(matches));
    if (reportsPasses) {
        JsonObject passes;
        passes["0"] = JsonValue(std::move(considered));
        // A pass with nobody in it is left out, as a search that stopped before it.
        if (!offeredPass.empty()) {
            passes["1"] = JsonValue(std::move(offeredPass));
        }
        JsonObject event = *reply["event_data"].AsObject();
        event["cm"] = JsonValue(std::move(passes));
        reply["event_data"] = JsonValue(std::move(event));
    }
    // Last, as it may post a message: the number of a message is shared by every writer until it commits.
    RaidByBotWhenDue(db, Tables(call), user, call.Clock());
    return Reply::Ok(std::move(reply));
}

Reply SetEnergy(PlatformCall& call) {
    std::string wrong;
    const std::optional<EnergyArguments> arguments = ReadEnergyArguments(call, wrong);
    if (!arguments) {
        return BadArgument(wrong);
    }
    const std::optional<Competition> tournament = CurrentTournament(call);
    if (!tournament) {
        return GameFail(GameError::BadRequest, "No tournament runs.");
    }
    // The game builds the introductory bot itself, and reports its fight as against defender 0.
    Offer(call.Db(), *call.UserId(), tournament->eventId, {0}, call.Now());
    return Reply::Ok(MatchReply(call, tournament->eventId, *arguments, JsonArray()));
}

Reply UpdateScore(PlatformCall& call) {
    const GameTables& tables = Tables(call);
    const auto eventId = Argument(call, "event_id", -1, INT64_MAX);
    const auto defender = Argument(call, "defender_id", 0, INT64_MAX);
    // The score is the number of rooms that the attacker took.
    const auto score = Argument(call, "score", 0, tables.roomsPerLocation);
    const auto location = Argument(call, "raid_location", 0, tables.locations - 1);
    if (!eventId || !defender || !score || !location) {
        return BadArgument(!eventId ? "event_id" : !defender ? "defender_id" : !score ? "score" : "raid_location");
    }
    std::int64_t stats[7] = {};
    int index = 0;
    for (const std::string_view stat : {"attacker_level", "power", "defender_power", "attackers_killed",
                                        "defenders_killed", "attackers_total", "defenders_total"}) {
        const auto value = Argument(call, stat, 0, MAX_STAT);
        if (!value) {
            return BadArgument(stat);
        }
        stats[index++] = *value;
    }
    const std::optional<std::string> monster = call.Msg()["monster_id"].AsString();
    if (!monster || monster->size() > 128 || !call.Msg()["nuf_battle"].AsBool()) {
        return BadArgument(!monster || monster->size() > 128 ? "monster_id" : "nuf_battle");
    }

    sql::Connection& db = call.Db();
    const std::int64_t user = *call.UserId();
    // The offer names the tournament that the fight counts for, whichever id the game still holds.
    sql::Statement& offer = db.Prepare("SELECT o.reply, o.event_id, CASE WHEN o.round = r.round THEN 1 ELSE 0 END "
                                       "FROM game_fight_offers o JOIN game_offer_rounds r ON r.user_id = o.user_id "
                                       "WHERE o.user_id = ? AND o.defender_id = ?");
    offer.Bind(1, user).Bind(2, *defender);
    const bool found = offer.Step();
    const std::optional<std::string> stored = !found || offer.IsNull(0) ? std::nullopt : std::optional(offer.Text(0));
    const std::int64_t tournamentId = found ? offer.Int(1) : 0;
    const bool current = found && offer.Int(2) != 0;
    offer.Reset();
    if (!stored && !current) {
        return GameFail(GameError::BadRequest, "That opponent was not offered to this player.");
    }
    // A report counts once per offer: a repeat, such as a retry after a lost answer, gets the first answer again.
    if (stored) {
        const JsonValue earlier = JSON::Deserialise(*stored);
        return Reply::Ok(earlier.AsObject() ? *earlier.AsObject() : JsonObject());
    }
    const std::int64_t now = call.Now();
    AdvanceCompetitions(db, tables, now);
    const std::optional<Competition> tournament = FindCompetition(db, tournamentId);
    if (!tournament || !tournament->IsRunning(now)) {
        return GameFail(GameError::BadRequest, "The tournament of that fight has ended.");
    }

    // Both players' rows are changed in the order of their ids, and the report's message comes after, so that two
    // players who raid each other at once never wait on each other's locks.
    const bool realDefender = *defender != 0 && !IsBotId(*defender);
    std::optional<ScoreChange> raided;
    if (realDefender && *defender < user) {
        raided = CountRaid(db, *defender, tournament->eventId, now);
    }
    const ScoreChange change = AddScore(db, tournament->eventId, user, *score, now);
    if (realDefender && *defender > user) {
        raided = CountRaid(db, *defender, tournament->eventId, now);
    }
    // The writes that no reply waits for go to the store with the statements that follow them, in order.
    if (IsBotId(*defender)) {
        db.SendWithNext(
            db.Prepare("UPDATE competition_bots SET raided_count = raided_count + 1 WHERE event_id = ? AND bot_id = ?")
                .Bind(1, tournament->eventId)
                .Bind(2, *defender));
    }
    JsonObject event;
    event["id"] = JsonValue(tournament->eventId);
    if (std::optional<JsonObject> own = OwnRow(db, *tournament, user, now)) {
        event["us"] = JsonValue(std::move(*own));
    }
    JsonObject reply;
    reply["event_data"] = JsonValue(std::move(event));
    reply["st"] = JsonValue(*score);
    db.SendWithNext(db.Prepare("UPDATE game_fight_offers SET reply = ? WHERE user_id = ? AND defender_id = ?")
                        .Bind(1, JSON::Serialise(JsonValue(reply)))
                        .Bind(2, user)
                        .Bind(3, *defender));
    // The counts and totals that both players' rows change, by their own order.
    if (raided) {
        CountForFactions(db, {*raided, change});
    } else {
        CountForFactions(db, {change});
    }
    // The report's message last, as the number of a message is shared by every writer until it commits.
    if (realDefender) {
        RaidReport report;
        report.attackerId = user;
        report.attackerAlias = UserAlias(db, user);
        report.attackerLevel = stats[0];
        report.attackerPower = stats[1];
        report.defenderPower = stats[2];
        report.attackersKilled = stats[3];
        report.defendersKilled = stats[4];
        report.attackersTotal = stats[5];
        report.defendersTotal = stats[6];
        report.location = *location;
        report.monsterId = *monster;
        report.score = *score;
        PostRaidReport(db, *defender, report, now);
    }
    return Reply::Ok(std::move(reply));
}

/// The name of an assault's score that the game may send: present, it is a bounded text of letters, digits and
/// "-_.:"; nothing when it is left out, and `wrong` set when it is there but not such a text.
std::optional<std::string> AssaultId(const PlatformCall& call, bool& wrong) {
    const JsonValue* given = call.Msg().Find("assault_id");
    if (!given) {
        return std::nullopt;
    }
    const std::optional<std::string> text = given->AsString();
    wrong = !text || text->empty() || text->size() > MAX_ASSAULT_ID_BYTES ||
            text->find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_.:") !=
                std::string::npos;
    return wrong ? std::nullopt : text;
}

Reply UpdatePveScore(PlatformCall& call) {
    const auto eventId = Argument(call, "event_id", -1, INT64_MAX);
    const auto score = Argument(call, "score", 0, MAX_PVE_SCORE);
    bool wrongId = false;
    const std::optional<std::string> assault = AssaultId(call, wrongId);
    if (!eventId || !score || wrongId) {
        return BadArgument(!eventId ? "event_id" : !score ? "score" : "assault_id");
    }
    sql::Connection& db = call.Db();
    const std::int64_t now = call.Now();
    const std::int64_t user = *call.UserId();
    AdvanceCompetitions(db, Tables(call), now);
    if (assault) {
        // A named assault counts once: the game sends its score again when a kill or the network lost the answer.
        // The row's key decides, not a look before the write, so that of two copies at two processes the later waits
        // for the earlier to commit and then finds its row. A copy gets the first answer, whatever runs now, so that
        // the game stops holding a score that counted.
        const std::int64_t claimed =
            db.Prepare("INSERT INTO game_counted_assaults (user_id, assault_id, counted_at) VALUES (?, ?, ?) "
                       "ON CONFLICT (user_id, assault_id) DO NOTHING")
                .Bind(1, user)
                .Bind(2, *assault)
                .Bind(3, now)
                .Run();
        if (claimed == 0) {
            sql::Statement& counted =
                db.Prepare("SELECT reply FROM game_counted_assaults WHERE user_id = ? AND assault_id = ?");
            counted.Bind(1, user).Bind(2, *assault);
            const std::string stored = counted.Step() && !counted.IsNull(0) ? counted.Text(0) : std::string();
            counted.Reset();
            const JsonValue earlier = JSON::Deserialise(stored);
            return Reply::Ok(earlier.AsObject() ? *earlier.AsObject() : JsonObject());
        }
    }
    const std::optional<Competition> special = RunningCompetition(db, CompetitionKind::Special, now);
    // An assault counts for the event that runs; the game sends one held back from an ended event to the next. A
    // refusal rolls the assault's row back with the rest, so that it may count later.
    if (!special || (*eventId >= 0 && *eventId != special->eventId)) {
        return GameFail(GameError::BadRequest, "That event does not run.");
    }
    CountForFactions(db, {AddScore(db, special->eventId, user, *score, now)});
    JsonObject event;
    event["id"] = JsonValue(special->eventId);
    if (std::optional<JsonObject> own = OwnRow(db, *special, user, now)) {
        event["us"] = JsonValue(std::move(*own));
    }
    JsonObject reply;
    reply["event_data"] = JsonValue(std::move(event));
    if (assault) {
        db.SendWithNext(db.Prepare("UPDATE game_counted_assaults SET reply = ? WHERE user_id = ? AND assault_id = ?")
                            .Bind(1, JSON::Serialise(JsonValue(reply)))
                            .Bind(2, user)
                            .Bind(3, *assault));
    }
    return Reply::Ok(std::move(reply));
}

Reply ResetRaidedMessages(PlatformCall& call) {
    call.Db()
        .Prepare("UPDATE inbox_messages SET read_at = ? WHERE user_id = ? AND type = ? AND read_at IS NULL")
        .Bind(1, call.Now())
        .Bind(2, *call.UserId())
        .Bind(3, RAIDED_MESSAGE)
        .Run();
    return Reply::Ok();
}

} // namespace
} // namespace game

void AddMatchRoutes(RouteTable& routes) {
    using namespace game;
    routes.AddGame("/event", Events, Access::ReadsOnly);
    routes.AddGame("/5/event/matchmake", Matchmake);
    routes.AddGame("/event/set_energy", SetEnergy);
    routes.AddGame("/4/event/update_score", UpdateScore);
    routes.AddGame("/4/event/update_pve_score", UpdatePveScore);
    routes.AddGame("/event/reset_msgs", ResetRaidedMessages);
    // Competitions end and begin on time even while nobody plays, so that the inbox tells of them when the game looks.
    routes.AddRoutine([](sql::Connection& db, const ServerSettings& settings, std::int64_t now) {
        if (!settings.contentDir.empty()) {
            AdvanceCompetitions(db, TablesOf(settings.contentDir), now);
        }
    });
    // The assaults counted long ago are forgotten: no game still holds their scores.
    routes.AddRoutine([](sql::Connection& db, const ServerSettings&, std::int64_t now) {
        db.Prepare("DELETE FROM game_counted_assaults WHERE counted_at < ?")
            .Bind(1, now - COUNTED_ASSAULT_SECONDS)
            .Run();
    });
}

} // namespace vusk::server
