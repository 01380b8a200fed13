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

namespace vusk::server {

/// Records the nonces that the server has seen, and tells a new one from one seen before.
///
/// On PostgreSQL, which many processes share, each nonce is a row of `nonces`, whose key tells a repeat across all of
/// them. A reading route's nonce is recorded by its own request, on its own connection, in one trip to the store with
/// the route's first statement: the row is inserted and committed together with that statement's read, before the
/// answer leaves. No request waits for another's, and two copies of one request, at one process or at two, meet at
/// the key, where the second waits for the first to commit and is then refused.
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

    /// Whether each nonce is a row of its own (NonceRow), which each request records itself on its own connection,
    /// rather than a digest in memory, and a reader's handed to the commits of many (Submit).
    bool RowPerNonce() const { return !m_inMemory; }

    /// The statement that records the nonce as seen now, bound and not yet run, for a request to send with its first
    /// statement: a reader's ahead of its read (sql::Transaction's reading after a write), a writer's in its
    /// transaction. Once run it has changed one row if the nonce was new and none if it was seen before.
    static sql::Statement& NonceRow(sql::Connection& connection, std::string_view key, std::string_view nonce);

    /// Hands the nonce, to be recorded as seen now, to the next commit; on SQLite. A nonce seen before is told so at
    /// once, on this thread.
    void Submit(std::string_view key, std::string_view nonce, Done done);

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
        Sha256Digest digest;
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

    sql::Database& m_database;
    const bool m_inMemory;
    const std::chrono::seconds m_lifetime;
    std::unique_ptr<sql::Connection> m_connection;
    std::mutex m_mutex;
    std::condition_variable m_waiting;
    std::vector<Entry> m_open;
    /// On SQLite: the digests remembered, and when each was seen, oldest first.
    std::unordered_set<Sha256Digest, DigestHash> m_remembered;
    std::deque<std::pair<std::int64_t, Sha256Digest>> m_ages;
    bool m_stop = false;
    /// On SQLite only.
    std::thread m_committer;
};

} // namespace vusk::server
