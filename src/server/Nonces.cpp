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

void NonceBook::TakeAll(sql::Connection& connection, std::vector<Entry>& entries) {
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
            const Entry& entry = entries[first + i];
            const int mark = int(3 * i);
            insert.Bind(mark + 1, entry.key).Bind(mark + 2, entry.nonce).Bind(mark + 3, now);
        }
        // Only the rows that went in come back. Two requests with one nonce in one batch: the first is new.
        while (insert.Step()) {
            const std::string key = insert.Text(0);
            const std::string nonce = insert.Text(1);
            for (std::size_t i = first; i < first + count; ++i) {
                if (!entries[i].fresh && entries[i].nonce == nonce && entries[i].key == key) {
                    entries[i].fresh = true;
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

void NonceBook::Submit(std::string key, std::string nonce, Done done) {
    bool first = false;
    {
        std::lock_guard lock(m_mutex);
        first = m_open.empty();
        m_open.push_back(Entry{std::move(key), std::move(nonce), false, std::move(done)});
    }
    // The committer looks at the batch whenever it is done with the one before, so only the first needs to wake it.
    if (first) {
        m_waiting.notify_one();
    }
}

void NonceBook::CommitBatches() {
    std::unique_lock lock(m_mutex);
    std::vector<Entry> batch;
    while (true) {
        m_waiting.wait(lock, [this] { return !m_open.empty() || m_stop; });
        if (m_open.empty()) {
            return;
        }
        batch.swap(m_open);
        lock.unlock();
        std::exception_ptr failure;
        try {
            if (!m_connection || !m_connection->IsUsable()) {
                m_connection.reset();
                m_connection = sql::Connect(m_database.GetLocation());
                // Nonces are random, so each lands on a page of the key's tree of its own: the committer keeps more
                // of that tree at hand than a request's connection needs to.
                if (m_connection->Kind() == sql::Backend::Sqlite) {
                    m_connection->Execute("PRAGMA cache_size = -65536");
                }
            }
            sql::Transaction transaction(*m_connection);
            TakeAll(*m_connection, batch);
            transaction.Commit();
        } catch (...) {
            failure = std::current_exception();
        }
        for (Entry& entry : batch) {
            entry.done(failure ? false : entry.fresh, failure);
        }
        batch.clear();
        lock.lock();
    }
}

} // namespace vusk::server
