#pragma once

#include "server/sql/Schema.h"

#include <vector>

namespace vusk::server {

/// Every step of the server's schema, topic by topic, in the order that they run.
std::vector<sql::Migration> AllMigrations();

} // namespace vusk::server
