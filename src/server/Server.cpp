#include "server/Server.h"

#include "base/Hash.h"
#include "base/Json.h"
#include "base/Signing.h"
#include "server/Clock.h"
#include "server/Log.h"
#include "server/Migrations.h"
#include "server/Sessions.h"
#include "server/StrictJson.h"
#include "server/game/GameError.h"

#include <algorithm>
#include <charconv>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace vusk::server {
namespace {

/// How often a process clears the nonces that no live session can repeat, and the sessions long ended.
constexpr std::chrono::minutes NONCE_PURGE_INTERVAL{10};
constexpr std::chrono::seconds ROUTINE_INTERVAL{5};

std::int64_t SteadyMillis() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool IsLowerHex(std::string_view text) {
    return text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

bool IsLoopback(std::string_view address) {
    return address.starts_with("127.") || address == "::1" || address.starts_with("::ffff:127.");
}

/// The nonces of game server calls are kept beside the platform's under a key of their own.
constexpr std::string_view GAME_NONCE_KEY = "vusk-game";

/// The signer of this thread for the key, made once: making one costs more than signing a message. A thread signs
/// with the platform's key and the game server's, so it keeps one of each.
HmacSha1& Signer(const std::string& key) {
    thread_local std::map<std::string, std::unique_ptr<HmacSha1>, std::less<>> signers;
    auto found = signers.find(key);
    if (found == signers.end()) {
        // Only settings changed under a test bring more keys: forget the old ones rather than keep every one.
        if (signers.size() >= 4) {
            signers.clear();
        }
        found = signers.emplace(key, std::make_unique<HmacSha1>(AsBytes(key))).first;
    }
    return *found->second;
}

/// The members of the envelope, each found exactly once in the raw body.
struct Envelope {
    std::string_view msgText;
    std::string key;
    std::string hash;
};

/// Why an envelope is refused, or nothing when it reads.
std::optional<std::string> ReadEnvelope(std::string_view body, Envelope& envelope) {
    std::vector<RawMember> members;
    if (!ReadRawObject(body, members, JSON::MAX_DEPTH)) {
        return "The body is not a JSON object.";
    }
    const RawMember* msg = nullptr;
    const RawMember* key = nullptr;
    const RawMember* hash = nullptr;
    for (const RawMember& member : members) {
        const RawMember** slot = member.key == "msg"    ? &msg
                                 : member.key == "key"  ? &key
                                 : member.key == "hash" ? &hash
                                                        : nullptr;
        if (slot) {
            // Two of one member would let the signed text and the text that is read differ.
            if (*slot) {
                return "The envelope names a member twice.";
            }
            *slot = &member;
        }
    }
    if (!msg || !msg->value.starts_with('{')) {
        return "The envelope has no message object.";
    }
    const std::optional<std::string> keyText = key ? JSON::Deserialise(key->value).AsString() : std::nullopt;
    if (!keyText) {
        return "The envelope has no application key.";
    }
    const std::optional<std::string> hashText = hash ? JSON::Deserialise(hash->value).AsString() : std::nullopt;
    if (!hashText || hashText->size() != 2 * sizeof(Sha1Digest) || !IsLowerHex(*hashText)) {
        return "The envelope has no signature.";
    }
    envelope.msgText = msg->value;
    envelope.key = *keyText;
    envelope.hash = *hashText;
    return std::nullopt;
}

void Answer(HttpResponse& response, const Reply& reply) {
    response.status = 200;
    response.body =
        reply.IsOk() ? JSON::Serialise(JsonValue(reply.Members())) : ErrorBody(reply.Code(), reply.Message());
}

/// Sends the reply through `done` and leaves it empty.
void Finish(const Reply& reply, Server::Done& done) {
    HttpResponse response;
    Answer(response, reply);
    Server::Done taken = std::move(done);
    done = nullptr;
    taken(std::move(response));
}

/// What is logged of a route's reply that is a failure.
std::string FailedText(const std::string& path, const Reply& reply) {
    return "POST " + path + " failed (" + std::to_string(static_cast<int>(reply.Code())) + "): " + reply.Message();
}

/// Refuses a request whose nonce has been spent before, in the errors of the game's calls or of the platform's.
Reply NonceSpent(const std::string& path, bool gameCall) {
    constexpr std::string_view WHY = "The nonce has been used before.";
    const int code = gameCall ? static_cast<int>(GameError::Unknown) : static_cast<int>(PlatformError::Unknown);
    Log("POST " + path + " refused (" + std::to_string(code) + "): " + std::string(WHY));
    return gameCall ? GameFail(GameError::Unknown, std::string(WHY))
                    : Reply::Fail(PlatformError::Unknown, std::string(WHY));
}

/// The answer of a reading request whose nonce is committed with others': whichever of its read and that commit ends
/// last sends it, so that it leaves only once the nonce is committed, and at once when the commit ended first.
class SharedCommitAnswer {
public:
    SharedCommitAnswer(std::string path, bool gameCall, Server::Done done)
        : m_path(std::move(path)), m_gameCall(gameCall), m_done(std::move(done)) {}

    /// Once the commit is done, on a committer's thread; on SQLite at once for a nonce seen before.
    void Committed(bool fresh, std::exception_ptr failure) {
        std::unique_lock hold(m_mutex);
        m_committed = true;
        m_fresh = fresh;
        m_failure = failure;
        if (m_read) {
            hold.unlock();
            Send();
        }
    }

    /// On the request's thread, with the route's reply. It is written out here, so that a committer that ends last
    /// only sends it.
    void Read(const Reply& reply) {
        HttpResponse answer;
        Answer(answer, reply);
        std::unique_lock hold(m_mutex);
        m_answer = std::move(answer);
        if (!reply.IsOk()) {
            m_failed = FailedText(m_path, reply);
        }
        m_read = true;
        if (m_committed) {
            hold.unlock();
            Send();
        }
    }

private:
    void Send() {
        // A reading route changed nothing, so what it read is thrown away if its nonce turns out to be spent.
        if (m_failure) {
            try {
                std::rethrow_exception(m_failure);
            } catch (const std::exception& error) {
                Log("POST " + m_path + " failed: " + error.what());
            }
            m_answer = HttpResponse();
            Answer(m_answer, Reply::Fail(PlatformError::InternalError, "The server failed."));
        } else if (!m_fresh) {
            Answer(m_answer, NonceSpent(m_path, m_gameCall));
        } else if (!m_failed.empty()) {
            Log(m_failed);
        }
        m_done(std::move(m_answer));
    }

    const std::string m_path;
    const bool m_gameCall;
    Server::Done m_done;
    std::mutex m_mutex;
    bool m_committed = false;
    bool m_read = false;
    bool m_fresh = false;
    std::exception_ptr m_failure;
    HttpResponse m_answer;
    std::string m_failed;
};

} // namespace

bool IsOlderVersion(std::string_view version, std::string_view minimum) {
    const auto next = [](std::string_view& text) {
        const std::size_t dot = text.find('.');
        const std::string_view part = text.substr(0, dot);
        text = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
        std::uint64_t number = 0;
        std::from_chars(part.data(), part.data() + part.size(), number);
        return number;
    };
    while (!version.empty() || !minimum.empty()) {
        const std::uint64_t mine = next(version);
        const std::uint64_t least = next(minimum);
        if (mine != least) {
            return mine < least;
        }
    }
    return false;
}

std::string ErrorBody(PlatformError code, std::string_view message) {
    JsonObject error;
    error["code"] = JsonValue(static_cast<int>(code));
    error["message"] = JsonValue(message);
    JsonObject body;
    body["error"] = JsonValue(std::move(error));
    return JSON::Serialise(JsonValue(std::move(body)));
}

Server::Server(ServerSettings settings, sql::Database& database)
    : m_settings(std::move(settings)),
      m_database(database),
      m_lastActivity(SteadyMillis()),
      m_nonces(database, m_settings.sessionLifetime) {
    sql::Database::Lease connection = m_database.Acquire();
    sql::Migrate(*connection, AllMigrations());
    m_nonces.Load(*connection);
}

std::chrono::steady_clock::time_point Server::LastActivity() const {
    return std::chrono::steady_clock::time_point(std::chrono::milliseconds(m_lastActivity.load()));
}

void Server::Handle(const HttpRequest& request, HttpResponse& response) {
    std::mutex mutex;
    std::condition_variable made;
    bool ready = false;
    Handle(request, [&](HttpResponse&& answer) {
        std::lock_guard hold(mutex);
        response = std::move(answer);
        ready = true;
        made.notify_one();
    });
    std::unique_lock hold(mutex);
    made.wait(hold, [&] { return ready; });
}

void Server::Handle(const HttpRequest& request, Done done) {
    m_lastActivity = SteadyMillis();
    if (m_settings.logRequests) {
        done = [started = std::chrono::steady_clock::now(), what = request.method + " " + request.path,
                done = std::move(done)](HttpResponse&& response) {
            const auto took = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started);
            Log(what + " " + std::to_string(response.status) + " " + std::to_string(took.count()) + " ms");
            done(std::move(response));
        };
    }
    const PlatformRoute* route = nullptr;
    HttpResponse response;
    try {
        if (request.path.starts_with("/admin/") && request.method == "POST") {
            HandleAdmin(std::string_view(request.path).substr(7), request, response);
        } else if (request.method == "POST" && request.path.starts_with("/vusk/") &&
                   (route = m_routes.FindGame(std::string_view(request.path).substr(5)))) {
            HandleGame(*route, request, done);
        } else if (request.method == "POST" && (route = m_routes.FindPlatform(request.path))) {
            HandlePlatform(*route, request, done);
        } else if (const DownloadHandler* download =
                       request.method == "GET" ? m_routes.FindDownload(request.path) : nullptr) {
            sql::Database::Lease connection = m_database.Acquire();
            (*download)(request, *connection, response);
        } else {
            Answer(response, Reply::Fail(PlatformError::Unknown, "Nothing is served at this path."));
        }
    } catch (const std::exception& failure) {
        // Store failures name tables and values, never the request's secrets, which are kept only as digests.
        Log(request.method + " " + request.path + " failed: " + failure.what());
        response = HttpResponse();
        Answer(response, Reply::Fail(PlatformError::InternalError, "The server failed."));
    }
    // A route's handler answers through `done` itself, or hands it on to be answered later, and leaves it empty.
    if (done) {
        done(std::move(response));
    }
    ForgetOldRecords();
    RunRoutines();
}

