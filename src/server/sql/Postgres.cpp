#include "server/sql/Backends.h"

#include <algorithm>
#include <charconv>
#include <libpq-fe.h>
#include <utility>
#include <vector>

namespace vusk::server::sql {
namespace {

/// Our statements mark their values with `?`; PostgreSQL numbers them. Marks inside quotes are text, not values.
std::string NumberMarks(std::string_view sql, int& count) {
    std::string numbered;
    numbered.reserve(sql.size() + 16);
    char quote = 0;
    for (const char c : sql) {
        if (quote) {
            quote = c == quote ? 0 : quote;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '?') {
            numbered += '$' + std::to_string(++count);
            continue;
        }
        numbered += c;
    }
    return numbered;
}

std::string ErrorText(PGconn* connection) {
    std::string text = PQerrorMessage(connection);
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) {
        text.pop_back();
    }
    return text;
}

class PostgresStatement;

/// The commands that begin and end transactions, prepared once on each connection by the name given, so that the
/// server parses none of them again: each request sends two or three.
enum class Command { Begin, BeginRead, ReadOnly, Commit };
constexpr const char* COMMAND_NAMES[] = {"begin", "begin_read", "read_only", "commit"};
constexpr const char* COMMAND_TEXTS[] = {"BEGIN", "BEGIN READ ONLY", "SET TRANSACTION READ ONLY", "COMMIT"};

const char* NameOf(Command command) {
    return COMMAND_NAMES[int(command)];
}

/// Queues the command on a connection in pipeline mode.
bool SendCommand(PGconn* connection, Command command) {
    return PQsendQueryPrepared(connection, NameOf(command), 0, nullptr, nullptr, nullptr, 0) == 1;
}

/// What a connection holds back to go to the server with its next statement, in one trip: a transaction's start and
/// the statements to run ahead of it in the same transaction, in the order they were held; or a statement that
/// writes, to be run and committed ahead of a transaction that only reads. In a read, each statement may also be a
/// read-only transaction of its own, begun and committed in its own trip.
class Pending {
public:
    explicit Pending(Connection& owner) : m_owner(owner) {}

    /// Each, once, if it has not been sent yet; null or empty otherwise.
    bool TakeBegin() { return std::exchange(m_begin, false); }
    std::vector<PostgresStatement*> TakeAhead() { return std::exchange(m_ahead, {}); }
    PostgresStatement* TakeWrite() { return std::exchange(m_write, nullptr); }
    bool HasBegin() const { return m_begin; }
    bool HasAhead() const { return !m_ahead.empty(); }
    void SetBegin() { m_begin = true; }
    void AddAhead(PostgresStatement* ahead) {
        if (!Holds(ahead)) {
            m_ahead.push_back(ahead);
        }
    }
    void SetWrite(PostgresStatement* write) { m_write = write; }
    bool Holds(const PostgresStatement* statement) const {
        return std::find(m_ahead.begin(), m_ahead.end(), statement) != m_ahead.end();
    }
    /// Sends what is held at once: a held statement about to be bound afresh goes with the values it was held with.
    void Flush() { m_owner.SendHeld(); }
    /// Whether each statement from now on is a read-only transaction of its own, until the read ends.
    bool ReadsEach() const { return m_readEach; }
    void SetReadEach(bool each) { m_readEach = each; }
    bool IsSet() const { return m_begin || !m_ahead.empty() || m_write || m_readEach; }
    void Clear() { m_begin = false, m_ahead.clear(), m_write = nullptr, m_readEach = false; }

private:
    Connection& m_owner;
    bool m_begin = false;
    std::vector<PostgresStatement*> m_ahead;
    PostgresStatement* m_write = nullptr;
    bool m_readEach = false;
};

void RunTrip(PGconn* connection, Pending& pending, PostgresStatement* mine, bool commit);

/// The results of a pipeline of queries, each kept in order, and the first failure among them.
class PipelineResults {
public:
    explicit PipelineResults(int queries) : m_results(std::size_t(std::max(queries, 0)), nullptr) {}
    PipelineResults(const PipelineResults&) = delete;
    PipelineResults& operator=(const PipelineResults&) = delete;
    ~PipelineResults() {
        for (PGresult* result : m_results) {
            PQclear(result);
        }
    }

