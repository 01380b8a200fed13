#include "ServerTesting.h"
#include "base/ScopeExit.h"
#include "server/sql/Schema.h"

#include <arpa/inet.h>
#include <atomic>
#include <limits>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace vusk::server::sql {
namespace {

using test::TestStore;

class Store : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        VUSK_NEED_BACKEND(GetParam());
        m_store = std::make_unique<TestStore>(GetParam());
        m_connection = Connect(m_store->GetLocation());
        m_connection->Execute("CREATE TABLE items (id BIGINT PRIMARY KEY, name TEXT, weight DOUBLE PRECISION, "
                              "data BYTEA)");
    }

    std::int64_t Count() {
        Statement& count = m_connection->Prepare("SELECT COUNT(*) FROM items");
        EXPECT_TRUE(count.Step());
        const std::int64_t rows = count.Int(0);
        count.Reset();
        return rows;
    }

    std::unique_ptr<TestStore> m_store;
    std::unique_ptr<Connection> m_connection;
};

TEST_P(Store, ValuesComeBackAsTheyWereBound) {
    // Quotes and question marks in a value are data: they neither end the text nor become a mark.
    const std::string name = "it's a \"name\"? -- with ; marks\xc3\xa9";
    const Bytes data{0, 1, 0x5c, 0x78, 0xff, 0};
    const std::int64_t extremes[] = {std::numeric_limits<std::int64_t>::min(), -1, 0,
                                     std::numeric_limits<std::int64_t>::max()};
    Statement& insert = m_connection->Prepare("INSERT INTO items (id, name, weight, data) VALUES (?, ?, ?, ?)");
    for (const std::int64_t id : extremes) {
        insert.Bind(1, id).Bind(2, name).Bind(3, 2.5).BindBlob(4, data);
        EXPECT_EQ(insert.Run(), 1);
    }
    m_connection->Prepare("INSERT INTO items (id, name, data) VALUES (?, ?, ?)")
        .Bind(1, 7)
        .BindNull(2)
        .BindBlob(3, {})
        .Run();

    Statement& read = m_connection->Prepare("SELECT id, name, weight, data FROM items WHERE name = ? ORDER BY id");
    read.Bind(1, name);
    for (const std::int64_t id : extremes) {
        ASSERT_TRUE(read.Step());
        EXPECT_EQ(read.Int(0), id);
        EXPECT_EQ(read.Text(1), name);
        EXPECT_EQ(read.Real(2), 2.5);
        EXPECT_EQ(read.Blob(3), data);
    }
    EXPECT_FALSE(read.Step());

    Statement& empty = m_connection->Prepare("SELECT name, data FROM items WHERE id = 7");
    ASSERT_TRUE(empty.Step());
    EXPECT_TRUE(empty.IsNull(0));
    EXPECT_FALSE(empty.IsNull(1));
    EXPECT_TRUE(empty.Blob(1).empty());
}

TEST_P(Store, StatementsRunAgainWithNewValues) {
    Statement& insert = m_connection->Prepare("INSERT INTO items (id) VALUES (?) ON CONFLICT (id) DO NOTHING");
    EXPECT_EQ(insert.Bind(1, 1).Run(), 1);
    EXPECT_EQ(insert.Bind(1, 1).Run(), 0) << "a row that is there already is not inserted again";
    EXPECT_EQ(m_connection->Prepare("INSERT INTO items (id) VALUES (?) ON CONFLICT (id) DO NOTHING").Bind(1, 2).Run(),
              1);
    EXPECT_EQ(m_connection->Prepare("UPDATE items SET name = ?").Bind(1, "x").Run(), 2);
    EXPECT_EQ(Count(), 2);
}

TEST_P(Store, TransactionsRollBackUnlessCommitted) {
    {
        Transaction dropped(*m_connection);
        m_connection->Prepare("INSERT INTO items (id) VALUES (?)").Bind(1, 1).Run();
    }
    EXPECT_EQ(Count(), 0);
    {
        Transaction kept(*m_connection);
        m_connection->Prepare("INSERT INTO items (id) VALUES (?)").Bind(1, 2).Run();
        kept.Commit();
    }
    EXPECT_EQ(Count(), 1);
    // A failed statement leaves a transaction that can still be rolled back, and the connection usable.
    {
        Transaction failing(*m_connection);
        EXPECT_THROW(m_connection->Prepare("INSERT INTO items (id) VALUES (?)").Bind(1, 2).Run(), Error);
    }
    EXPECT_TRUE(m_connection->IsUsable());
    EXPECT_EQ(Count(), 1);
}

