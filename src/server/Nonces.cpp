#include "server/Nonces.h"

#include "server/Clock.h"

#include <algorithm>
#include <cstring>
#include <tuple>
#include <utility>

namespace vusk::server {
namespace {

/// Two are enough to keep commits going while one waits for its core; each more is a connection more.
constexpr int POSTGRES_COMMITTERS = 2;

/// Appends the text as an element of a PostgreSQL array's text form, quoted, so that any character in it is data.
void AppendElement(std::string& array, std::string_view text) {
    array += array.size() > 1 ? ",\"" : "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            array += '\\';
        }
        array += c;
    }
    array += '"';
}

} // namespace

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
    // Each committer on PostgreSQL holds a connection beside the pool's.
    const int committers = m_inMemory ? 1 : POSTGRES_COMMITTERS;
    for (int i = 0; i < committers; ++i) {
        m_committers.emplace_back([this] { CommitBatches(); });
    }
}

NonceBook::~NonceBook() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_waiting.notify_all();
    for (std::thread& committer : m_committers) {
        committer.join();
    }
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

std::vector<bool> NonceBook::InsertRows(sql::Connection& connection, const std::vector<Entry>& entries) {
    // Copies of one nonce in one commit: the first that came is new, the others are seen.
    std::vector<std::size_t> order(entries.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return std::tie(entries[a].key, entries[a].nonce) < std::tie(entries[b].key, entries[b].nonce);
    });
    std::string keys = "{";
    std::string nonces = "{";
    std::vector<std::size_t> sent;
    for (const std::size_t i : order) {
        if (!sent.empty() && entries[sent.back()].key == entries[i].key &&
            entries[sent.back()].nonce == entries[i].nonce) {
            continue;
        }
        sent.push_back(i);
        AppendElement(keys, entries[i].key);
        AppendElement(nonces, entries[i].nonce);
    }
    keys += '}';
    nonces += '}';
    // Outside a transaction the statement is one of its own, committed before its result comes back. The rows go in
    // in the key's order, so that two commits that share nonces (copies sent to two processes at once) take them in
    // one order, and each waits for the other at most once, never in a circle.
    sql::Statement& insert =
        connection.Prepare("INSERT INTO nonces (app_key, nonce, seen_at) "
                           "SELECT k, n, ? FROM unnest(CAST(? AS TEXT[]), CAST(? AS TEXT[])) AS t (k, n) ORDER BY k, n "
                           "ON CONFLICT (app_key, nonce) DO NOTHING RETURNING app_key, nonce");
    insert.Bind(1, SystemSeconds()).Bind(2, keys).Bind(3, nonces);
    // Only the rows that went in come back.
    std::vector<bool> fresh(entries.size(), false);
    while (insert.Step()) {
        const std::string key = insert.Text(0);
        const std::string nonce = insert.Text(1);
        const auto found =
            std::lower_bound(sent.begin(), sent.end(), std::tie(key, nonce), [&](std::size_t i, const auto& wanted) {
                return std::tie(entries[i].key, entries[i].nonce) < wanted;
            });
        if (found != sent.end() && entries[*found].key == key && entries[*found].nonce == nonce) {
            fresh[*found] = true;
        }
    }
    return fresh;
}

NonceBook::Alone NonceBook::CommitAlone() {
    Alone alone;
    if (m_inMemory) {
        return alone;
    }
    std::lock_guard lock(m_mutex);
    if (m_committing == 0 && m_open.empty()) {
        ++m_committing;
        alone.m_book = this;
    }
    return alone;
}

NonceBook::Alone::~Alone() {
    if (m_book) {
        std::lock_guard lock(m_book->m_mutex);
        --m_book->m_committing;
    }
}

void NonceBook::Submit(std::string_view key, std::string_view nonce, Done done) {
    Entry entry;
    entry.done = std::move(done);
    if (m_inMemory) {
        entry.digest = DigestOf(key, nonce);
    } else {
        entry.key = key;
        entry.nonce = nonce;
    }
    bool first = false;
    bool seen = false;
    {
        std::lock_guard lock(m_mutex);
        // Remembered from now, so that a copy that comes before the commit is refused.
        seen = m_inMemory && !Remember(entry.digest, SystemSeconds());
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
    std::unique_ptr<sql::Connection> connection;
    std::unique_lock lock(m_mutex);
    std::vector<Entry> batch;
    std::vector<bool> fresh;
    while (true) {
        m_waiting.wait(lock, [this] { return !m_open.empty() || m_stop; });
        if (m_open.empty()) {
            return;
        }
        batch.swap(m_open);
        ++m_committing;
        lock.unlock();
        std::exception_ptr failure;
        try {
            if (!connection || !connection->IsUsable()) {
                connection.reset();
                connection = sql::Connect(m_database.GetLocation());
            }
            if (m_inMemory) {
                sql::Transaction transaction(*connection);
                RecordBatch(*connection, batch);
                transaction.Commit();
                fresh.assign(batch.size(), true);
            } else {
                fresh = InsertRows(*connection, batch);
            }
        } catch (...) {
            failure = std::current_exception();
            // Not recorded, so not remembered either: the same request may come again.
            std::lock_guard hold(m_mutex);
            for (const Entry& entry : batch) {
                if (m_inMemory) {
                    m_remembered.erase(entry.digest);
                }
            }
        }
        // On SQLite a nonce seen before never came this far.
        for (std::size_t i = 0; i < batch.size(); ++i) {
            batch[i].done(!failure && fresh[i], failure);
        }
        batch.clear();
        lock.lock();
        --m_committing;
    }
}

} // namespace vusk::server