    /// Reads the results up to the pipeline's end, and leaves pipeline mode.
    void Drain(PGconn* connection);
    /// The result of the query at `index`, counting from 0, now the caller's to clear; null when it gave none.
    PGresult* Take(int index) { return std::exchange(m_results[std::size_t(index)], nullptr); }
    const std::string& Failure() const { return m_failure; }

private:
    std::vector<PGresult*> m_results;
    std::string m_failure;
};

void PipelineResults::Drain(PGconn* connection) {
    std::size_t index = 0;
    while (true) {
        PGresult* result = PQgetResult(connection);
        if (!result) {
            // Each query's results end with a null; a broken link gives only nulls.
            if (PQstatus(connection) != CONNECTION_OK) {
                if (m_failure.empty()) {
                    m_failure = "the link to the store broke";
                }
                break;
            }
            ++index;
            continue;
        }
        const ExecStatusType status = PQresultStatus(result);
        if (status == PGRES_PIPELINE_SYNC) {
            PQclear(result);
            break;
        }
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK && m_failure.empty()) {
            const char* message = PQresultErrorMessage(result);
            m_failure = message && *message ? message : "an earlier command failed";
            while (!m_failure.empty() && (m_failure.back() == '\n' || m_failure.back() == ' ')) {
                m_failure.pop_back();
            }
        }
        if (index < m_results.size() && !m_results[index]) {
            m_results[index] = result;
        } else {
            PQclear(result);
        }
    }
    PQexitPipelineMode(connection);
}

class PostgresStatement final : public Statement {
public:
    PostgresStatement(PGconn* connection, Pending& pending, std::string_view sql, int number)
        : m_connection(connection), m_pending(pending), m_name("s" + std::to_string(number)) {
        int count = 0;
        const std::string numbered = NumberMarks(sql, count);
        m_values.resize(std::size_t(count));
        m_null.assign(std::size_t(count), true);
        m_formats.assign(std::size_t(count), 0);
        PGresult* result = PQprepare(connection, m_name.c_str(), numbered.c_str(), count, nullptr);
        const bool prepared = PQresultStatus(result) == PGRES_COMMAND_OK;
        PQclear(result);
        if (!prepared) {
            throw Error("A statement of the store does not prepare: " + ErrorText(connection));
        }
    }
    ~PostgresStatement() override { PQclear(m_result); }

    Statement& Bind(int index, std::int64_t value) override { return Set(index, std::to_string(value), 0); }
    Statement& Bind(int index, double value) override {
        char text[32];
        const auto end = std::to_chars(text, text + sizeof text, value).ptr;
        return Set(index, std::string(text, end), 0);
    }
    Statement& Bind(int index, std::string_view value) override { return Set(index, std::string(value), 0); }
    Statement& BindBlob(int index, ByteView value) override { return Set(index, std::string(AsText(value)), 1); }
    Statement& BindNull(int index) override {
        Slot(index);
        m_null[std::size_t(index - 1)] = true;
        return *this;
    }

    bool Step() override {
        if (!m_result) {
            Execute();
            m_row = -1;
        }
        if (m_row + 1 < PQntuples(m_result)) {
            ++m_row;
            return true;
        }
        return false;
    }

    bool IsNull(int column) const override { return PQgetisnull(m_result, m_row, column) != 0; }
    std::int64_t Int(int column) const override {
        const char* text = PQgetvalue(m_result, m_row, column);
        std::int64_t value = 0;
        std::from_chars(text, text + PQgetlength(m_result, m_row, column), value);
        return value;
    }
    double Real(int column) const override {
        const char* text = PQgetvalue(m_result, m_row, column);
        double value = 0;
        std::from_chars(text, text + PQgetlength(m_result, m_row, column), value);
        return value;
    }
    std::string Text(int column) const override {
        return std::string(PQgetvalue(m_result, m_row, column), std::size_t(PQgetlength(m_result, m_row, column)));
    }
    Bytes Blob(int column) const override {
        // Binary values come back as text: "\x" and two hexadecimal digits for each byte.
        const std::string_view text = PQgetvalue(m_result, m_row, column);
        if (!text.starts_with("\\x")) {
            return Bytes(text.begin(), text.end());
        }
        return FromHex(text.substr(2)).value_or(Bytes());
    }
    std::int64_t Changes() const override { return m_changes; }
    // A result is read whole from the server, so a statement part-way through its rows holds nothing there.
    bool IsRunning() const override { return false; }

