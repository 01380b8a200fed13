#pragma once

#include "server/Routes.h"

namespace vusk::server {

/// `status`, `clock` and `keys`.
void AddAdminCommands(RouteTable& routes);

} // namespace vusk::server
