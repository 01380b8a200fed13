#include "server/platform/PlatformRoutes.h"

namespace vusk::server {

void AddTimeRoute(RouteTable& routes) {
    // Clients trust this more than their own clocks, so it follows the testers' clock like every other route.
    routes.AddPlatform(
        "/time", SessionUse::Ignored,
        [](PlatformCall& call) {
            JsonObject reply;
            reply["utc"] = JsonValue(call.Now());
            return Reply::Ok(std::move(reply));
        },
        Access::ReadsOnly);
}

} // namespace vusk::server