TEST_P(Store, AReadAfterAWriteCommitsTheWriteAndCannotWrite) {
    const std::unique_ptr<Connection> other = Connect(m_store->GetLocation());
    const auto othersCount = [&] {
        Statement& count = other->Prepare("SELECT COUNT(*) FROM items");
        EXPECT_TRUE(count.Step());
        const std::int64_t rows = count.Int(0);
        count.Reset();
        return rows;
    };
    const auto insert = [&](std::int64_t id) -> Statement& {
        return m_connection->Prepare("INSERT INTO items (id) VALUES (?) ON CONFLICT (id) DO NOTHING").Bind(1, id);
    };
    // Reads of no statement, of one and of several: the write is committed once the read ends, whichever it was,
    // and the read sees it.
    for (const int reads : {0, 1, 3}) {
        SCOPED_TRACE(reads);
        Statement& write = insert(1);
        Transaction read(*m_connection, write);
        for (int i = 0; i < reads; ++i) {
            EXPECT_EQ(Count(), 1);
        }
        read.Commit();
        EXPECT_EQ(write.Changes(), 1);
        EXPECT_EQ(othersCount(), 1);
        EXPECT_TRUE(m_connection->IsUsable());
        m_connection->Execute("DELETE FROM items");
    }
    // A write that changes nothing says so; the read goes on.
    insert(2).Run();
    {
        Statement& write = insert(2);
        Transaction read(*m_connection, write);
        EXPECT_EQ(Count(), 1);
        read.Commit();
        EXPECT_EQ(write.Changes(), 0);
    }
    // A failing first statement takes the write with it.
    {
        Statement& write = insert(3);
        Transaction read(*m_connection, write);
        EXPECT_THROW(m_connection->Prepare("SELECT nothing FROM items").Step(), Error);
    }
    EXPECT_TRUE(m_connection->IsUsable());
    if (GetParam() != Backend::Postgres) {
        return;
    }
    EXPECT_EQ(othersCount(), 1) << "the write went back with the read";
    // SQLite lets a read write, for speed, and leaves it to the tests on PostgreSQL to find a route that does. A
    // write as the read's first statement fails and takes the write before it along; after a first read, it fails
    // alone.
    for (const int before : {0, 1}) {
        SCOPED_TRACE(before);
        {
            Statement& write = insert(4);
            Transaction read(*m_connection, write);
            for (int i = 0; i < before; ++i) {
                EXPECT_EQ(Count(), 2);
            }
            EXPECT_THROW(m_connection->Prepare("INSERT INTO items (id) VALUES (?)").Bind(1, 5).Run(), Error);
        }
        EXPECT_TRUE(m_connection->IsUsable());
        EXPECT_EQ(othersCount(), 1 + before);
    }
}

TEST_P(Store, AStatementSentWithTheNextRunsAheadOfItInItsTransaction) {
    const auto insert = [&](std::int64_t id) -> Statement& {
        return m_connection->Prepare("INSERT INTO items (id) VALUES (?)").Bind(1, id);
    };
    {
        Transaction dropped(*m_connection);
        Statement& first = insert(1);
        m_connection->SendWithNext(first);
        EXPECT_EQ(Count(), 1) << "the next statement sees it";
        EXPECT_EQ(first.Changes(), 1);
    }
    EXPECT_EQ(Count(), 0) << "it went back with its transaction";
    // Sent by itself when asked, or when the transaction ends, if no statement took it along.
    for (const bool asked : {true, false}) {
        Transaction kept(*m_connection);
        Statement& first = insert(asked ? 2 : 3);
        m_connection->SendWithNext(first);
        if (asked) {
            m_connection->SendHeld();
            EXPECT_EQ(first.Changes(), 1);
        }
        kept.Commit();
        EXPECT_EQ(first.Changes(), 1);
    }
    EXPECT_EQ(Count(), 2);
    // One that fails fails the statement that it went with.
    {
        Transaction failing(*m_connection);
        EXPECT_THROW(
            {
                m_connection->SendWithNext(insert(2));
                Count();
            },
            Error);
    }
    EXPECT_TRUE(m_connection->IsUsable());
    EXPECT_EQ(Count(), 2);
}

