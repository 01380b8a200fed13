#pragma once

#include "base/Hash.h"
#include "server/sql/Database.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <unordered_set>
#include <utility>
#include <vector>

namespace vusk::server {

/// Records the nonces that the server has seen, and tells a new one from one seen before.
///
/// On PostgreSQL, which many processes share, each nonce is a row of `nonces`, whose key tells a repeat across all of
/// them: two copies of one request, at one process or at two, meet at the key, where the second waits for the first
/// to commit and is then refused. Each commit is written to the store's log in turn, so under load the nonces of
/// reading requests share commits: a request hands its nonce over (Submit) as it begins to read, and one of a few
/// committers, each on a connection of its own, inserts every nonce handed over since its last commit in one
/// statement, which commits them together, while the request reads; each request is answered once both its read and
/// that commit are done. A commit takes what
/// waits and never waits for more. A request that finds no other nonce being committed or waiting would gain nothing
/// by sharing and would only pay for the hand-over, so it records its own nonce in the trip of its first statement,
/// committed with that statement's read, as long as the Alone it was given lasts.
///
/// A SQLite store belongs to one process, and there a row for each nonce, nonces being random, cost a page of the
/// key's tree written to the log for every request. So on SQLite the process keeps the digests of the nonces it
/// remembers in memory, read from the store at start, and tells repeats by them. The nonces of requests whose routes
/// only read are committed many to a commit, as one row of `nonce_batches` that holds their digests together, so that
/// readers do not each take the store's one write lock in turn: each such request is answered only once its nonce is
/// committed, so none is answered before its nonce would survive a crash, but the requests that arrive while one
/// commit runs share the next. One thread of its own commits them, on a connection of its own, and nobody waits for
/// a commit: each nonce comes with what to do once its commit is done. A writing route's nonce is a row of its own
/// there, committed with what the route writes.
class NonceBook {
public:
    /// Told, on the committer's thread, whether the nonce was new for its key (false: it had been seen before), or
    /// given the store's failure, and then the nonce is not recorded. It should do little, since the next commit
    /// waits for it.
    using Done = std::function<void(bool fresh, std::exception_ptr failure)>;

    /// Nonces are remembered for `lifetime`, the longest a session lasts.
    NonceBook(sql::Database& database, std::chrono::seconds lifetime);
    /// Commits what waits, tells each its outcome, then stops.
    ~NonceBook();

    /// Reads the nonces that the store remembers, on SQLite; once the schema is up to date and before the first.
    void Load(sql::Connection& connection);

    /// Whether each nonce is a row of its own (NonceRow) rather than a digest in memory.
    bool RowPerNonce() const { return !m_inMemory; }

    /// The statement that records the nonce as seen now, bound and not yet run, for a request to send with its first
    /// statement: a reader's ahead of its read (sql::Transaction's reading after a write), a writer's in its
    /// transaction. Once run it has changed one row if the nonce was new and none if it was seen before.
    static sql::Statement& NonceRow(sql::Connection& connection, std::string_view key, std::string_view nonce);

    /// Hands the nonce, to be recorded as seen now, to the next commit. On SQLite a nonce seen before is told so at
    /// once, on this thread; on PostgreSQL by the commit, where copies of one nonce in one commit leave the first
    /// new and the others seen.
    void Submit(std::string_view key, std::string_view nonce, Done done);

    /// On PostgreSQL: held by a reading request that records its own nonce (NonceRow) because no other was being
    /// committed or waiting when it began, until that nonce is committed; requests that begin meanwhile share
    /// commits. Empty when the request should Submit its nonce instead.
    class Alone {
    public:
        Alone() = default;
        Alone(Alone&& other) noexcept : m_book(std::exchange(other.m_book, nullptr)) {}
        Alone& operator=(Alone&&) = delete;
        ~Alone();
        explicit operator bool() const { return m_book != nullptr; }

    private:
        friend class NonceBook;
        NonceBook* m_book = nullptr;
    };
    Alone CommitAlone();

    /// A writing route's nonce, recorded in the connection's open transaction: it then commits or rolls back with
    /// everything else that the route does. False when the nonce was seen before.
    class Taken {
    public:
        Taken() = default;
        Taken(Taken&& other) noexcept;
        Taken& operator=(Taken&& other) noexcept;
        ~Taken();
        explicit operator bool() const { return m_fresh; }
        /// Called once the transaction has committed; otherwise the nonce is forgotten again when this ends.
        void Keep() { m_book = nullptr; }

    private:
        friend class NonceBook;
        NonceBook* m_book = nullptr;
        Sha256Digest m_digest{};
        bool m_fresh = false;
    };
    Taken TakeInTransaction(sql::Connection& connection, std::string_view key, std::string_view nonce);

    /// Forgets the nonces seen before the time, in the store (in the connection's open transaction) and here.
    void ForgetBefore(sql::Connection& connection, std::int64_t seenBefore);

private:
    struct Entry {
        /// On SQLite.
        Sha256Digest digest;
        /// On PostgreSQL.
        std::string key;
        std::string nonce;
        Done done;
    };
    struct DigestHash {
        std::size_t operator()(const Sha256Digest& digest) const;
    };

    static Sha256Digest DigestOf(std::string_view key, std::string_view nonce);
    /// Whether the digest was new, and is now remembered as seen at the time. Called with the mutex held.
    bool Remember(const Sha256Digest& digest, std::int64_t seenAt);
    void Forget(const Sha256Digest& digest);

    void CommitBatches();
    static void RecordBatch(sql::Connection& connection, const std::vector<Entry>& entries);
    /// Inserts the entries' nonces in one statement and tells which were new, on PostgreSQL.
    static std::vector<bool> InsertRows(sql::Connection& connection, const std::vector<Entry>& entries);

    sql::Database& m_database;
    const bool m_inMemory;
    const std::chrono::seconds m_lifetime;
    std::mutex m_mutex;
    std::condition_variable m_waiting;
    std::vector<Entry> m_open;
    /// On SQLite: the digests remembered, and when each was seen, oldest first.
    std::unordered_set<Sha256Digest, DigestHash> m_remembered;
    std::deque<std::pair<std::int64_t, Sha256Digest>> m_ages;
    bool m_stop = false;
    /// Commits of nonces running now, a request's own included; on PostgreSQL.
    int m_committing = 0;
    /// One on SQLite, whose store has one writer; a few on PostgreSQL, so that one committer's commit, or its
    /// thread or backend left waiting for a core, holds up only the requests of its own commit.
    std::vector<std::thread> m_committers;
};

} // namespace vusk::server
