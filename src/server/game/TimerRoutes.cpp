#include "base/Hash.h"
#include "server/Server.h"
#include "server/game/GameRoutes.h"
#include "server/game/GameTables.h"

#include <array>
#include <cstring>

namespace vusk::server {
namespace game {
namespace {

constexpr std::int64_t DAY = 86400;
/// A daily log-in calendar runs for a week from its start; the next one may start once it has ended.
constexpr std::int64_t CALENDAR_SECONDS = 7 * DAY;

constexpr std::string_view CHEST = "chest";
constexpr std::string_view ENERGY = "energy";
constexpr std::string_view DAILY = "daily";

/// A seed that nobody can foretell, unless testers made the clock stand: then the player's dice for the day throw it,
/// so that a run against that clock meets the same offers every time. Never 0, the seed of a game that has had
/// none, nor negative.
std::int64_t NewSeed(const ServerClock& clock, std::int64_t userId, std::int64_t previous) {
    std::optional<std::mt19937_64> dice;
    if (clock.stands) {
        dice = Dice(clock, userId, "store seed");
    }
    for (;;) {
        std::uint64_t number = 0;
        if (dice) {
            number = (*dice)();
        } else {
            std::array<std::uint8_t, 8> bytes{};
            StrongRandomBytes(bytes);
            std::memcpy(&number, bytes.data(), bytes.size());
        }
        const auto seed = static_cast<std::int64_t>(number >> 1);
        if (seed != 0 && seed != previous) {
            return seed;
        }
    }
}

JsonObject DailyObject(const Timer& timer, bool newCalendar) {
    JsonObject daily;
    daily["ts"] = JsonValue(timer.endsAt);
    daily["nc"] = JsonValue(newCalendar);
    return daily;
}

JsonObject EnergyReset(std::int64_t endsAt, bool reset) {
    JsonObject energy;
    energy["ts"] = JsonValue(endsAt);
    energy["r"] = JsonValue(reset);
    return energy;
}

Reply OneMember(std::string_view name, JsonObject value) {
    JsonObject reply;
    reply[std::string(name)] = JsonValue(std::move(value));
    return Reply::Ok(std::move(reply));
}

Reply OpenChest(PlatformCall& call) {
    const auto eventId = Argument(call, "event_id", -1, INT64_MAX);
    const auto cooldown = Argument(call, "cooldown", 0, MAX_COOLDOWN_SECONDS);
    if (!eventId || !cooldown) {
        return BadArgument(!eventId ? "event_id" : "cooldown");
    }
    const std::int64_t user = *call.UserId();
    const std::int64_t now = call.Now();
    const std::optional<Timer> timer = ReadTimer(call.Db(), user, CHEST);
    // A new tournament brings the chest back at once, as it does in the game.
    const bool opens = !timer || timer->eventId != *eventId || now >= timer->endsAt;
    Timer next = timer.value_or(Timer{});
    if (opens) {
        next = Timer{now + *cooldown, *eventId};
        WriteTimer(call.Db(), user, CHEST, next);
    }
    JsonObject chest;
    chest["ts"] = JsonValue(next.endsAt);
    chest["o"] = JsonValue(opens);
    return OneMember("chest", std::move(chest));
}

Reply ResetEnergy(PlatformCall& call) {
    // The player has bought a new period: the running one ends now, and the next matchmaking starts another.
    WriteTimer(call.Db(), *call.UserId(), ENERGY, Timer{0, 0});
    return OneMember("energy", EnergyReset(0, true));
}

Reply DailyGet(PlatformCall& call) {
    const std::int64_t user = *call.UserId();
    const std::int64_t now = call.Now();
    std::optional<Timer> timer = ReadTimer(call.Db(), user, DAILY);
    const bool newCalendar = !timer || now >= timer->endsAt;
    if (newCalendar) {
        timer = Timer{now + CALENDAR_SECONDS, 0};
        WriteTimer(call.Db(), user, DAILY, *timer);
    }
    return OneMember("daily", DailyObject(*timer, newCalendar));
}

Reply StoreSeed(PlatformCall& call) {
    if (!IsOptionalFlag(call, "reset_seed")) {
        return BadArgument("reset_seed");
    }
    // Asking again before the day ends gives the same seed: the offers change only with the day.
    JsonObject reply;
    reply["store"] = JsonValue(StoreObject(call.Db(), *call.UserId(), call.Clock()));
    return Reply::Ok(std::move(reply));
}

/// The debugging calls move only the caller's own timers, and only on a server that allows them.
std::optional<Reply> RefuseAdmin(const PlatformCall& call) {
    if (!call.Settings().allowAdmin) {
        return GameFail(GameError::BadRequest, "This server takes no debugging calls.");
    }
    const std::optional<std::int64_t> target = Whole(call.Msg()["tessix_id"], INT64_MIN, INT64_MAX);
    if (!target || *target != *call.UserId()) {
        return GameFail(GameError::BadRequest, "A debugging call may move only the caller's own timers.");
    }
    return std::nullopt;
}

Reply AdminDaily(PlatformCall& call) {
    if (std::optional<Reply> refused = RefuseAdmin(call)) {
        return *refused;
    }
    const auto cooldown = Argument(call, "cooldown", 0, MAX_COOLDOWN_SECONDS);
    if (!cooldown) {
        return BadArgument("cooldown");
    }
    const Timer timer{call.Now() + *cooldown, 0};
    WriteTimer(call.Db(), *call.UserId(), DAILY, timer);
    return OneMember("daily", DailyObject(timer, *cooldown == 0));
}

Reply AdminEnergy(PlatformCall& call) {
    if (std::optional<Reply> refused = RefuseAdmin(call)) {
        return *refused;
    }
    const auto cooldown = Argument(call, "cooldown", 0, MAX_COOLDOWN_SECONDS);
    if (!cooldown) {
        return BadArgument("cooldown");
    }
    const std::int64_t endsAt = *cooldown == 0 ? 0 : call.Now() + *cooldown;
    WriteTimer(call.Db(), *call.UserId(), ENERGY, Timer{endsAt, 0});
    return OneMember("energy", EnergyReset(endsAt, *cooldown == 0));
}

Reply AdminChest(PlatformCall& call) {
    if (std::optional<Reply> refused = RefuseAdmin(call)) {
        return *refused;
    }
    const auto eventId = Argument(call, "event_id", -1, INT64_MAX);
    const auto cooldown = Argument(call, "cooldown", 0, MAX_COOLDOWN_SECONDS);
    if (!eventId || !cooldown) {
        return BadArgument(!eventId ? "event_id" : "cooldown");
    }
    const std::int64_t now = call.Now();
    WriteTimer(call.Db(), *call.UserId(), CHEST, Timer{now + *cooldown, *eventId});
    return OneMember("chest", ChestObject(call.Db(), *call.UserId(), now));
}

} // namespace

const GameTables& Tables(const PlatformCall& call) {
    return TablesOf(call.Settings().contentDir);
}

std::optional<std::int64_t> Whole(const JsonValue& value, std::int64_t least, std::int64_t most) {
    const std::optional<std::int64_t> number = value.AsInt64();
    return number && *number >= least && *number <= most ? number : std::nullopt;
}

std::optional<std::int64_t> Argument(const PlatformCall& call, std::string_view name, std::int64_t least,
                                     std::int64_t most) {
    return Whole(call.Msg()[name], least, most);
}

std::optional<std::int64_t> OptionalArgument(const PlatformCall& call, std::string_view name, std::int64_t least,
                                             std::int64_t most, std::int64_t fallback) {
    return call.Msg().Find(name) ? Argument(call, name, least, most) : std::optional(fallback);
}

bool IsOptionalFlag(const PlatformCall& call, std::string_view name) {
    const JsonValue* flag = call.Msg().Find(name);
    return !flag || flag->AsBool();
}

Reply BadArgument(std::string_view name) {
    return GameFail(GameError::BadRequest, "The argument " + std::string(name) + " is missing or out of range.");
}

std::optional<Timer> ReadTimer(sql::Connection& db, std::int64_t userId, std::string_view name) {
    sql::Statement& find = db.Prepare("SELECT ends_at, event_id FROM game_timers WHERE user_id = ? AND name = ?");
    find.Bind(1, userId).Bind(2, std::string(name));
    std::optional<Timer> timer;
    if (find.Step()) {
        timer = Timer{find.Int(0), find.Int(1)};
    }
    find.Reset();
    return timer;
}

void WriteTimer(sql::Connection& db, std::int64_t userId, std::string_view name, Timer timer) {
    db.Prepare("INSERT INTO game_timers (user_id, name, ends_at, event_id) VALUES (?, ?, ?, ?) "
               "ON CONFLICT (user_id, name) DO UPDATE SET ends_at = excluded.ends_at, event_id = excluded.event_id")
        .Bind(1, userId)
        .Bind(2, std::string(name))
        .Bind(3, timer.endsAt)
        .Bind(4, timer.eventId)
        .Run();
}

JsonObject ChestObject(sql::Connection& db, std::int64_t userId, std::int64_t now) {
    const Timer timer = ReadTimer(db, userId, CHEST).value_or(Timer{});
    JsonObject chest;
    chest["ts"] = JsonValue(timer.endsAt);
    chest["o"] = JsonValue(now >= timer.endsAt);
    return chest;
}

JsonObject StoreObject(sql::Connection& db, std::int64_t userId, const ServerClock& clock) {
    const std::int64_t now = clock.seconds;
    sql::Statement& find = db.Prepare("SELECT seed, ends_at FROM game_store_seeds WHERE user_id = ?");
    find.Bind(1, userId);
    std::optional<std::pair<std::int64_t, std::int64_t>> held;
    if (find.Step()) {
        held.emplace(find.Int(0), find.Int(1));
    }
    find.Reset();
    if (!held || now >= held->second) {
        held.emplace(NewSeed(clock, userId, held ? held->first : 0), (now / DAY + 1) * DAY);
        db.Prepare("INSERT INTO game_store_seeds (user_id, seed, ends_at) VALUES (?, ?, ?) "
                   "ON CONFLICT (user_id) DO UPDATE SET seed = excluded.seed, ends_at = excluded.ends_at")
            .Bind(1, userId)
            .Bind(2, held->first)
            .Bind(3, held->second)
            .Run();
    }
    JsonObject offers;
    offers["seed"] = JsonValue(held->first);
    offers["ts"] = JsonValue(held->second);
    JsonObject store;
    store["offers"] = JsonValue(std::move(offers));
    return store;
}

JsonObject EnergyObject(sql::Connection& db, std::int64_t userId, std::int64_t now, std::int64_t cooldown) {
    Timer timer = ReadTimer(db, userId, ENERGY).value_or(Timer{});
    if (now >= timer.endsAt) {
        timer = Timer{now + cooldown, 0};
        WriteTimer(db, userId, ENERGY, timer);
    }
    JsonObject energy;
    energy["ts"] = JsonValue(timer.endsAt);
    return energy;
}

std::int64_t FactionOf(sql::Connection& db, std::int64_t userId) {
    sql::Statement& find = db.Prepare("SELECT faction FROM game_players WHERE user_id = ?");
    find.Bind(1, userId);
    const std::int64_t faction = find.Step() ? find.Int(0) : 0;
    find.Reset();
    return faction;
}

} // namespace game

void AddTimerRoutes(RouteTable& routes) {
    using namespace game;
    routes.AddGame("/2/chest/open", OpenChest);
    routes.AddGame("/event/reset_energy", ResetEnergy);
    routes.AddGame("/daily/get", DailyGet);
    routes.AddGame("/store/seed", StoreSeed);
    routes.AddGame("/admin/daily/set_timer", AdminDaily);
    routes.AddGame("/admin/event/set_energy_timer", AdminEnergy);
    routes.AddGame("/admin/chest/set_timer", AdminChest);
}

} // namespace vusk::server