void Server::AnswerOnceCommitted(std::string_view key, const std::string& nonce, const HttpRequest& request,
                                 Reply reply, bool gameCall, Done& done) {
    const auto answer = std::make_shared<SharedCommitAnswer>(request.path, gameCall, std::move(done));
    done = nullptr;
    answer->Read(reply);
    m_nonces.Submit(std::string(key), nonce,
                    [answer](bool fresh, std::exception_ptr failure) { answer->Committed(fresh, failure); });
}

void Server::HandlePlatform(const PlatformRoute& route, const HttpRequest& request, Done& done) {
    const auto refuse = [&](PlatformError code, std::string_view why) {
        Log("POST " + request.path + " refused (" + std::to_string(static_cast<int>(code)) + "): " + std::string(why));
        Finish(Reply::Fail(code, std::string(why)), done);
    };

    Envelope envelope;
    if (const std::optional<std::string> why = ReadEnvelope(request.body, envelope)) {
        return refuse(PlatformError::Unknown, *why);
    }
    const OnlineSecrets& secrets = m_settings.secrets;
    if (!SecretsEqual(envelope.key, secrets.platformAppKey)) {
        return refuse(PlatformError::Unknown, "The application key is not known.");
    }
    const std::string signingKey = SigningKeyText(secrets.platformSecret, secrets.platformControl);
    const std::string expected = ToHex(Signer(signingKey).Compute(AsBytes(envelope.msgText)));
    if (!SecretsEqual(expected, envelope.hash)) {
        return refuse(PlatformError::Unknown, "The signature does not match the message.");
    }
    const JsonValue msg = JSON::Deserialise(envelope.msgText);
    const std::optional<std::string> nonce = msg["nonce"].AsString();
    if (!nonce || nonce->size() != 64 || !IsLowerHex(*nonce)) {
        return refuse(PlatformError::Unknown, "The message has no nonce.");
    }

    if (!m_settings.minAppVersion.empty() &&
        IsOlderVersion(msg["app_version"].AsString().value_or(""), m_settings.minAppVersion)) {
        return refuse(PlatformError::OldAppVersion, "This version of the app is too old: upgrade it.");
    }

    // A writing route's checks run in its own transaction. A reading route's run outside any, and it reads in a read
    // transaction; its nonce is committed with those of other reading requests, where nothing waits for that commit
    // and the answer leaves once it is done: on SQLite once its connection is back in the pool, on PostgreSQL while
    // it reads. On PostgreSQL a reader that finds no other nonce being committed commits its own instead, ahead of
    // the read and in the same trip as its first statement.
    const bool writes = route.access == Access::Writes;
    std::optional<sql::Database::Lease> lease(m_database.Acquire());
    sql::Connection& db = **lease;
    std::optional<sql::Transaction> transaction;
    sql::Statement* heldNonce = nullptr;
    if (writes) {
        transaction.emplace(db, sql::Transaction::Write);
        if (route.session != SessionUse::Ignored) {
            heldNonce = HoldNonce(db, envelope.key, *nonce);
        }
    }

    // The session is checked before the nonce is spent, so that a request refused for it changes nothing: a writer's
    // nonce that went to the store with the session's lookup is rolled back with the rest.
    std::optional<std::int64_t> userId;
    std::string sessionId;
    if (route.session != SessionUse::Ignored) {
        sessionId = msg["session_id"].AsString().value_or("");
        const SessionState session = FindSession(db, sessionId);
        if (session.status == SessionState::Live) {
            userId = session.userId;
        } else if (route.session == SessionUse::Required) {
            return session.status == SessionState::Expired
                       ? refuse(PlatformError::ExpiredSession, "The session has ended.")
                       : refuse(PlatformError::InvalidSession, "The request has no valid session.");
        } else {
            sessionId.clear();
        }
    }

    RunChecked(route, request, msg, userId, std::move(sessionId), envelope.key, *nonce, false, lease, transaction,
               heldNonce, done);
}

