#pragma once

#include "server/sql/Database.h"

namespace vusk::server::sql {

/// A connection to the SQLite file at `path`, made if it is missing, in write-ahead mode.
std::unique_ptr<Connection> ConnectSqlite(const std::string& path);

/// A connection to a PostgreSQL server, by its connection text.
std::unique_ptr<Connection> ConnectPostgres(const std::string& target);

} // namespace vusk::server::sql
