/*
 * Fills one route table with the routes of the server's separate areas, each added by its own
 * function.
 */
#include "server/Server.h"
#include "server/admin/AdminCommands.h"
#include "server/game/GameRoutes.h"
#include "server/platform/PlatformRoutes.h"

namespace vusk::server {

// Adds to the caller's table in place and returns nothing.
void AddAllRoutes(RouteTable& routes) {
    AddHandshakeRoute(routes);
    AddTimeRoute(routes);
    AddAccountRoutes(routes);
    AddDeviceRoutes(routes);
    AddRewardRoutes(routes);
    AddUserStateRoutes(routes);
    AddBlobRoutes(routes);
    AddAppConfigRoutes(routes);
    AddXPromoRoutes(routes);
    AddInboxRoutes(routes);
    // The inbox's admin commands have their own call, apart from AddAdminCommands below.
    AddInboxAdminCommands(routes);
    AddEventRoutes(routes);
    AddLeaderboardRoutes(routes);
    AddPollRoutes(routes);
    AddPlayerRoutes(routes);
    AddTimerRoutes(routes);
    AddMatchRoutes(routes);
    AddFactionRoutes(routes);
    AddAdminCommands(routes);
}

} // namespace vusk::server
