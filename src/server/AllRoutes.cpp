#include "server/Server.h"
#include "server/admin/AdminCommands.h"
#include "server/platform/PlatformRoutes.h"

namespace vusk::server {

void AddAllRoutes(RouteTable& routes) {
    AddHandshakeRoute(routes);
    AddTimeRoute(routes);
    AddAccountRoutes(routes);
    AddDeviceRoutes(routes);
    AddUserStateRoutes(routes);
    AddBlobRoutes(routes);
    AddAppConfigRoutes(routes);
    AddInboxRoutes(routes);
    AddInboxAdminCommands(routes);
    AddEventRoutes(routes);
    AddLeaderboardRoutes(routes);
    AddPollRoutes(routes);
    AddAdminCommands(routes);
}

} // namespace vusk::server