TEST_P(Store, StatementsHeldForTheNextGoInOrderWithTheirOwnValuesAndWithTheCommit) {
    const auto insert = [&](std::int64_t id) -> Statement& {
        return m_connection->Prepare("INSERT INTO items (id, name) VALUES (?, ?)").Bind(1, id).Bind(2, "held");
    };
    // One statement held for each row of a loop keeps each row's values, and what is still held goes with the commit.
    {
        Transaction kept(*m_connection);
        for (const std::int64_t id : {1, 2, 3}) {
            m_connection->SendWithNext(insert(id));
        }
        Statement& rename = m_connection->Prepare("UPDATE items SET name = ? WHERE id = ?").Bind(1, "last").Bind(2, 3);
        m_connection->SendWithNext(rename);
        kept.Commit();
        EXPECT_EQ(rename.Changes(), 1) << "the rows went in order, ahead of the update";
    }
    EXPECT_EQ(Count(), 3);
    Statement& names = m_connection->Prepare("SELECT name FROM items WHERE id = ?");
    EXPECT_TRUE(names.Bind(1, 3).Step());
    EXPECT_EQ(names.Text(0), "last");
    names.Reset();
    // A held statement that fails fails the commit (or itself, where it runs at once), and the whole transaction goes
    // back.
    {
        Transaction failing(*m_connection);
        EXPECT_THROW(
            {
                m_connection->SendWithNext(insert(4));
                m_connection->SendWithNext(insert(1));
                failing.Commit();
            },
            Error);
    }
    EXPECT_TRUE(m_connection->IsUsable());
    EXPECT_EQ(Count(), 3);
    // Outside a transaction there is nothing to wait for: it runs at once, and another connection sees it.
    Statement& alone = insert(5);
    m_connection->SendWithNext(alone);
    EXPECT_EQ(alone.Changes(), 1);
    EXPECT_TRUE(m_connection->IsUsable());
    const std::unique_ptr<Connection> other = Connect(m_store->GetLocation());
    Statement& count = other->Prepare("SELECT COUNT(*) FROM items");
    ASSERT_TRUE(count.Step());
    EXPECT_EQ(count.Int(0), 4);
}

TEST_P(Store, MigrationsRunOnceAndInOrder) {
    const Migration steps[] = {
        {"a", 1, "CREATE TABLE a_things (id BIGINT PRIMARY KEY)"},
        {"a", 2, "ALTER TABLE a_things ADD COLUMN name TEXT"},
        {"b", 1, "CREATE TABLE b_things (id BIGINT PRIMARY KEY); INSERT INTO b_things (id) VALUES (1)"},
    };
    // Two processes starting at once: each step still runs once.
    std::vector<std::thread> starts;
    std::atomic<int> failures = 0;
    for (int i = 0; i < 3; ++i) {
        starts.emplace_back([&] {
            try {
                Migrate(*Connect(m_store->GetLocation()), steps);
            } catch (const Error&) {
                ++failures;
            }
        });
    }
    for (std::thread& start : starts) {
        start.join();
    }
    EXPECT_EQ(failures, 0);
    Migrate(*m_connection, steps);
    Statement& rows = m_connection->Prepare("SELECT COUNT(*) FROM b_things");
    ASSERT_TRUE(rows.Step());
    EXPECT_EQ(rows.Int(0), 1);
    m_connection->Prepare("INSERT INTO a_things (id, name) VALUES (1, 'x')").Run();

    // A step that fails changes nothing, and the steps before it in the same run are undone too.
    const Migration broken[] = {{"c", 1, "CREATE TABLE c_things (id BIGINT)"}, {"c", 2, "NOT SQL"}};
    EXPECT_THROW(Migrate(*m_connection, broken), Error);
    EXPECT_THROW(m_connection->Execute("SELECT * FROM c_things"), Error);
}

TEST_P(Store, SequencesCountFromOneAcrossConnections) {
    const Migration steps[] = {{"core", 1, "CREATE TABLE sequences (name TEXT PRIMARY KEY, value BIGINT NOT NULL)"}};
    Migrate(*m_connection, steps);
    const std::unique_ptr<Connection> other = Connect(m_store->GetLocation());
    EXPECT_EQ(NextId(*m_connection, "users"), 1);
    EXPECT_EQ(NextId(*other, "users"), 2);
    EXPECT_EQ(NextId(*other, "events"), 1);
    EXPECT_EQ(NextId(*m_connection, "users"), 3);
}