    void Reset() override {
        SendIfHeld();
        Forget();
        m_null.assign(m_null.size(), true);
    }

    /// Queues the statement with its bound values on a connection in pipeline mode.
    bool Send() const {
        const Values values = BoundValues();
        return PQsendQueryPrepared(m_connection, m_name.c_str(), int(values.texts.size()), values.texts.data(),
                                   values.lengths.data(), m_formats.data(), 0) == 1;
    }
    /// Takes the result of a run as this statement's own.
    void Adopt(PGresult* result) {
        Forget();
        m_result = result;
        m_row = -1;
        const char* changed = PQcmdTuples(m_result);
        m_changes = changed && *changed ? std::strtoll(changed, nullptr, 10) : 0;
    }

private:
    /// A statement held to go with the next is sent before it is bound again or reset, so that it goes with the
    /// values that it was held with: a loop may hold the same statement for each of its rows.
    void SendIfHeld() {
        if (m_pending.Holds(this)) {
            m_pending.Flush();
        }
    }
    std::size_t Slot(int index) {
        if (index < 1 || std::size_t(index) > m_values.size()) {
            throw Error("A value is bound to a mark that the statement does not have");
        }
        SendIfHeld();
        Forget();
        return std::size_t(index - 1);
    }
    Statement& Set(int index, std::string value, int format) {
        const std::size_t slot = Slot(index);
        m_values[slot] = std::move(value);
        m_null[slot] = false;
        m_formats[slot] = format;
        return *this;
    }
    void Forget() {
        PQclear(m_result);
        m_result = nullptr;
        m_changes = 0;
    }
    /// The bound values as libpq takes them: each value's text, or null, and its length.
    struct Values {
        std::vector<const char*> texts;
        std::vector<int> lengths;
    };
    Values BoundValues() const {
        Values values{std::vector<const char*>(m_values.size()), std::vector<int>(m_values.size())};
        for (std::size_t i = 0; i < m_values.size(); ++i) {
            values.texts[i] = m_null[i] ? nullptr : m_values[i].data();
            values.lengths[i] = int(m_values[i].size());
        }
        return values;
    }
    void Execute() {
        if (m_pending.Holds(this)) {
            // Run while it is held: it goes with the others held, and takes its result from there.
            return m_pending.Flush();
        }
        PostgresStatement* write = m_pending.TakeWrite();
        if (!write && (m_pending.HasBegin() || m_pending.HasAhead())) {
            // The transaction's start, if it has not gone yet, and the statements held to run ahead of this one go
            // with it, in one trip.
            return RunTrip(m_connection, m_pending, this, false);
        }
        const bool readAlone = !write && m_pending.ReadsEach();
        if (!write && !readAlone) {
            const Values values = BoundValues();
            PGresult* result = PQexecPrepared(m_connection, m_name.c_str(), int(values.texts.size()),
                                              values.texts.data(), values.lengths.data(), m_formats.data(), 0);
            const ExecStatusType status = PQresultStatus(result);
            if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
                const std::string why = ErrorText(m_connection);
                PQclear(result);
                throw Error("A statement of the store failed: " + why);
            }
            return Adopt(result);
        }
        const auto command = [this](Command which) { return SendCommand(m_connection, which); };
        // A write held back for a read goes ahead of the read's first statement in a transaction that the read then
        // joins, switched to reading only once the write has run; the pipeline commits both before the answer comes
        // back, and any further statements of the read each go in a read-only transaction of their own, begun and
        // committed in the statement's trip.
        const int queries = write ? 5 : 3;
        const int mineAt = write ? 3 : 1;
        bool sent = PQenterPipelineMode(m_connection) == 1;
        if (write) {
            sent = sent && command(Command::Begin) && write->Send() && command(Command::ReadOnly) && Send() &&
                   command(Command::Commit);
        } else {
            sent = sent && command(Command::BeginRead) && Send() && command(Command::Commit);
        }
        sent = sent && PQpipelineSync(m_connection) == 1;
        PipelineResults results(queries);
        if (!sent) {
            const std::string why = ErrorText(m_connection);
            results.Drain(m_connection);
            throw Error("A statement of the store could not be sent: " + why);
        }
        results.Drain(m_connection);
        PGresult* mine = results.Take(mineAt);
        if (!results.Failure().empty() || !mine) {
            PQclear(mine);
            throw Error("A statement of the store failed: " + results.Failure());
        }
        Adopt(mine);
        if (write) {
            write->Adopt(results.Take(1));
            m_pending.SetReadEach(true);
        }
    }

    PGconn* m_connection;
    Pending& m_pending;
    std::string m_name;
    std::vector<std::string> m_values;
    std::vector<bool> m_null;
    std::vector<int> m_formats;
    PGresult* m_result = nullptr;
    int m_row = -1;
    std::int64_t m_changes = 0;
};

