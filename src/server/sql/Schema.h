#pragma once

#include "server/sql/Database.h"

#include <span>

namespace vusk::server::sql {

/// One step of the schema. Each topic of the server numbers its own steps from 1, so that two topics can grow at the
/// same time; a step that has run is never changed, only followed by another. The text may hold several statements
/// and must be SQL that SQLite and PostgreSQL both accept (BIGINT, TEXT, ON CONFLICT, RETURNING; no AUTOINCREMENT).
struct Migration {
    std::string_view topic;
    int number;
    std::string_view sql;
    /// Run on PostgreSQL in place of `sql` when given, for what only that back end has, such as its sequences.
    std::string_view postgresSql = {};
};

/// Runs, in order and in one transaction, every step that the store has not run yet. Two processes that start at
/// once run each step once. Throws Error when a step fails, and then changes nothing.
void Migrate(Connection& connection, std::span<const Migration> migrations);

/// The next number of the sequence `name`, from 1, shared by every process on the store. Numbers are never given
/// twice; on PostgreSQL a transaction that is rolled back may leave a gap.
std::int64_t NextId(Connection& connection, std::string_view name);

/// The sequences that PostgreSQL keeps as sequences of its own, named `name` + "_ids", which a migration makes. A
/// transaction takes a number of one without holding a lock on it, so that two writers that each take one never
/// wait for each other; the others are rows of the table "sequences", which a taker holds until it commits.
inline constexpr std::string_view NATIVE_SEQUENCES[] = {"inbox_messages"};

} // namespace vusk::server::sql
