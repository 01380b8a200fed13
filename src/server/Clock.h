#pragma once

#include "server/sql/Database.h"

namespace vusk::server {

/// The system's time, in whole seconds since 1970.
std::int64_t SystemSeconds();

/// The offset in seconds that testers add to the system's time, shared by every process on the store. Every route
/// reads the server's time as the system's plus this.
std::int64_t ClockOffset(sql::Connection& connection);
void SetClockOffset(sql::Connection& connection, std::int64_t seconds);

/// Reads a tester's clock move: a sign, a whole number and a unit of s, m, h or d ("+3d", "-1h", "+90s").
/// Nothing for any other text, or for a move past a hundred years.
std::optional<std::int64_t> ParseClockMove(std::string_view text);

} // namespace vusk::server
