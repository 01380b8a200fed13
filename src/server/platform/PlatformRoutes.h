#pragma once

#include "server/Routes.h"

namespace vusk::server {

/// "/handshake": the address that clients use from then on.
void AddHandshakeRoute(RouteTable& routes);
/// "/time": the server's clock.
void AddTimeRoute(RouteTable& routes);
/// "/user/login/create", "/user/login/login", "/user/login/friendslist" and "/user/alias": the players' accounts.
void AddAccountRoutes(RouteTable& routes);
/// "/device/set" and "/device/register/apn": the devices that players use, and their push tokens.
void AddDeviceRoutes(RouteTable& routes);
/// "/user/state/…" and "/public/user/state/…": a private dictionary for each player, and a text that others read.
void AddUserStateRoutes(RouteTable& routes);
/// "/blob/…": the index of each player's stored objects.
void AddBlobRoutes(RouteTable& routes);

} // namespace vusk::server
