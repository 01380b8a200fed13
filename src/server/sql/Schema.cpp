/*
 * Brings the store's tables up to date and hands out numbers from named sequences. Migrate records
 * each step as a topic and number in schema_steps, and skips those found there. NextId works in
 * the caller's transaction, if there is one.
 */
#include "server/sql/Schema.h"

#include <algorithm>
#include <set>

namespace vusk::server::sql {

void Migrate(Connection& connection, std::span<const Migration> migrations) {
    Transaction transaction(connection);
    // Taken before schema_steps is read, so a second process waits here and then sees the first
    // one's steps as done.
    connection.LockSchema();
    connection.Execute("CREATE TABLE IF NOT EXISTS schema_steps (topic TEXT NOT NULL, number BIGINT NOT NULL, "
                       "PRIMARY KEY (topic, number))");
    std::set<std::pair<std::string, std::int64_t>> done;
    Statement& applied = connection.Prepare("SELECT topic, number FROM schema_steps");
    while (applied.Step()) {
        done.emplace(applied.Text(0), applied.Int(1));
    }
    applied.Reset();
    for (const Migration& migration : migrations) {
        if (done.contains({std::string(migration.topic), migration.number})) {
            continue;
        }
        const bool own = connection.Kind() == Backend::Postgres && !migration.postgresSql.empty();
        connection.Execute(own ? migration.postgresSql : migration.sql);
        connection.Prepare("INSERT INTO schema_steps (topic, number) VALUES (?, ?)")
            .Bind(1, migration.topic)
            .Bind(2, migration.number)
            .Run();
    }
    transaction.Commit();
}

std::int64_t NextId(Connection& connection, std::string_view name) {
    if (connection.Kind() == Backend::Postgres &&
        std::ranges::find(NATIVE_SEQUENCES, name) != std::end(NATIVE_SEQUENCES)) {
        Statement& native = connection.Prepare("SELECT nextval(CAST(? AS regclass))");
        // A mark can't stand for an identifier, so the name goes as text and is cast:
        // "inbox_messages" becomes "inbox_messages_ids".
        native.Bind(1, std::string(name) + "_ids");
        if (!native.Step()) {
            throw Error("A sequence gave no number");
        }
        const std::int64_t value = native.Int(0);
        native.Reset();
        return value;
    }
    // One statement both creates and advances the row: a new name gives 1, the next call conflicts
    // and gives 2.
    Statement& next = connection.Prepare("INSERT INTO sequences (name, value) VALUES (?, 1) "
                                         "ON CONFLICT (name) DO UPDATE SET value = sequences.value + 1 "
                                         "RETURNING value");
    next.Bind(1, name);
    if (!next.Step()) {
        throw Error("A sequence gave no number");
    }
    // Read before Reset, which discards the row.
    const std::int64_t value = next.Int(0);
    next.Reset();
    return value;
}

} // namespace vusk::server::sql
