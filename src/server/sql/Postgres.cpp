#include "server/sql/Backends.h"

#include <charconv>
#include <libpq-fe.h>
#include <utility>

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

/// What a statement asks of its connection: a command held back to go with the next statement, in one trip to the
/// server: a transaction begun but not yet sent, or one ended whose end has not been sent.
class PendingBegin {
public:
    /// The text of the command, once, if it has not been sent yet; null otherwise.
    const char* Take() { return std::exchange(m_text, nullptr); }
    void Set(const char* text) { m_text = text; }
    bool IsSet() const { return m_text != nullptr; }

private:
    const char* m_text = nullptr;
};

/// Reads the results of a pipeline up to its end, keeping the one at `keep` (counting from 0) and the first failure.
struct PipelineResults {
    PGresult* kept = nullptr;
    std::string failure;
};

PipelineResults DrainPipeline(PGconn* connection, int keep) {
    PipelineResults results;
    int index = 0;
    while (true) {
        PGresult* result = PQgetResult(connection);
        if (!result) {
            // Each query's results end with a null; a broken link gives only nulls.
            if (PQstatus(connection) != CONNECTION_OK) {
                if (results.failure.empty()) {
                    results.failure = "the link to the store broke";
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
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK && results.failure.empty()) {
            const char* message = PQresultErrorMessage(result);
            results.failure = message && *message ? message : "an earlier command failed";
            while (!results.failure.empty() && (results.failure.back() == '\n' || results.failure.back() == ' ')) {
                results.failure.pop_back();
            }
        }
        if (index == keep && !results.kept) {
            results.kept = result;
        } else {
            PQclear(result);
        }
    }
    PQexitPipelineMode(connection);
    return results;
}

class PostgresStatement final : public Statement {
public:
    PostgresStatement(PGconn* connection, PendingBegin& begin, std::string_view sql, int number)
        : m_connection(connection), m_begin(begin), m_name("s" + std::to_string(number)) {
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
        Forget();
        m_null.assign(m_null.size(), true);
    }

private:
    std::size_t Slot(int index) {
        if (index < 1 || std::size_t(index) > m_values.size()) {
            throw Error("A value is bound to a mark that the statement does not have");
        }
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
    void Execute() {
        std::vector<const char*> values(m_values.size());
        std::vector<int> lengths(m_values.size());
        for (std::size_t i = 0; i < m_values.size(); ++i) {
            values[i] = m_null[i] ? nullptr : m_values[i].data();
            lengths[i] = int(m_values[i].size());
        }
        if (const char* begin = m_begin.Take()) {
            // The transaction's start goes with its first statement, so that both cost one trip to the server. A
            // commit held back goes the same way, and the statement after it is then a transaction of its own, which
            // the pipeline's end commits before the answer comes back.
            const bool sent = PQenterPipelineMode(m_connection) == 1 &&
                              PQsendQueryParams(m_connection, begin, 0, nullptr, nullptr, nullptr, nullptr, 0) == 1 &&
                              PQsendQueryPrepared(m_connection, m_name.c_str(), int(values.size()), values.data(),
                                                  lengths.data(), m_formats.data(), 0) == 1 &&
                              PQpipelineSync(m_connection) == 1;
            if (!sent) {
                const std::string why = ErrorText(m_connection);
                DrainPipeline(m_connection, -1);
                throw Error("A statement of the store could not be sent: " + why);
            }
            PipelineResults results = DrainPipeline(m_connection, 1);
            m_result = results.kept;
            if (!results.failure.empty() || !m_result) {
                Forget();
                throw Error("A statement of the store failed: " + results.failure);
            }
        } else {
            m_result = PQexecPrepared(m_connection, m_name.c_str(), int(values.size()), values.data(), lengths.data(),
                                      m_formats.data(), 0);
            const ExecStatusType status = PQresultStatus(m_result);
            if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
                const std::string why = ErrorText(m_connection);
                Forget();
                throw Error("A statement of the store failed: " + why);
            }
        }
        const char* changed = PQcmdTuples(m_result);
        m_changes = changed && *changed ? std::strtoll(changed, nullptr, 10) : 0;
    }

    PGconn* m_connection;
    PendingBegin& m_begin;
    std::string m_name;
    std::vector<std::string> m_values;
    std::vector<bool> m_null;
    std::vector<int> m_formats;
    PGresult* m_result = nullptr;
    int m_row = -1;
    std::int64_t m_changes = 0;
};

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
        Execute("SET client_min_messages = WARNING");
    }
    ~PostgresConnection() override {
        ClearStatements();
        PQfinish(m_connection);
    }

    Backend Kind() const override { return Backend::Postgres; }

    void Execute(std::string_view sql) override {
        if (const char* begin = m_begin.Take()) {
            Run(begin);
        }
        Run(sql);
    }

    // A transaction is begun with its first statement, so a transaction's start costs no trip of its own; one in
    // which nothing ran ends without one.
    void Begin() override { m_begin.Set("BEGIN"); }
    void BeginRead() override { m_begin.Set("BEGIN READ ONLY"); }
    void Commit() override {
        if (!m_begin.Take()) {
            Run("COMMIT");
        }
    }
    void CommitWithNext() override {
        if (!m_begin.Take()) {
            m_begin.Set("COMMIT");
        }
    }
    void Rollback() override {
        m_begin.Take();
        if (PQtransactionStatus(m_connection) != PQTRANS_IDLE) {
            Run("ROLLBACK");
        }
    }
    void LockSchema() override { Execute("SELECT pg_advisory_xact_lock(7046221)"); }
    bool IsUsable() const override {
        return PQstatus(m_connection) == CONNECTION_OK && PQtransactionStatus(m_connection) == PQTRANS_IDLE &&
               !m_begin.IsSet();
    }

protected:
    std::unique_ptr<Statement> DoPrepare(std::string_view sql) override {
        return std::make_unique<PostgresStatement>(m_connection, m_begin, sql, ++m_prepared);
    }

private:
    void Run(std::string_view sql) {
        PGresult* result = PQexec(m_connection, std::string(sql).c_str());
        const ExecStatusType status = PQresultStatus(result);
        PQclear(result);
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
            throw Error("The store refused a command: " + ErrorText(m_connection));
        }
    }

    PGconn* m_connection;
    PendingBegin m_begin;
    int m_prepared = 0;
};

} // namespace

std::unique_ptr<Connection> ConnectPostgres(const std::string& target) {
    return std::make_unique<PostgresConnection>(target);
}

} // namespace vusk::server::sql
