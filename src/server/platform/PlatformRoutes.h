#pragma once

#include "server/Routes.h"

namespace vusk::server {

/// "/handshake": the address that clients use from then on.
void AddHandshakeRoute(RouteTable& routes);
/// "/time": the server's clock.
void AddTimeRoute(RouteTable& routes);

} // namespace vusk::server