TEST_P(Store, ThePoolHandsEachThreadAConnectionOfItsOwn) {
    // Fewer connections than threads: the others wait their turn.
    Database database(m_store->GetLocation(), 3);
    std::atomic<int> leased = 0;
    std::atomic<int> mostLeased = 0;
    std::vector<std::thread> writers;
    for (int thread = 0; thread < 8; ++thread) {
        writers.emplace_back([&, thread] {
            for (int i = 0; i < 25; ++i) {
                Database::Lease connection = database.Acquire();
                const int now = ++leased;
                int most = mostLeased;
                while (now > most && !mostLeased.compare_exchange_weak(most, now)) {
                }
                ScopeExit given([&] { --leased; });
                Transaction transaction(*connection);
                connection->Prepare("INSERT INTO items (id) VALUES (?)").Bind(1, thread * 100 + i).Run();
                transaction.Commit();
            }
        });
    }
    for (std::thread& writer : writers) {
        writer.join();
    }
    EXPECT_EQ(Count(), 200);
    EXPECT_LE(mostLeased, 3);
}

INSTANTIATE_TEST_SUITE_P(Server, Store, ::testing::Values(Backend::Sqlite, Backend::Postgres), test::BackendName);

/// Answers a PostgreSQL client's log-in, then refuses its first command, and tells whether the client then closed
/// its link: a connection that fails while it is being set up must not keep the link open.
TEST(ServerPostgresLink, IsClosedWhenItsFirstSettingFails) {
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    const ScopeExit closeListener([&] { ::close(listener); });
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 1), 0);
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);

    std::atomic<bool> closed = false;
    std::thread server([&] {
        const int client = ::accept(listener, nullptr, nullptr);
        if (client < 0) {
            return;
        }
        const ScopeExit closeClient([&] { ::close(client); });
        const auto readExactly = [&](void* into, std::size_t size) {
            auto* bytes = static_cast<char*>(into);
            while (size > 0) {
                const ssize_t got = ::recv(client, bytes, size, 0);
                if (got <= 0) {
                    return false;
                }
                bytes += got;
                size -= std::size_t(got);
            }
            return true;
        };
        const auto readMessage = [&](bool typed, char& type) {
            std::uint32_t size = 0;
            if ((typed && !readExactly(&type, 1)) || !readExactly(&size, 4)) {
                return false;
            }
            std::string body(ntohl(size) - 4, '\0');
            return readExactly(body.data(), body.size());
        };
        const auto send = [&](char type, std::string body) {
            const std::uint32_t size = htonl(std::uint32_t(body.size() + 4));
            std::string message(1, type);
            message.append(reinterpret_cast<const char*>(&size), 4).append(body);
            ::send(client, message.data(), message.size(), MSG_NOSIGNAL);
        };
        char type = 0;
        // The start-up message; then the log-in is accepted and the server is ready.
        if (!readMessage(false, type)) {
            return;
        }
        send('R', std::string(4, '\0'));
        send('Z', "I");
        // Its first command is refused.
        if (!readMessage(true, type)) {
            return;
        }
        static constexpr char REFUSAL[] = "SERROR\0VERROR\0C42501\0Mrefused\0";
        send('E', std::string(REFUSAL, sizeof REFUSAL));
        send('Z', "I");
        // A client that lets go says goodbye ('X') and closes; one that leaks its link sends nothing more.
        pollfd watch{client, POLLIN, 0};
        while (::poll(&watch, 1, 3000) == 1) {
            char byte = 0;
            const ssize_t got = ::recv(client, &byte, 1, 0);
            if (got <= 0 || byte == 'X') {
                closed = true;
                return;
            }
        }
    });
    const std::string target = "postgresql://vusk@127.0.0.1:" + std::to_string(ntohs(address.sin_port)) +
                               "/vusk?sslmode=disable&gssencmode=disable&connect_timeout=5";
    EXPECT_THROW(Connect(Location::Parse(target)), Error);
    server.join();
    EXPECT_TRUE(closed);
}

} // namespace
} // namespace vusk::server::sql
