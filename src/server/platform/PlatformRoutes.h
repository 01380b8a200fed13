#pragma once

#include "server/Routes.h"

namespace vusk::server {

/// Where clients reach this server: the configured public address or, failing that, the listening one, or the host
/// that the client asked for when the server listens on every address.
std::string PublicAddress(const ServerSettings& settings, const HttpRequest& request);

/// A player's name as others' screens show it, or nothing when it may not be one: trimmed, in capitals, at most
/// sixteen characters of letters, digits, "!", "'", "-", "_" and single spaces.
std::optional<std::string> CheckedAlias(std::string_view asked);

/// "/handshake": the address that clients use from then on.
void AddHandshakeRoute(RouteTable& routes);
/// "/time": the server's clock.
void AddTimeRoute(RouteTable& routes);
/// "/user/login/…" and "/user/alias": the players' accounts.
void AddAccountRoutes(RouteTable& routes);
/// "/device/set" and "/device/register/apn": the devices that players use, and their push tokens; "/aws/login".
void AddDeviceRoutes(RouteTable& routes);
/// "/reward/award" and "/reward/create": rewards that a player claims once; `create-reward`.
void AddRewardRoutes(RouteTable& routes);
/// "/user/state/…" and "/public/user/state/…": a private dictionary for each player, and a text that others read.
void AddUserStateRoutes(RouteTable& routes);
/// "/blob/…": the index of each player's stored objects.
void AddBlobRoutes(RouteTable& routes);
/// "/app_config/get" and the downloads of the bundles that it lists.
void AddAppConfigRoutes(RouteTable& routes);
/// The page that promotes another game, and the question which one to show.
void AddXPromoRoutes(RouteTable& routes);
/// "/inbox/v1.1/…": reading the inbox, marking messages read, a player's message to another.
void AddInboxRoutes(RouteTable& routes);
/// `post-message`: any kind of message, from the server, to one player or to all.
void AddInboxAdminCommands(RouteTable& routes);
/// "/event/v1/…": the limited-time events that the inbox points at, and the prize of a finished one.
void AddEventRoutes(RouteTable& routes);
/// "/leaderboards/post" and "/leaderboards/get".
void AddLeaderboardRoutes(RouteTable& routes);
/// "/poll/v1.2/…".
void AddPollRoutes(RouteTable& routes);

} // namespace vusk::server
