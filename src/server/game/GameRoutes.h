#pragma once

#include "server/Routes.h"
#include "server/game/GameError.h"

#include <optional>

namespace vusk::server {

struct GameTables;

/// "/2/user/login", "/2/user/update", "/user/profile" and "/user/profile_loss": the player's own account on the game
/// server, the dungeon that others attack, and the copies of the saved game.
void AddPlayerRoutes(RouteTable& routes);
/// "/2/chest/open", "/event/reset_energy", "/daily/get", "/store/seed" and the three "/admin/…" timer calls.
void AddTimerRoutes(RouteTable& routes);
/// "/event", "/5/event/matchmake", "/event/set_energy", the two score reports and "/event/reset_msgs".
void AddMatchRoutes(RouteTable& routes);
/// "/event/faction_scores", "/faction/recommend", "/event/faction/result", "/event/faction/reward/claim" and
/// "/event/faction/underdog".
void AddFactionRoutes(RouteTable& routes);

namespace game {

/// The longest cool-down that a call may ask for.
constexpr std::int64_t MAX_COOLDOWN_SECONDS = 366 * 86400;

/// The game's tables of the server's content folder.
const GameTables& Tables(const PlatformCall& call);

/// A JSON integer within the bounds, or nothing.
std::optional<std::int64_t> Whole(const JsonValue& value, std::int64_t least, std::int64_t most);
/// An argument that the call must have: a JSON integer within the bounds.
std::optional<std::int64_t> Argument(const PlatformCall& call, std::string_view name, std::int64_t least,
                                     std::int64_t most);
/// An argument that may be left out; `fallback` then. Nothing when it is there but not an integer in the bounds.
std::optional<std::int64_t> OptionalArgument(const PlatformCall& call, std::string_view name, std::int64_t least,
                                             std::int64_t most, std::int64_t fallback);
/// Whether a member that may be left out is a boolean when it is there.
bool IsOptionalFlag(const PlatformCall& call, std::string_view name);

Reply BadArgument(std::string_view name);

/// A timer of the player: when it ends, and the event that it belongs to.
struct Timer {
    std::int64_t endsAt = 0;
    std::int64_t eventId = 0;
};
std::optional<Timer> ReadTimer(sql::Connection& db, std::int64_t userId, std::string_view name);
void WriteTimer(sql::Connection& db, std::int64_t userId, std::string_view name, Timer timer);

/// The attack chest as the game reads it: {"ts": when it may open next, "o": whether it may open now}.
JsonObject ChestObject(sql::Connection& db, std::int64_t userId, std::int64_t now);
/// The daily store's {"offers": {"seed", "ts"}}. A seed lasts until the day ends, by the server's clock; a new day
/// brings a new seed, and with it a new "ts". While the clock stands the seed is thrown from the server's dice.
JsonObject StoreObject(sql::Connection& db, std::int64_t userId, const ServerClock& clock);
/// The attack energy's period: a running one is kept, an ended one starts again for `cooldown` seconds.
/// Gives {"ts": when it ends}.
JsonObject EnergyObject(sql::Connection& db, std::int64_t userId, std::int64_t now, std::int64_t cooldown);

/// The player's faction as last uploaded; 0 for none.
std::int64_t FactionOf(sql::Connection& db, std::int64_t userId);

} // namespace game

} // namespace vusk::server
