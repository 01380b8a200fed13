/*
 * Holds what both back ends share: cached statements, transactions that roll back by themselves,
 * and a pool of connections. Acquire leases an idle connection or opens another below the limit,
 * and the lease's destructor returns it through Release. Statements belong to their connection, so
 * they stay prepared from one lease to the next.
 */
#include "server/sql/Database.h"

#include "server/sql/Backends.h"

#include <algorithm>

namespace vusk::server::sql {

std::int64_t Statement::Run() {
    while (Step()) {
    }
    return Changes();
}

// The map holds pointers, so a returned reference survives its growth. Asking for the same text
// again resets and returns the same object.
Statement& Connection::Prepare(std::string_view sql) {
    auto found = m_statements.find(std::string(sql));
    if (found == m_statements.end()) {
        found = m_statements.emplace(std::string(sql), DoPrepare(sql)).first;
    } else {
        found->second->Reset();
    }
    return *found->second;
}

// The plain form, in two transactions: a failed write is rolled back and rethrown, and no read
// begins.
void Connection::BeginReadAfter(Statement& write) {
    Begin();
    try {
        write.Run();
        Commit();
    } catch (...) {
        Rollback();
        throw;
    }
    BeginRead();
}

void Connection::ResetStatements() {
    for (auto& [text, statement] : m_statements) {
        if (statement->IsRunning()) {
            statement->Reset();
        }
    }
}

Transaction::Transaction(Connection& connection, Mode mode) : m_connection(connection) {
    if (mode == Read) {
        m_connection.BeginRead();
    } else {
        m_connection.Begin();
    }
}

// If this throws, the destructor does not run, so BeginReadAfter has to clean up its own write.
Transaction::Transaction(Connection& connection, Statement& write) : m_connection(connection) {
    m_connection.BeginReadAfter(write);
}

Transaction::~Transaction() {
    if (m_open) {
        try {
            m_connection.Rollback();
        } catch (const Error&) {
            // A broken link has rolled back by itself.
        }
    }
}

void Transaction::Commit() {
    m_connection.Commit();
    // Reached only when the commit succeeded; after a failed one the destructor still rolls back.
    m_open = false;
}

Location Location::Parse(std::string_view text) {
    if (text.starts_with("postgresql://") || text.starts_with("postgres://")) {
        return {Backend::Postgres, std::string(text)};
    }
    return {Backend::Sqlite, std::string(text)};
}

std::unique_ptr<Connection> Connect(const Location& location) {
    return location.backend == Backend::Postgres ? ConnectPostgres(location.target) : ConnectSqlite(location.target);
}

Database::Lease::Lease(Database& database, std::unique_ptr<Connection> connection)
    : m_database(&database), m_connection(std::move(connection)) {}

Database::Lease::~Lease() {
    // A lease that was moved from holds no connection and returns nothing.
    if (m_connection) {
        m_database->Release(std::move(m_connection));
    }
}

Database::Database(Location location, int maxConnections)
    : m_location(std::move(location)), m_maxConnections(std::max(1, maxConnections)) {
    m_idle.push_back(Connect(m_location));
    m_open = 1;
}

Database::Lease Database::Acquire() {
    std::unique_lock lock(m_mutex);
    m_returned.wait(lock, [this] { return !m_idle.empty() || m_open < m_maxConnections; });
    if (!m_idle.empty()) {
        std::unique_ptr<Connection> connection = std::move(m_idle.back());
        m_idle.pop_back();
        return Lease(*this, std::move(connection));
    }
    // The place is counted before the lock is released, so threads connecting at the same time
    // cannot exceed the limit.
    ++m_open;
    lock.unlock();
    try {
        return Lease(*this, Connect(m_location));
    } catch (...) {
        lock.lock();
        // Gives the place back and wakes a waiter, which may now try to connect itself.
        --m_open;
        m_returned.notify_one();
        throw;
    }
}

void Database::Release(std::unique_ptr<Connection> connection) {
    const bool usable = connection->IsUsable();
    if (!usable) {
        // Closed before the lock is taken, so that other threads do not wait for it.
        connection.reset();
    }
    std::lock_guard lock(m_mutex);
    if (usable) {
        m_idle.push_back(std::move(connection));
    } else {
        --m_open;
    }
    m_returned.notify_one();
}

} // namespace vusk::server::sql
