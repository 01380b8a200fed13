#include "server/Nonces.h"

#include "server/Clock.h"

namespace vusk::server {

bool NonceBook::TakeInTransaction(sql::Connection& connection, std::string_view key, std::string_view nonce) {
    return connection
               .Prepare("INSERT INTO nonces (app_key, nonce, seen_at) VALUES (?, ?, ?) "
                        "ON CONFLICT (app_key, nonce) DO NOTHING")
               .Bind(1, key)
               .Bind(2, nonce)
               .Bind(3, SystemSeconds())
               .Run() == 1;
}

NonceBook::NonceBook(sql::Database& database) : m_database(database), m_committer([this] { CommitBatches(); }) {}

NonceBook::~NonceBook() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_waiting.notify_one();
    m_committer.join();
}

bool NonceBook::Take(std::string_view key, std::string_view nonce) {
    Pending pending{key, nonce};
    std::unique_lock lock(m_mutex);
    if (!m_open) {
        m_open = std::make_shared<Batch>();
    }
    const std::shared_ptr<Batch> batch = m_open;
    batch->entries.push_back(&pending);
    m_waiting.notify_one();
    batch->committed.wait(lock, [&batch] { return batch->done; });
    if (batch->failure) {
        std::rethrow_exception(batch->failure);
    }
    return pending.fresh;
}

void NonceBook::CommitBatches() {
    std::unique_lock lock(m_mutex);
    while (true) {
        m_waiting.wait(lock, [this] { return m_open || m_stop; });
        if (!m_open) {
            return;
        }
        const std::shared_ptr<Batch> batch = std::move(m_open);
        lock.unlock();
        try {
            sql::Database::Lease connection = m_database.Acquire();
            sql::Transaction transaction(*connection);
            for (Pending* entry : batch->entries) {
                // Two requests with one nonce in one batch: the first is new, the second a replay.
                entry->fresh = TakeInTransaction(*connection, entry->key, entry->nonce);
            }
            transaction.Commit();
        } catch (...) {
            batch->failure = std::current_exception();
        }
        lock.lock();
        batch->done = true;
        batch->committed.notify_all();
    }
}

} // namespace vusk::server
