#pragma once

#include "server/sql/Database.h"

#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace vusk::server {

/// Records the nonces of requests whose routes only read, many requests to a commit. Each request is answered only
/// once its nonce is committed, so none is answered before its nonce would survive a crash; but the requests that
/// arrive while one commit runs share the next, rather than each taking the store's write lock in turn. One thread of
/// its own commits them, on a connection of its own, so that no request waits behind another's commit as well as its
/// own, and requests that hold every connection of the pool never keep their nonces from being committed. Nobody
/// waits for a commit: each nonce comes with what to do once its commit is done.
class NonceBook {
public:
    /// Told, on the committer's thread, whether the nonce was new for its key (false: it had been seen before), or
    /// given the store's failure, and then the nonce is not recorded. It should do little, since the next commit
    /// waits for it.
    using Done = std::function<void(bool fresh, std::exception_ptr failure)>;

    explicit NonceBook(sql::Database& database);
    /// Commits what waits, tells each its outcome, then stops.
    ~NonceBook();

    /// Hands the nonce, to be recorded as seen now, to the next commit.
    void Submit(std::string key, std::string nonce, Done done);

    /// Records one nonce in the connection's open transaction, for a route that writes: its nonce then commits or
    /// rolls back with everything else that it does.
    static bool TakeInTransaction(sql::Connection& connection, std::string_view key, std::string_view nonce);

private:
    struct Entry {
        std::string key;
        std::string nonce;
        bool fresh = false;
        Done done;
    };

    void CommitBatches();
    static void TakeAll(sql::Connection& connection, std::vector<Entry>& entries);

    sql::Database& m_database;
    std::unique_ptr<sql::Connection> m_connection;
    std::mutex m_mutex;
    std::condition_variable m_waiting;
    std::vector<Entry> m_open;
    bool m_stop = false;
    std::thread m_committer;
};

} // namespace vusk::server