void Server::HandleGame(const PlatformRoute& route, const HttpRequest& request, Done& done) {
    const auto refuse = [&](GameError code, std::string_view why) {
        Log("POST " + request.path + " refused (" + std::to_string(static_cast<int>(code)) + "): " + std::string(why));
        Finish(GameFail(code, std::string(why)), done);
    };

    // The signature covers the body exactly as sent, followed by the session: the body is never written out again.
    std::vector<RawMember> members;
    if (!ReadRawObject(request.body, members, JSON::MAX_DEPTH)) {
        return refuse(GameError::Unknown, "The body is not a JSON object.");
    }
    const std::string signature = request.Header("vusk-rh");
    if (signature.size() != 2 * sizeof(Sha1Digest) || !IsLowerHex(signature)) {
        return refuse(GameError::Unknown, "The request is not signed.");
    }
    const std::string sessionId = request.Header("session-id");
    const OnlineSecrets& secrets = m_settings.secrets;
    const std::string signingKey = SigningKeyText(secrets.gamePostSecret, secrets.gamePostControl);
    const std::string expected = ToHex(Signer(signingKey).Compute(AsBytes(request.body), AsBytes(sessionId)));
    if (!SecretsEqual(expected, signature)) {
        return refuse(GameError::Unknown, "The signature does not match the request.");
    }
    // Two of one member would let a route read another value than a reader of the same text.
    std::vector<std::string_view> keys;
    keys.reserve(members.size());
    for (const RawMember& member : members) {
        keys.push_back(member.key);
    }
    std::sort(keys.begin(), keys.end());
    if (std::adjacent_find(keys.begin(), keys.end()) != keys.end()) {
        return refuse(GameError::Unknown, "The body names a member twice.");
    }
    const JsonValue body = JSON::Deserialise(request.body);
    const std::optional<std::string> nonce = body["vusk-n"].AsString();
    if (!nonce || nonce->size() != 64 || !IsLowerHex(*nonce)) {
        return refuse(GameError::Unknown, "The request has no nonce.");
    }

    // As for the platform's routes, a reader's nonce is committed once it has read.
    const bool writes = route.access == Access::Writes;
    std::optional<sql::Database::Lease> lease(m_database.Acquire());
    sql::Connection& db = **lease;
    std::optional<sql::Transaction> transaction;
    sql::Statement* heldNonce = nullptr;
    if (writes) {
        transaction.emplace(db, sql::Transaction::Write);
        heldNonce = HoldNonce(db, GAME_NONCE_KEY, *nonce);
    }
    // Every game call is a player's. A session that has ended, or that this server no longer knows (it forgets ended
    // ones after a day), is answered alike, so that the game logs in afresh and repeats the call.
    const SessionState session = FindSession(db, sessionId);
    if (session.status != SessionState::Live) {
        return refuse(GameError::ExpiredSession, "The session is not live.");
    }
    RunChecked(route, request, body, session.userId, sessionId, GAME_NONCE_KEY, *nonce, true, lease, transaction,
               heldNonce, done);
}