/// Sends, in one trip, the transaction's start if it is still held, the statements held ahead in the order they were
/// held, `mine` if any, and a commit when `commit`; then gives each statement its result. A failure of any fails the
/// trip, and in a transaction leaves it to be rolled back.
void RunTrip(PGconn* connection, Pending& pending, PostgresStatement* mine, bool commit) {
    const bool begin = pending.TakeBegin();
    const std::vector<PostgresStatement*> ahead = pending.TakeAhead();
    bool sent = PQenterPipelineMode(connection) == 1;
    int queries = 0;
    if (begin) {
        sent = sent && SendCommand(connection, Command::Begin);
        ++queries;
    }
    const int aheadAt = queries;
    for (const PostgresStatement* statement : ahead) {
        sent = sent && statement->Send();
        ++queries;
    }
    const int mineAt = queries;
    if (mine) {
        sent = sent && mine->Send();
        ++queries;
    }
    if (commit) {
        sent = sent && SendCommand(connection, Command::Commit);
        ++queries;
    }
    sent = sent && PQpipelineSync(connection) == 1;
    PipelineResults results(queries);
    if (!sent) {
        const std::string why = ErrorText(connection);
        results.Drain(connection);
        throw Error("A statement of the store could not be sent: " + why);
    }
    results.Drain(connection);
    if (!results.Failure().empty()) {
        throw Error("A statement of the store failed: " + results.Failure());
    }
    for (std::size_t i = 0; i < ahead.size(); ++i) {
        ahead[i]->Adopt(results.Take(aheadAt + int(i)));
    }
    if (mine) {
        PGresult* result = results.Take(mineAt);
        if (!result) {
            throw Error("A statement of the store gave no result");
        }
        mine->Adopt(result);
    }
}

class PostgresConnection final : public Connection {
public:
    explicit PostgresConnection(const std::string& target) : m_connection(PQconnectdb(target.c_str())) {
        if (PQstatus(m_connection) != CONNECTION_OK) {
            // The connection text may hold a password, so it is not repeated here.
            const std::string why = ErrorText(m_connection);
            PQfinish(m_connection);
            throw Error("The PostgreSQL store does not answer: " + why);
        }
        // Notices such as "there is no transaction in progress" are not failures and would only fill the log.
        PQsetNoticeProcessor(m_connection, [](void*, const char*) {}, nullptr);
        // The destructor does not run for a constructor that throws, so the link is closed here.
        try {
            Execute("SET client_min_messages = WARNING");
            for (int i = 0; i < int(std::size(COMMAND_NAMES)); ++i) {
                Check(PQprepare(m_connection, COMMAND_NAMES[i], COMMAND_TEXTS[i], 0, nullptr));
            }
        } catch (...) {
            PQfinish(m_connection);
            throw;
        }
    }
    ~PostgresConnection() override {
        ClearStatements();
        PQfinish(m_connection);
    }

