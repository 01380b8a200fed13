#pragma once

#include "server/sql/Database.h"

#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

namespace vusk::server {

/// Records the nonces of requests whose routes only read, many requests to a commit. Each request waits until its
/// nonce is committed, so none is answered before its nonce would survive a crash; but the requests that arrive while
/// one commit runs share the next, rather than each taking the store's write lock in turn. One thread of its own
/// commits them, on a connection of its own, so that no request waits behind another's commit as well as its own,
/// and requests that hold every connection of the pool never keep their nonces from being committed.
class NonceBook {
public:
    explicit NonceBook(sql::Database& database);
    /// Commits what waits, then stops.
    ~NonceBook();

    /// Records the nonce as seen now. True when it is new for the key; false when it was seen before. Throws
    /// sql::Error when the store fails, and then the nonce is not recorded.
    bool Take(std::string_view key, std::string_view nonce);

    /// Records one nonce in the connection's open transaction, for a route that writes: its nonce then commits or
    /// rolls back with everything else that it does.
    static bool TakeInTransaction(sql::Connection& connection, std::string_view key, std::string_view nonce);

private:
    struct Pending {
        std::string_view key;
        std::string_view nonce;
        bool fresh = false;
    };
    struct Batch {
        std::vector<Pending*> entries;
        bool done = false;
        std::exception_ptr failure;
        std::condition_variable committed;
    };

    void CommitBatches();
    static void TakeAll(sql::Connection& connection, const std::vector<Pending*>& entries);

    sql::Database& m_database;
    std::unique_ptr<sql::Connection> m_connection;
    std::mutex m_mutex;
    std::condition_variable m_waiting;
    std::shared_ptr<Batch> m_open;
    bool m_stop = false;
    std::thread m_committer;
};

} // namespace vusk::server
