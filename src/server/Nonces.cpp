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

void NonceBook::TakeAll(sql::Connection& connection, const std::vector<Pending*>& entries) {
    // Many rows to a statement, since on PostgreSQL each statement is a trip to the server and back.
    constexpr std::size_t ROWS = 32;
    const std::int64_t now = SystemSeconds();
    for (std::size_t first = 0; first < entries.size(); first += ROWS) {
        const std::size_t count = std::min(ROWS, entries.size() - first);
        std::string sql = "INSERT INTO nonces (app_key, nonce, seen_at) VALUES (?, ?, ?)";
        for (std::size_t i = 1; i < count; ++i) {
            sql += ", (?, ?, ?)";
        }
        sql += " ON CONFLICT (app_key, nonce) DO NOTHING RETURNING app_key, nonce";
        sql::Statement& insert = connection.Prepare(sql);
        for (std::size_t i = 0; i < count; ++i) {
            const Pending& entry = *entries[first + i];
            const int mark = int(3 * i);
            insert.Bind(mark + 1, entry.key).Bind(mark + 2, entry.nonce).Bind(mark + 3, now);
        }
        // Only the rows that went in come back. Two requests with one nonce in one batch: the first is new.
        while (insert.Step()) {
            const std::string key = insert.Text(0);
            const std::string nonce = insert.Text(1);
            for (std::size_t i = first; i < first + count; ++i) {
                if (entries[i]->nonce == nonce && entries[i]->key == key) {
                    entries[i]->fresh = true;
                    break;
                }
            }
        }
    }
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
            if (!m_connection || !m_connection->IsUsable()) {
                m_connection.reset();
                m_connection = sql::Connect(m_database.GetLocation());
            }
            sql::Transaction transaction(*m_connection);
            TakeAll(*m_connection, batch->entries);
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