sql::Statement* Server::HoldNonce(sql::Connection& connection, std::string_view key, const std::string& nonce) {
    // Only where each nonce is a row of its own: on SQLite a writer's nonce is told from the digests in memory.
    if (!m_nonces.RowPerNonce()) {
        return nullptr;
    }
    sql::Statement& row = NonceBook::NonceRow(connection, key, nonce);
    connection.SendWithNext(row);
    return &row;
}

void Server::RunChecked(const PlatformRoute& route, const HttpRequest& request, const JsonValue& msg,
                        std::optional<std::int64_t> userId, std::string sessionId, std::string_view nonceKey,
                        const std::string& nonce, bool gameCall, std::optional<sql::Database::Lease>& lease,
                        std::optional<sql::Transaction>& transaction, sql::Statement* heldNonce, Done& done) {
    const bool writes = route.access == Access::Writes;
    sql::Connection& db = **lease;
    NonceBook::Taken taken;
    // A reader alone on PostgreSQL records its nonce ahead of its read, in the same trip as its first statement.
    const NonceBook::Alone alone = writes ? NonceBook::Alone() : m_nonces.CommitAlone();
    sql::Statement* nonceRow = nullptr;
    std::shared_ptr<SharedCommitAnswer> overlap;
    if (alone) {
        nonceRow = &NonceBook::NonceRow(db, nonceKey, nonce);
        transaction.emplace(db, *nonceRow);
    } else if (!writes && m_nonces.RowPerNonce()) {
        // Otherwise its nonce is handed to the next shared commit before it reads, and the two go on side by side.
        overlap = std::make_shared<SharedCommitAnswer>(request.path, gameCall, std::move(done));
        done = nullptr;
        m_nonces.Submit(nonceKey, nonce,
                        [overlap](bool fresh, std::exception_ptr failure) { overlap->Committed(fresh, failure); });
        transaction.emplace(db, sql::Transaction::Read);
    } else if (!writes) {
        transaction.emplace(db, sql::Transaction::Read);
    } else if (heldNonce) {
        db.SendHeld();
        if (heldNonce->Changes() != 1) {
            return Finish(NonceSpent(request.path, gameCall), done);
        }
    } else if (!(taken = m_nonces.TakeInTransaction(db, nonceKey, nonce))) {
        return Finish(NonceSpent(request.path, gameCall), done);
    }

    PlatformCall call(request, msg, m_settings, db, userId, std::move(sessionId));
    if (overlap) {
        // The answer has been handed on, so a failure of the store is answered here; the nonce is spent all the same,
        // as a reader's is when its route fails.
        std::optional<Reply> reply;
        try {
            reply = route.handler(call);
            if (reply->IsOk()) {
                transaction->Commit();
            }
        } catch (const std::exception& failure) {
            Log(request.method + " " + request.path + " failed: " + failure.what());
            reply = Reply::Fail(PlatformError::InternalError, "The server failed.");
        }
        transaction.reset();
        lease.reset();
        return overlap->Read(*reply);
    }
    Reply reply = route.handler(call);
    if (nonceRow) {
        // Ending the read records the nonce if no statement of the route did. A reading route changed nothing, so
        // what it read is thrown away if its nonce turns out to be spent.
        transaction->Commit();
        const bool fresh = nonceRow->Changes() == 1;
        transaction.reset();
        lease.reset();
        if (!fresh) {
            return Finish(NonceSpent(request.path, gameCall), done);
        }
        if (!reply.IsOk()) {
            Log(FailedText(request.path, reply));
        }
        return Finish(reply, done);
    }
    if (reply.IsOk()) {
        // Committed before the answer leaves, so that nothing answered is lost if the process dies.
        transaction->Commit();
        taken.Keep();
    }
    if (!writes) {
        transaction.reset();
        lease.reset();
        return AnswerOnceCommitted(nonceKey, nonce, request, std::move(reply), gameCall, done);
    }
    if (!reply.IsOk()) {
        Log(FailedText(request.path, reply));
    }
    Finish(reply, done);
}

