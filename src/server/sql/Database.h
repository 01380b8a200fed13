#pragma once

#include "base/Bytes.h"

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vusk::server::sql {

/// A failure of the store: a connection lost, a statement refused, a disk full. The message is the back end's.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// One prepared statement of one connection. Values are bound by position, counting from 1, to the `?` marks of its
/// text; nothing from outside is ever pasted into SQL. Binding after a run starts the statement afresh.
class Statement {
public:
    virtual ~Statement() = default;

    virtual Statement& Bind(int index, std::int64_t value) = 0;
    virtual Statement& Bind(int index, double value) = 0;
    virtual Statement& Bind(int index, std::string_view value) = 0;
    virtual Statement& BindBlob(int index, ByteView value) = 0;
    virtual Statement& BindNull(int index) = 0;
    Statement& Bind(int index, int value) { return Bind(index, std::int64_t{value}); }
    Statement& Bind(int index, const char* value) { return Bind(index, std::string_view(value)); }
    Statement& Bind(int index, const std::string& value) { return Bind(index, std::string_view(value)); }

    /// Runs the statement on the first call and moves to the next row of its result on each later one; false when
    /// there are no more rows. A statement that returns nothing gives false at once.
    virtual bool Step() = 0;
    /// Runs a statement that returns no rows, and gives the number of rows that it changed.
    std::int64_t Run();

    /// The columns of the current row, counting from 0.
    virtual bool IsNull(int column) const = 0;
    virtual std::int64_t Int(int column) const = 0;
    virtual double Real(int column) const = 0;
    virtual std::string Text(int column) const = 0;
    virtual Bytes Blob(int column) const = 0;

    /// The rows that the last run inserted, changed or deleted.
    virtual std::int64_t Changes() const = 0;

    /// Ends the current run and forgets the bound values, so that the statement can be bound and run again.
    virtual void Reset() = 0;
    /// Whether a run has started and not yet reached its end.
    virtual bool IsRunning() const = 0;
};

enum class Backend { Sqlite, Postgres };

/// One connection to the store, used by one thread at a time. Statements are prepared once and kept, keyed by their
/// text, so that the same text on the same connection is never parsed twice.
class Connection {
public:
    virtual ~Connection() = default;

    virtual Backend Kind() const = 0;

    /// The prepared statement for `sql`, reset and with nothing bound. It stays valid as long as the connection.
    /// Reset a statement whose rows are not all read once done with it: on SQLite an unfinished read holds a
    /// snapshot of the store that a later write of the same connection would fail on.
    Statement& Prepare(std::string_view sql);
    /// Runs text that binds nothing and returns nothing: a schema change or a setting.
    virtual void Execute(std::string_view sql) = 0;

    /// A transaction that will write. It takes the store's write lock at once where the back end has one, so that
    /// two writers never deadlock by upgrading their reads.
    virtual void Begin() = 0;
    /// A transaction that only reads. It waits for no writer and no writer waits for it; writing in it fails.
    virtual void BeginRead() = 0;
    /// Runs `write`, a statement bound and not yet run that returns no rows, and commits it; then begins a
    /// transaction that only reads, as BeginRead does. Where the back end can, the write goes to the store with the
    /// read's first statement, in one trip, and so does the read's end, so that a read of one statement costs one
    /// trip in all. The write has run (and its Changes() tell what it did) once the read's first statement has run,
    /// or else once the read is committed, which then runs it; a read rolled back before its first statement may
    /// leave it unrun. Nothing in the read can write.
    virtual void BeginReadAfter(Statement& write);
    /// Runs `first`, a statement bound and not yet run that returns no rows, in the transaction ahead of the next
    /// statement; where the back end can, in one trip with it. It has run (and its Changes() tell what it did) once
    /// that statement has, or once SendHeld or the end of the transaction has run it; outside a transaction it runs
    /// at once.
    virtual void SendWithNext(Statement& first) { first.Run(); }
    /// Runs at once what SendWithNext holds, if it has not gone yet. Several may be held, and go in the order held;
    /// binding or resetting one that is held sends them first, with the values they were held with. What is still
    /// held when the transaction commits goes with the commit, in one trip.
    virtual void SendHeld() {}
    /// Whether `statement` is held by SendWithNext and has not run yet.
    virtual bool Holds(const Statement& /*statement*/) const { return false; }
    virtual void Commit() = 0;
    virtual void Rollback() = 0;

    /// Holds every other process off the schema until the current transaction ends.
    virtual void LockSchema() = 0;

    /// False once the link to the store is broken, so that the connection is dropped rather than reused.
    virtual bool IsUsable() const = 0;

protected:
    virtual std::unique_ptr<Statement> DoPrepare(std::string_view sql) = 0;
    /// Lets a back end finish its statements before it closes.
    void ClearStatements() { m_statements.clear(); }
    /// Ends every run in progress, as at the start of a transaction.
    void ResetStatements();

private:
    std::unordered_map<std::string, std::unique_ptr<Statement>> m_statements;
};

/// Rolls back unless committed, so that a failure half-way through a change leaves the store as it was.
class Transaction {
public:
    enum Mode { Write, Read };

    explicit Transaction(Connection& connection, Mode mode = Write);
    /// A transaction that only reads, after `write` has run and committed (Connection::BeginReadAfter).
    Transaction(Connection& connection, Statement& write);
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction();

    void Commit();

private:
    Connection& m_connection;
    bool m_open = true;
};

/// Where the store is: a SQLite file, or a PostgreSQL connection text ("postgresql://…").
struct Location {
    Backend backend = Backend::Sqlite;
    std::string target;

    /// A text that begins with "postgresql://" or "postgres://" names a PostgreSQL server; anything else is the path
    /// of a SQLite file.
    static Location Parse(std::string_view text);
};

/// Opens one new connection. Throws Error when the store cannot be reached.
std::unique_ptr<Connection> Connect(const Location& location);

/// The connections of one process. Each request takes one for its whole run and gives it back after, so a thread
/// never waits for another's statements; connections are made as they are first needed and then kept, up to a
/// limit, past which a request waits for one to come back (a PostgreSQL server takes a hundred by default, for every
/// process together). Nothing that holds a lease may wait for another.
class Database {
public:
    class Lease {
    public:
        Lease(Database& database, std::unique_ptr<Connection> connection);
        Lease(Lease&&) = default;
        ~Lease();
        Connection& operator*() const { return *m_connection; }
        Connection* operator->() const { return m_connection.get(); }

    private:
        Database* m_database;
        std::unique_ptr<Connection> m_connection;
    };

    static constexpr int DEFAULT_CONNECTIONS = 40;

    /// Connects once at once, so that a store that cannot be reached is found at start.
    explicit Database(Location location, int maxConnections = DEFAULT_CONNECTIONS);

    const Location& GetLocation() const { return m_location; }
    Lease Acquire();

private:
    friend class Lease;
    void Release(std::unique_ptr<Connection> connection);

    Location m_location;
    int m_maxConnections;
    std::mutex m_mutex;
    std::condition_variable m_returned;
    std::vector<std::unique_ptr<Connection>> m_idle;
    /// Connections made and not dropped, idle or leased.
    int m_open = 0;
};

} // namespace vusk::server::sql
