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

void NonceBook::TakeAll(sql::Connection& connection, const std::vector<Claim*>& entries) {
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
            const Claim& entry = *entries[first + i];
            const int mark = int(3 * i);
            insert.Bind(mark + 1, entry.m_key).Bind(mark + 2, entry.m_nonce).Bind(mark + 3, now);
        }
        // Only the rows that went in come back. Two requests with one nonce in one batch: the first is new.
        while (insert.Step()) {
            const std::string key = insert.Text(0);
            const std::string nonce = insert.Text(1);
            for (std::size_t i = first; i < first + count; ++i) {
                if (entries[i]->m_nonce == nonce && entries[i]->m_key == key) {
                    entries[i]->m_fresh = true;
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

NonceBook::Claim::Claim(NonceBook& book, std::string_view key, std::string_view nonce) : m_key(key), m_nonce(nonce) {
    {
        std::lock_guard lock(book.m_mutex);
        if (!book.m_open) {
            book.m_open = std::make_shared<Batch>();
        }
        m_batch = book.m_open;
        m_batch->entries.push_back(this);
    }
    book.m_waiting.notify_one();
}

NonceBook::Claim::~Claim() {
    // The committer writes into this claim until the batch is done.
    m_batch->done.wait(false);
}

bool NonceBook::Claim::Wait() {
    m_batch->done.wait(false);
    if (m_batch->failure) {
        std::rethrow_exception(m_batch->failure);
    }
    return m_fresh;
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
        // What the committer wrote into the entries and the failure is seen by every waiter that sees the flag.
        batch->done.store(true);
        batch->done.notify_all();
        lock.lock();
    }
}

} // namespace vusk::server
