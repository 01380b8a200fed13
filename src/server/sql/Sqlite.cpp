#include "server/sql/Backends.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <sqlite3.h>
#include <thread>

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
    bool IsRunning() const override { return m_started && !m_done; }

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

/// What the connections of one process to one file share.
///
/// SQLite lets one writer in at a time and makes the others sleep and retry, by steps of up to 100 ms. Within one
/// process the writers of a file queue on `writers` instead, so each goes in the moment the one before is done; the
/// sleeping is left for writers of other processes.
///
/// A commit in WAL mode is not synced to disk, but the checkpoint that copies the log into the file is, and SQLite
/// would run it inside whichever commit found the log long: that request would wait for the disk. A thread of its own
/// checkpoints instead, woken when the log has grown.
class SharedFile {
public:
    static std::shared_ptr<SharedFile> For(const std::string& path) {
        static std::mutex registry;
        static std::map<std::string, std::weak_ptr<SharedFile>> files;
        std::lock_guard hold(registry);
        std::shared_ptr<SharedFile> file = files[path].lock();
        if (!file) {
            file = std::make_shared<SharedFile>(path);
            files[path] = file;
        }
        return file;
    }

    explicit SharedFile(std::string path) : m_path(std::move(path)), m_thread([this] { Checkpoints(); }) {}
    ~SharedFile() {
        {
            std::lock_guard hold(m_mutex);
            m_stop = true;
        }
        m_wake.notify_one();
        m_thread.join();
    }

    /// Called by SQLite after each commit, with the pages that the log holds.
    static int LogGrew(void* file, sqlite3*, const char*, int pages) {
        constexpr int CHECKPOINT_PAGES = 1000;
        if (pages >= CHECKPOINT_PAGES) {
            auto* shared = static_cast<SharedFile*>(file);
            {
                std::lock_guard hold(shared->m_mutex);
                shared->m_due = true;
            }
            shared->m_wake.notify_one();
        }
        return SQLITE_OK;
    }

    std::mutex writers;

private:
    /// How long the checkpoint that pauses the writers waits for readers to finish before it gives up until later.
    static constexpr int CHECKPOINT_WAIT_MS = 200;
    /// Pages of log, 4 KiB each, past which the writers pause for a checkpoint: 64 MiB.
    static constexpr int RESTART_PAGES = 16384;

    /// A connection knows the file to be in WAL mode only once it has read it.
    bool Open(sqlite3*& database) {
        if (sqlite3_open_v2(m_path.c_str(), &database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) ==
                SQLITE_OK &&
            sqlite3_busy_timeout(database, CHECKPOINT_WAIT_MS) == SQLITE_OK &&
            sqlite3_exec(database, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr) == SQLITE_OK) {
            return true;
        }
        sqlite3_close_v2(database);
        database = nullptr;
        return false;
    }

    void Checkpoints() {
        sqlite3* database = nullptr;
        std::unique_lock hold(m_mutex);
        while (true) {
            m_wake.wait(hold, [this] { return m_due || m_stop; });
            if (m_stop) {
                break;
            }
            m_due = false;
            hold.unlock();
            if (database || Open(database)) {
                // A passive checkpoint waits for nobody: it copies what no reader still needs, and the next one
                // copies the rest. But while writers never pause, the log is never all copied at a moment when a
                // writer could start it afresh, and it would grow without end; so when it has grown long, the
                // writers of this process wait while the log is copied whole and started again.
                int logPages = 0;
                sqlite3_wal_checkpoint_v2(database, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logPages, nullptr);
                if (logPages >= RESTART_PAGES) {
                    std::lock_guard pause(writers);
                    sqlite3_wal_checkpoint_v2(database, nullptr, SQLITE_CHECKPOINT_RESTART, nullptr, nullptr);
                }
            }
            hold.lock();
        }
        sqlite3_close_v2(database);
    }

    std::string m_path;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_due = false;
    bool m_stop = false;
    std::thread m_thread;
};

class SqliteConnection final : public Connection {
public:
    explicit SqliteConnection(const std::string& path) : m_file(SharedFile::For(path)) {
        // SQLite counts its memory under one lock for the whole process unless told not to.
        static const bool configured = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;
        (void)configured;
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
        // A statement that may have to undo part of itself keeps what it changed in a journal of its own, and one
        // with RETURNING keeps its rows aside; both belong in memory, not in a file made and removed for each.
        Execute("PRAGMA temp_store = MEMORY");
        sqlite3_wal_hook(m_database, &SharedFile::LogGrew, m_file.get());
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
        m_writing = std::unique_lock(m_file->writers);
        try {
            Execute("BEGIN IMMEDIATE");
        } catch (...) {
            m_writing = {};
            throw;
        }
    }
    // Nothing here stops a write, since switching SQLite to reading only would make it prepare every statement
    // afresh; PostgreSQL refuses one, so the tests on it find a route that writes in a read.
    void BeginRead() override {
        ResetStatements();
        Execute("BEGIN");
    }
    void Commit() override {
        Execute("COMMIT");
        EndTransaction();
    }
    void Rollback() override {
        if (!sqlite3_get_autocommit(m_database)) {
            Execute("ROLLBACK");
        }
        EndTransaction();
    }
    // The write lock that Begin takes already holds every other writer off.
    void LockSchema() override {}
    bool IsUsable() const override { return true; }

protected:
    std::unique_ptr<Statement> DoPrepare(std::string_view sql) override {
        return std::make_unique<SqliteStatement>(m_database, sql);
    }

private:
    void EndTransaction() { m_writing = {}; }

    sqlite3* m_database = nullptr;
    std::shared_ptr<SharedFile> m_file;
    std::unique_lock<std::mutex> m_writing;
};

} // namespace

std::unique_ptr<Connection> ConnectSqlite(const std::string& path) {
    return std::make_unique<SqliteConnection>(path);
}

} // namespace vusk::server::sql
