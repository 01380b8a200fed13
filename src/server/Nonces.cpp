#include "server/Nonces.h"

#include "server/Clock.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace vusk::server {

std::size_t NonceBook::DigestHash::operator()(const Sha256Digest& digest) const {
    std::size_t value = 0;
    std::memcpy(&value, digest.data(), sizeof value);
    return value;
}

Sha256Digest NonceBook::DigestOf(std::string_view key, std::string_view nonce) {
    // The key is never empty and never holds a zero byte, so the pair reads back one way only.
    std::string text;
    text.reserve(key.size() + 1 + nonce.size());
    text.append(key).append(1, '\0').append(nonce);
    return Sha256(AsBytes(text));
}

NonceBook::NonceBook(sql::Database& database, std::chrono::seconds lifetime)
    : m_database(database), m_inMemory(database.GetLocation().backend == sql::Backend::Sqlite), m_lifetime(lifetime) {
    if (m_inMemory) {
        m_committer = std::thread([this] { CommitBatches(); });
    }
}

NonceBook::~NonceBook() {
    if (!m_committer.joinable()) {
        return;
    }
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_waiting.notify_one();
    m_committer.join();
}

void NonceBook::Load(sql::Connection& connection) {
    if (!m_inMemory) {
        return;
    }
    const std::int64_t since = SystemSeconds() - m_lifetime.count();
    std::vector<std::pair<std::int64_t, Sha256Digest>> seen;
    sql::Statement& rows = connection.Prepare("SELECT app_key, nonce, seen_at FROM nonces WHERE seen_at >= ?");
    rows.Bind(1, since);
    while (rows.Step()) {
        seen.emplace_back(rows.Int(2), DigestOf(rows.Text(0), rows.Text(1)));
    }
    sql::Statement& batches = connection.Prepare("SELECT seen_at, digests FROM nonce_batches WHERE seen_at >= ?");
    batches.Bind(1, since);
    while (batches.Step()) {
        const Bytes digests = batches.Blob(1);
        for (std::size_t at = 0; at + sizeof(Sha256Digest) <= digests.size(); at += sizeof(Sha256Digest)) {
            Sha256Digest digest;
            std::memcpy(digest.data(), digests.data() + at, digest.size());
            seen.emplace_back(batches.Int(0), digest);
        }
    }
    std::stable_sort(seen.begin(), seen.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::lock_guard lock(m_mutex);
    m_remembered.reserve(seen.size());
    for (const auto& [seenAt, digest] : seen) {
        Remember(digest, seenAt);
    }
}

bool NonceBook::Remember(const Sha256Digest& digest, std::int64_t seenAt) {
    if (!m_remembered.insert(digest).second) {
        return false;
    }
    m_ages.emplace_back(seenAt, digest);
    return true;
}

void NonceBook::Forget(const Sha256Digest& digest) {
    // Its entry among the ages stays until its time comes, and then finds nothing to forget.
    std::lock_guard lock(m_mutex);
    m_remembered.erase(digest);
}

NonceBook::Taken::Taken(Taken&& other) noexcept
    : m_book(std::exchange(other.m_book, nullptr)), m_digest(other.m_digest), m_fresh(other.m_fresh) {}

NonceBook::Taken& NonceBook::Taken::operator=(Taken&& other) noexcept {
    if (this != &other) {
        if (m_book) {
            m_book->Forget(m_digest);
        }
        m_book = std::exchange(other.m_book, nullptr);
        m_digest = other.m_digest;
        m_fresh = other.m_fresh;
    }
    return *this;
}

NonceBook::Taken::~Taken() {
    if (m_book) {
        m_book->Forget(m_digest);
    }
}

NonceBook::Taken NonceBook::TakeInTransaction(sql::Connection& connection, std::string_view key,
                                              std::string_view nonce) {
    Taken taken;
    const std::int64_t now = SystemSeconds();
    if (m_inMemory) {
        taken.m_digest = DigestOf(key, nonce);
        std::lock_guard lock(m_mutex);
        if (!Remember(taken.m_digest, now)) {
            return taken;
        }
        // Remembered from now, so that a reader with the same nonce is refused while this transaction runs; forgotten
        // again unless it commits. It is recorded as a readers' commit is, at the end of the store rather than at a
        // page of the key's tree of its own.
        taken.m_book = this;
        connection.Prepare("INSERT INTO nonce_batches (seen_at, digests) VALUES (?, ?)")
            .Bind(1, now)
            .BindBlob(2, taken.m_digest)
            .Run();
        taken.m_fresh = true;
        return taken;
    }
    taken.m_fresh = NonceRow(connection, key, nonce).Run() == 1;
    return taken;
}

sql::Statement& NonceBook::NonceRow(sql::Connection& connection, std::string_view key, std::string_view nonce) {
    // A copy of the nonce that another transaction has inserted and not yet committed holds this one at the key until
    // it ends: then it is refused, or, rolled back, it is this one's to take.
    return connection
        .Prepare("INSERT INTO nonces (app_key, nonce, seen_at) VALUES (?, ?, ?) "
                 "ON CONFLICT (app_key, nonce) DO NOTHING")
        .Bind(1, key)
        .Bind(2, nonce)
        .Bind(3, SystemSeconds());
}

void NonceBook::ForgetBefore(sql::Connection& connection, std::int64_t seenBefore) {
    connection.Prepare("DELETE FROM nonces WHERE seen_at < ?").Bind(1, seenBefore).Run();
    connection.Prepare("DELETE FROM nonce_batches WHERE seen_at < ?").Bind(1, seenBefore).Run();
    std::lock_guard lock(m_mutex);
    while (!m_ages.empty() && m_ages.front().first < seenBefore) {
        m_remembered.erase(m_ages.front().second);
        m_ages.pop_front();
    }
}

void NonceBook::RecordBatch(sql::Connection& connection, const std::vector<Entry>& entries) {
    Bytes digests;
    digests.reserve(entries.size() * sizeof(Sha256Digest));
    for (const Entry& entry : entries) {
        digests.insert(digests.end(), entry.digest.begin(), entry.digest.end());
    }
    connection.Prepare("INSERT INTO nonce_batches (seen_at, digests) VALUES (?, ?)")
        .Bind(1, SystemSeconds())
        .BindBlob(2, digests)
        .Run();
}

void NonceBook::Submit(std::string_view key, std::string_view nonce, Done done) {
    Entry entry{DigestOf(key, nonce), std::move(done)};
    bool first = false;
    bool seen = false;
    {
        std::lock_guard lock(m_mutex);
        // Remembered from now, so that a copy that comes before the commit is refused.
        seen = !Remember(entry.digest, SystemSeconds());
        if (!seen) {
            first = m_open.empty();
            m_open.push_back(std::move(entry));
        }
    }
    if (seen) {
        return entry.done(false, nullptr);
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
            }
            sql::Transaction transaction(*m_connection);
            RecordBatch(*m_connection, batch);
            transaction.Commit();
        } catch (...) {
            failure = std::current_exception();
            // Not recorded, so not remembered either: the same request may come again.
            std::lock_guard hold(m_mutex);
            for (const Entry& entry : batch) {
                m_remembered.erase(entry.digest);
            }
        }
        // A nonce seen before never came this far.
        for (Entry& entry : batch) {
            entry.done(!failure, failure);
        }
        batch.clear();
        lock.lock();
    }
}

} // namespace vusk::server