void Server::HandleAdmin(std::string_view name, const HttpRequest& request, HttpResponse& response) {
    // The tester commands run on this machine only, and only for whoever can read the server's folder. A server that
    // listens on one address of the machine's own is reached from the machine at that address.
    const bool fromHere = IsLoopback(request.remoteAddress) || request.remoteAddress == m_settings.listenHost;
    if (m_settings.adminToken.empty() || !fromHere ||
        !SecretsEqual(request.Header("x-vusk-admin"), m_settings.adminToken)) {
        Log("A tester command was refused.");
        response.status = 403;
        response.body = ErrorBody(PlatformError::Unknown, "Tester commands need the server's admin token.");
        return;
    }
    const AdminHandler* handler = m_routes.FindAdmin(name);
    std::vector<RawMember> members;
    const JsonValue body = JSON::Deserialise(request.body);
    const JsonArray* words = body["args"].AsArray();
    if (!handler || !ReadRawObject(request.body, members, JSON::MAX_DEPTH) || !words) {
        Answer(response, Reply::Fail(PlatformError::Unknown,
                                     handler ? "The command's words are not a list." : "There is no such command."));
        return;
    }
    std::vector<std::string> args;
    for (const JsonValue& word : *words) {
        args.push_back(word.AsString().value_or(""));
    }
    sql::Database::Lease connection = m_database.Acquire();
    sql::Transaction transaction(*connection);
    AdminCall call(args, m_settings, *connection);
    const Reply reply = (*handler)(call);
    if (reply.IsOk()) {
        transaction.Commit();
    }
    Answer(response, reply);
}