    Backend Kind() const override { return Backend::Postgres; }

    void Execute(std::string_view sql) override {
        SendHeld();
        if (m_pending.TakeBegin()) {
            Run(Command::Begin);
        }
        if (!m_pending.ReadsEach()) {
            return Run(sql);
        }
        Run(Command::BeginRead);
        Run(sql);
        Run(Command::Commit);
    }

    // A transaction is begun with its first statement, so a transaction's start costs no trip of its own; one in
    // which nothing ran ends without one. A read sees the store afresh at each statement anyway (PostgreSQL reads
    // what is committed when each statement starts), so each of its statements is a read-only transaction of its
    // own, begun and ended in the statement's trip: the read costs no trip for its start or its end.
    void Begin() override { m_pending.SetBegin(); }
    void BeginRead() override { m_pending.SetReadEach(true); }
    void BeginReadAfter(Statement& write) override { m_pending.SetWrite(static_cast<PostgresStatement*>(&write)); }
    void SendWithNext(Statement& first) override {
        // Outside a transaction there is nothing to go with: it runs at once, as a statement of its own.
        if (!m_pending.HasBegin() && PQtransactionStatus(m_connection) == PQTRANS_IDLE) {
            first.Run();
            return;
        }
        m_pending.AddAhead(static_cast<PostgresStatement*>(&first));
    }
    bool Holds(const Statement& statement) const override {
        return m_pending.Holds(static_cast<const PostgresStatement*>(&statement));
    }
    void SendHeld() override {
        if (PostgresStatement* write = m_pending.TakeWrite()) {
            // A write held for a read that nothing has read yet goes alone, in a transaction of its own.
            write->Run();
            m_pending.SetReadEach(true);
        }
        // Those held to go ahead of a statement take the transaction's start along.
        if (m_pending.HasAhead()) {
            RunTrip(m_connection, m_pending, nullptr, false);
        }
    }
    void Commit() override {
        if (PostgresStatement* write = m_pending.TakeWrite()) {
            // Nothing was read, so there is no read to end.
            write->Run();
            m_pending.Clear();
            return;
        }
        if (m_pending.ReadsEach()) {
            // Each statement committed itself.
            SendHeld();
            m_pending.Clear();
            return;
        }
        if (m_pending.HasAhead()) {
            // What is held goes with the commit, in one trip.
            RunTrip(m_connection, m_pending, nullptr, true);
            m_pending.Clear();
            return;
        }
        if (!m_pending.TakeBegin()) {
            Run(Command::Commit);
        }
    }
    void Rollback() override {
        m_pending.Clear();
        if (PQtransactionStatus(m_connection) != PQTRANS_IDLE) {
            Run("ROLLBACK");
        }
    }
    void LockSchema() override { Execute("SELECT pg_advisory_xact_lock(7046221)"); }
    bool IsUsable() const override {
        return PQstatus(m_connection) == CONNECTION_OK && PQtransactionStatus(m_connection) == PQTRANS_IDLE &&
               !m_pending.IsSet();
    }

protected:
    std::unique_ptr<Statement> DoPrepare(std::string_view sql) override {
        return std::make_unique<PostgresStatement>(m_connection, m_pending, sql, ++m_prepared);
    }

private:
    void Run(std::string_view sql) { Check(PQexec(m_connection, std::string(sql).c_str())); }
    void Run(Command command) { Check(PQexecPrepared(m_connection, NameOf(command), 0, nullptr, nullptr, nullptr, 0)); }
    void Check(PGresult* result) {
        const ExecStatusType status = PQresultStatus(result);
        PQclear(result);
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
            throw Error("The store refused a command: " + ErrorText(m_connection));
        }
    }

    PGconn* m_connection;
    Pending m_pending{*this};
    int m_prepared = 0;
};

} // namespace

std::unique_ptr<Connection> ConnectPostgres(const std::string& target) {
    return std::make_unique<PostgresConnection>(target);
}

} // namespace vusk::server::sql
