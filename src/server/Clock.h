#pragma once

#include "server/sql/Database.h"

#include <random>

namespace vusk::server {

/// The system's time, in whole seconds since 1970. Sessions and nonces keep it whatever the testers' clock says:
/// they guard the server, and a tester who moves the game's time must not move their lives with it.
std::int64_t SystemSeconds();

/// The game's time on the server, shared by every process on the store: the system's time plus the offset that
/// testers set, or, while the testers' clock stands, the moment that it stands at, which only their moves change.
struct ServerClock {
    std::int64_t seconds = 0;
    bool stands = false;
};
ServerClock ReadServerClock(sql::Connection& connection);
/// The seconds of ReadServerClock: what every route and tester command reads as the server's time.
std::int64_t ServerSeconds(sql::Connection& connection);

/// The offset in seconds that testers add to the system's time while the clock runs.
std::int64_t ClockOffset(sql::Connection& connection);
void SetClockOffset(sql::Connection& connection, std::int64_t seconds);
/// Moves the server's time by this much, whether the clock runs or stands.
void MoveClock(sql::Connection& connection, std::int64_t seconds);
/// Stops the server's time at its present moment; from then on only MoveClock changes it. A clock that stands
/// already keeps its moment.
void StandClock(sql::Connection& connection);
/// Back to the system's time, running.
void ResetClock(sql::Connection& connection);

/// Reads a tester's clock move: a sign, a whole number and a unit of s, m, h or d ("+3d", "-1h", "+90s").
/// Nothing for any other text, or for a move past a hundred years.
std::optional<std::int64_t> ParseClockMove(std::string_view text);

/// The dice for one of the server's throws. While the clock stands they are the same for the same player, moment,
/// purpose and count, so that a test or a simulation against a standing clock plays the same every time; the count
/// tells apart two throws for one purpose that a player may make within one second. While the clock runs they come
/// from the system's random source.
std::mt19937_64 Dice(const ServerClock& clock, std::int64_t player, std::string_view purpose, std::int64_t count = 0);

} // namespace vusk::server
