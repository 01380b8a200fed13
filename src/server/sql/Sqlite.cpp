#include "server/sql/Backends.h"

#include <sqlite3.h>

namespace vusk::server::sql {
namespace {

/// How long a writer waits for another to finish before the request fails.
constexpr int BUSY_WAIT_MS = 10000;

[[noreturn]] void Fail(sqlite3* database, std::string_view what) {
    throw Error(std::string(what) + ": " + sqlite3_errmsg(database));
}

class SqliteStatement final : public Statement {
public:
    SqliteStatement(sqlite3* database, std::string_view sql) : m_database(database) {
        if (sqlite3_prepare_v3(database, sql.data(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &m_statement,
                               nullptr) != SQLITE_OK) {
            Fail(database, "A statement of the store does not prepare");
        }
    }
    ~SqliteStatement() override { sqlite3_finalize(m_statement); }

    Statement& Bind(int index, std::int64_t value) override { return Check(sqlite3_bind_int64(Fresh(), index, value)); }
    Statement& Bind(int index, double value) override { return Check(sqlite3_bind_double(Fresh(), index, value)); }
    Statement& Bind(int index, std::string_view value) override {
        return Check(sqlite3_bind_text64(Fresh(), index, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
    }
    Statement& BindBlob(int index, ByteView value) override {
        // A blob of no bytes must still not be null.
        static const std::uint8_t nothing = 0;
        return Check(sqlite3_bind_blob64(Fresh(), index, value.empty() ? &nothing : value.data(), value.size(),
                                         SQLITE_TRANSIENT));
    }
    Statement& BindNull(int index) override { return Check(sqlite3_bind_null(Fresh(), index)); }

    bool Step() override {
        if (m_done) {
            return false;
        }
        m_started = true;
        const int result = sqlite3_step(m_statement);
        if (result == SQLITE_ROW) {
            return true;
        }
        m_done = true;
        m_changes = sqlite3_changes64(m_database);
        // Resetting at the end lets go of the statement's read snapshot; the bound values stay.
        sqlite3_reset(m_statement);
        if (result != SQLITE_DONE) {
            Fail(m_database, "A statement of the store failed");
        }
        return false;
    }

    bool IsNull(int column) const override { return sqlite3_column_type(m_statement, column) == SQLITE_NULL; }
    std::int64_t Int(int column) const override { return sqlite3_column_int64(m_statement, column); }
    double Real(int column) const override { return sqlite3_column_double(m_statement, column); }
    std::string Text(int column) const override {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
        return text ? std::string(text, std::size_t(sqlite3_column_bytes(m_statement, column))) : std::string();
    }
    Bytes Blob(int column) const override {
        const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(m_statement, column));
        return bytes ? Bytes(bytes, bytes + sqlite3_column_bytes(m_statement, column)) : Bytes();
    }
    std::int64_t Changes() const override { return m_changes; }

    void Reset() override {
        sqlite3_reset(m_statement);
        sqlite3_clear_bindings(m_statement);
        m_started = m_done = false;
        m_changes = 0;
    }

private:
    sqlite3_stmt* Fresh() {
        if (m_started) {
            sqlite3_reset(m_statement);
            m_started = m_done = false;
        }
        return m_statement;
    }
    Statement& Check(int result) {
        if (result != SQLITE_OK) {
            Fail(m_database, "A value does not bind");
        }
        return *this;
    }

    sqlite3* m_database;
    sqlite3_stmt* m_statement = nullptr;
    bool m_started = false;
    bool m_done = false;
    std::int64_t m_changes = 0;
};

class SqliteConnection final : public Connection {
public:
    explicit SqliteConnection(const std::string& path) {
        // Each connection is used by one thread at a time, so SQLite's own locks around it are not needed.
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        if (sqlite3_open_v2(path.c_str(), &m_database, flags, nullptr) != SQLITE_OK) {
            const std::string message = m_database ? sqlite3_errmsg(m_database) : "out of memory";
            sqlite3_close_v2(m_database);
            throw Error("The store " + path + " does not open: " + message);
        }
        sqlite3_busy_timeout(m_database, BUSY_WAIT_MS);
        // Readers never wait for the writer in WAL, and a commit is on disk before the request is answered: only a
        // power cut, not a killed process, can lose the last commits when syncing is NORMAL.
        Execute("PRAGMA journal_mode = WAL");
        Execute("PRAGMA synchronous = NORMAL");
        Execute("PRAGMA foreign_keys = ON");
    }
    ~SqliteConnection() override {
        ClearStatements();
        sqlite3_close_v2(m_database);
    }

    Backend Kind() const override { return Backend::Sqlite; }

    void Execute(std::string_view sql) override {
        const std::string text(sql);
        char* message = nullptr;
        if (sqlite3_exec(m_database, text.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
            const std::string why = message ? message : sqlite3_errmsg(m_database);
            sqlite3_free(message);
            throw Error("The store refused a command: " + why);
        }
    }

    void Begin() override {
        // A statement left part-way through its rows would hold an old snapshot, and writing from it fails.
        ResetStatements();
        Execute("BEGIN IMMEDIATE");
    }
    void Commit() override { Execute("COMMIT"); }
    void Rollback() override {
        if (!sqlite3_get_autocommit(m_database)) {
            Execute("ROLLBACK");
        }
    }
    // The write lock that Begin takes already holds every other writer off.
    void LockSchema() override {}
    bool IsUsable() const override { return true; }

protected:
    std::unique_ptr<Statement> DoPrepare(std::string_view sql) override {
        return std::make_unique<SqliteStatement>(m_database, sql);
    }

private:
    sqlite3* m_database = nullptr;
};

} // namespace

std::unique_ptr<Connection> ConnectSqlite(const std::string& path) {
    return std::make_unique<SqliteConnection>(path);
}

} // namespace vusk::server::sql
