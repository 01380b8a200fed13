#pragma once

#include "server/sql/Database.h"

#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

namespace vusk::server {

/// Records the nonces of requests whose routes only read, many requests to a commit. Each request waits until its
/// nonce is committed before it is answered, so none is answered before its nonce would survive a crash; but the
/// requests that arrive while one commit runs share the next, rather than each taking the store's write lock in turn.
/// One thread of its own commits them, on a connection of its own, so that no request waits behind another's commit as
/// well as its own, and requests that hold every connection of the pool never keep their nonces from being committed.
class NonceBook {
    struct Batch;

public:
    explicit NonceBook(sql::Database& database);
    /// Commits what waits, then stops.
    ~NonceBook();

    /// A nonce handed to the committer, whose outcome is asked for later: a reading route runs while its nonce is
    /// committed, and is answered only once the commit is done. It must stay where it was made until then, and its
    /// end waits for the commit if nobody asked.
    class Claim {
    public:
        /// Hands the nonce, to be recorded as seen now, to the next commit. The texts must outlive the claim.
        Claim(NonceBook& book, std::string_view key, std::string_view nonce);
        ~Claim();
        Claim(const Claim&) = delete;
        Claim& operator=(const Claim&) = delete;

        /// Waits for the commit. True when the nonce was new for the key; false when it was seen before. Throws
        /// sql::Error when the store failed, and then the nonce is not recorded.
        bool Wait();

    private:
        std::string_view m_key;
        std::string_view m_nonce;
        bool m_fresh = false;
        std::shared_ptr<Batch> m_batch;
        friend class NonceBook;
    };

    /// Records one nonce in the connection's open transaction, for a route that writes: its nonce then commits or
    /// rolls back with everything else that it does.
    static bool TakeInTransaction(sql::Connection& connection, std::string_view key, std::string_view nonce);

private:
    struct Batch {
        std::vector<Claim*> entries;
        /// Set once the batch is committed or has failed. Its waiters wait on the flag itself rather than on the
        /// book's mutex: woken all at once, they would otherwise queue for that mutex one after another, behind
        /// the requests that are adding to the next batch.
        std::atomic<bool> done = false;
        std::exception_ptr failure;
    };

    void CommitBatches();
    static void TakeAll(sql::Connection& connection, const std::vector<Claim*>& entries);

    sql::Database& m_database;
    std::unique_ptr<sql::Connection> m_connection;
    std::mutex m_mutex;
    std::condition_variable m_waiting;
    std::shared_ptr<Batch> m_open;
    bool m_stop = false;
    std::thread m_committer;
};

} // namespace vusk::server