void Server::ForgetOldRecords() {
    const std::int64_t now = SteadyMillis();
    std::int64_t due = m_nextNoncePurge.load();
    if (now < due ||
        !m_nextNoncePurge.compare_exchange_strong(
            due, now + std::chrono::duration_cast<std::chrono::milliseconds>(NONCE_PURGE_INTERVAL).count())) {
        return;
    }
    try {
        sql::Database::Lease connection = m_database.Acquire();
        sql::Transaction transaction(*connection);
        // A nonce older than the longest session cannot be replayed within a session's life: the session has ended.
        m_nonces.ForgetBefore(*connection, SystemSeconds() - m_settings.sessionLifetime.count());
        // An ended session is still told apart from one never given out for a day, then forgotten.
        connection->Prepare("DELETE FROM sessions WHERE ends_at < ?").Bind(1, SystemSeconds() - 86400).Run();
        transaction.Commit();
    } catch (const sql::Error& failure) {
        Log(std::string("Old nonces and sessions could not be cleared: ") + failure.what());
    }
}

void Server::RunRoutines() {
    const std::int64_t now = SteadyMillis();
    std::int64_t due = m_nextRoutines.load();
    if (m_routes.Routines().empty() || now < due ||
        !m_nextRoutines.compare_exchange_strong(
            due, now + std::chrono::duration_cast<std::chrono::milliseconds>(ROUTINE_INTERVAL).count())) {
        return;
    }
    for (const RoutineHandler& routine : m_routes.Routines()) {
        try {
            sql::Database::Lease connection = m_database.Acquire();
            sql::Transaction transaction(*connection);
            routine(*connection, m_settings, ServerSeconds(*connection));
            transaction.Commit();
        } catch (const std::exception& failure) {
            Log(std::string("A routine failed: ") + failure.what());
        }
    }
}

} // namespace vusk::server
