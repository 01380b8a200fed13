#pragma once

#include <string_view>

namespace vusk::server {

/// Writes one line to the server's log (its standard error), stamped with the time. Lines from many threads never
/// mix. Nothing that identifies a player or proves who they are is ever passed here: no token, session or profile.
void Log(std::string_view line);

} // namespace vusk::server
