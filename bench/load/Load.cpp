// Drives a server on this machine with many kept-alive connections and reports the rate and the latencies it saw.
// It speaks two kinds of request: a signed platform request, built as the game builds it, or a plain GET, so that a
// static file server can be measured on the same footing. Every body is built and signed before the clock starts,
// so that the driver spends its time on the wire rather than on the server's work.
//
//   vusk-load --secrets FILE --target 127.0.0.1:PORT [--target …] --route /time [--session] \
//             [--connections 64] [--requests 200000] [--seconds 30]
//   vusk-load --secrets FILE --target 127.0.0.1:PORT --route /user/login/login --login …
//             a log-in as an account made for each connection, which makes a new session each time
//   vusk-load --target 127.0.0.1:PORT --get /time.json …
//   vusk-load --secrets FILE --target 127.0.0.1:PORT --route /time --once     prints one answer's body
//   vusk-load --secrets FILE --target 127.0.0.1:PORT --game /2/user/update --body FILE …
//             a call of the game server, with the arguments of FILE, as a player of its own on each connection
//   vusk-load --secrets FILE --target 127.0.0.1:PORT --fights [--players 10000] …
//
// With --fights, it first makes the players, each with a defended dungeon of one of the three factions, and then each
// connection plays one of them: matchmaking, then the score of a fight against the first opponent offered, again and
// again. Both calls count as requests; their bodies are signed as they go, since each score names whom the
// matchmaking offered.
//
// With --week, it first makes the players through the platform's and the game server's routes, each an account with
// an uploaded dungeon, and then plays a week of the server's clock, which it moves with the tester token:
//
//   vusk-load --secrets FILE --target 127.0.0.1:PORT [--target …] --week --admin-token DIR/admin-token \
//             [--players 100000] [--visits 4000] [--days 7] [--rate VISITS_A_SECOND] [--connections 64] [--bots FILE]
//
// Every six hours of the clock, the next `--visits` players in turn come back and play a visit each, at `--rate`
// visits a second if given (as players come, whether or not the server keeps up) or else each connection's visits
// back to back, every call of it timed under its route; the lines it prints name each route, for the filling and for
// the week. With --bots, the players' tokens are written to FILE once made, and a FILE that exists stands for the
// filling: the store that it was made with (a copy of its folder, say) is played again.
//
// Otherwise it prints one line: `requests=… seconds=… rate=… p50_ms=… p99_ms=… max_ms=… failed=…`.

#include "base/Bytes.h"
#include "base/Hash.h"
#include "base/Json.h"
#include "base/OnlineSecrets.h"
#include "base/Signing.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace vusk::load {
namespace {

using Clock = std::chrono::steady_clock;

struct Target {
    std::string host;
    int port = 0;
};

struct Options {
    std::string secretsFile;
    std::vector<Target> targets;
    std::string route;
    std::string getPath;
    /// A game server call's path, and the arguments that each call sends.
    std::string gameRoute;
    std::string gameArgs;
    bool session = false;
    /// Each request logs in as an account made for its connection, rather than carrying a session.
    bool login = false;
    bool once = false;
    bool fights = false;
    bool week = false;
    long players = 10000;
    /// The week's players who come back at each step of six hours, and the days that the week lasts.
    long visits = 4000;
    int days = 7;
    /// Visits begun a second, across the connections; 0 for each as soon as the one before has ended.
    double rate = 0;
    /// The file that holds the server's tester token, with which the week moves its clock.
    std::string adminTokenFile;
    /// Where the week keeps its players' tokens, so that a store that it has filled can be played again.
    std::string botsFile;
    int connections = 64;
    long requests = 200000;
    double seconds = 30;
};

[[noreturn]] void Fail(const std::string& why) {
    throw std::runtime_error(why);
}

/// Only this machine's loopback is ever driven: the tool must not be able to load anyone else's server.
Target ParseTarget(std::string_view text) {
    const std::size_t colon = text.rfind(':');
    if (colon == std::string_view::npos) {
        Fail("A target is 127.0.0.1:PORT.");
    }
    Target target{std::string(text.substr(0, colon)), 0};
    const std::string_view port = text.substr(colon + 1);
    std::from_chars(port.data(), port.data() + port.size(), target.port);
    if (!target.host.starts_with("127.") || target.port <= 0 || target.port > 65535) {
        Fail("A target is a loopback address and a port, as 127.0.0.1:8080.");
    }
    return target;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Fail("Cannot read " + path + ".");
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

Options ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                Fail(flag + " needs a value.");
            }
            return argv[++i];
        };
        if (flag == "--secrets") {
            options.secretsFile = value();
        } else if (flag == "--target") {
            options.targets.push_back(ParseTarget(value()));
        } else if (flag == "--route") {
            options.route = value();
        } else if (flag == "--get") {
            options.getPath = value();
        } else if (flag == "--game") {
            options.gameRoute = value();
            options.session = true;
        } else if (flag == "--body") {
            options.gameArgs = ReadFile(value());
        } else if (flag == "--session") {
            options.session = true;
        } else if (flag == "--login") {
            options.login = true;
        } else if (flag == "--once") {
            options.once = true;
        } else if (flag == "--fights") {
            options.fights = true;
        } else if (flag == "--week") {
            options.week = true;
        } else if (flag == "--visits") {
            options.visits = std::stol(value());
        } else if (flag == "--rate") {
            options.rate = std::stod(value());
        } else if (flag == "--days") {
            options.days = std::stoi(value());
        } else if (flag == "--bots") {
            options.botsFile = value();
        } else if (flag == "--admin-token") {
            options.adminTokenFile = value();
        } else if (flag == "--players") {
            options.players = std::stol(value());
        } else if (flag == "--connections") {
            options.connections = std::stoi(value());
        } else if (flag == "--requests") {
            options.requests = std::stol(value());
        } else if (flag == "--seconds") {
            options.seconds = std::stod(value());
        } else {
            Fail("Unknown flag " + flag + ".");
        }
    }
    if (options.week) {
        if (options.targets.empty() || options.secretsFile.empty() || options.adminTokenFile.empty() ||
            options.connections < 1 || options.players < options.connections || options.visits < 0 ||
            options.days < 1) {
            Fail("A week needs --target, --secrets, --admin-token and a player for each connection.");
        }
        return options;
    }
    if (options.fights) {
        if (options.targets.empty() || options.secretsFile.empty() || options.players < options.connections ||
            options.requests < 2 * options.connections) {
            Fail("Fights need --target, --secrets, a player for each connection and two requests for each.");
        }
        return options;
    }
    const int kinds = !options.route.empty() + !options.getPath.empty() + !options.gameRoute.empty();
    if (options.targets.empty() || kinds != 1 || options.connections < 1 || options.requests < options.connections) {
        Fail("Give --target, and one of --route or --game with --secrets, or --get; at least one request per "
             "connection.");
    }
    if ((!options.route.empty() || !options.gameRoute.empty()) && options.secretsFile.empty()) {
        Fail("A platform route or a game call needs --secrets.");
    }
    if (!options.gameRoute.empty() && !JSON::Deserialise(options.gameArgs).AsObject()) {
        Fail("A game call needs --body, a file that holds its arguments as a JSON object.");
    }
    if (options.once && options.route.empty()) {
        Fail("--once prints the answer of a platform route.");
    }
    return options;
}

/// One kept-alive connection, spoken to in turn: a request, then its whole answer.
class Connection {
public:
    explicit Connection(const Target& target) : m_fd(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(std::uint16_t(target.port));
        if (m_fd < 0 || inet_pton(AF_INET, target.host.c_str(), &address.sin_addr) != 1 ||
            connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            Fail("Cannot connect to " + target.host + ":" + std::to_string(target.port) + ".");
        }
        const int on = 1;
        setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    }
    ~Connection() { close(m_fd); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    /// Sends the request and reads the answer's status and body; false when the connection failed.
    bool Exchange(std::string_view request, int& status, std::string& body) {
        for (std::size_t sent = 0; sent < request.size();) {
            const ssize_t n = send(m_fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) {
                return false;
            }
            sent += std::size_t(n);
        }
        std::size_t headerEnd;
        while ((headerEnd = m_buffer.find("\r\n\r\n")) == std::string::npos) {
            if (!Fill()) {
                return false;
            }
        }
        const std::string_view head(m_buffer.data(), headerEnd);
        status = 0;
        if (head.size() > 12) {
            std::from_chars(head.data() + 9, head.data() + 12, status);
        }
        const std::size_t length = ContentLength(head);
        if (length == std::string::npos) {
            return false;
        }
        const std::size_t total = headerEnd + 4 + length;
        while (m_buffer.size() < total) {
            if (!Fill()) {
                return false;
            }
        }
        body.assign(m_buffer, headerEnd + 4, length);
        m_buffer.erase(0, total);
        return true;
    }

private:
    bool Fill() {
        char chunk[16384];
        const ssize_t n = recv(m_fd, chunk, sizeof chunk, 0);
        if (n <= 0) {
            return false;
        }
        m_buffer.append(chunk, std::size_t(n));
        return true;
    }

    /// The answer's Content-Length; npos when it has none, as a chunked answer, which neither server sends here.
    static std::size_t ContentLength(std::string_view head) {
        std::size_t at = 0;
        while ((at = head.find("\r\n", at)) != std::string_view::npos) {
            at += 2;
            constexpr std::string_view NAME = "content-length:";
            if (head.size() - at > NAME.size() &&
                std::equal(NAME.begin(), NAME.end(), head.begin() + long(at),
                           [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); })) {
                std::size_t value = 0;
                std::size_t from = at + NAME.size();
                while (from < head.size() && head[from] == ' ') {
                    ++from;
                }
                std::from_chars(head.data() + from, head.data() + head.size(), value);
                return value;
            }
        }
        return std::string::npos;
    }

    int m_fd;
    std::string m_buffer;
};

class Signer {
public:
    explicit Signer(const OnlineSecrets& secrets)
        : m_appKey(secrets.platformAppKey),
          m_hmac(AsBytes(SigningKeyText(secrets.platformSecret, secrets.platformControl))) {}

    /// The envelope of a message whose members are given already written out, with a fresh nonce added.
    std::string Envelope(std::string_view members) {
        std::string msg = R"({"app_version":"1.0",)";
        msg += members;
        msg += R"("nonce":")" + NewNonce() + R"("})";
        return R"({"msg":)" + msg + R"(,"key":")" + m_appKey + R"(","hash":")" + ToHex(m_hmac.Compute(AsBytes(msg))) +
               R"("})";
    }

private:
    std::string m_appKey;
    HmacSha1 m_hmac;
};

std::string Post(const Target& target, std::string_view path, std::string_view body, std::string_view headers = {}) {
    return "POST " + std::string(path) + " HTTP/1.1\r\nHost: " + target.host + ":" + std::to_string(target.port) +
           "\r\nContent-Type: application/json\r\n" + std::string(headers) +
           "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + std::string(body);
}

/// A call of the game server as the game makes one: its arguments with a fresh nonce, signed over the body and the
/// player's session.
class GameSigner {
public:
    explicit GameSigner(const OnlineSecrets& secrets)
        : m_hmac(AsBytes(SigningKeyText(secrets.gamePostSecret, secrets.gamePostControl))) {}

    std::string Call(const Target& target, const std::string& path, const JsonObject& args,
                     const std::string& session) {
        JsonObject body = args;
        if (!body.contains("version")) {
            body["version"] = JsonValue(1.0f);
        }
        body["vusk-n"] = JsonValue(NewNonce());
        const std::string text = JSON::Serialise(JsonValue(std::move(body)), false, true);
        const std::string headers = "session-id: " + session +
                                    "\r\nvusk-rh: " + ToHex(m_hmac.Compute(AsBytes(text), AsBytes(session))) + "\r\n";
        return Post(target, "/vusk" + path, text, headers);
    }

private:
    HmacSha1 m_hmac;
};

/// A new account, made through the platform's own route as the game makes one; gives its device token.
std::string NewAccount(Connection& connection, const Target& target, Signer& signer) {
    int status = 0;
    std::string body;
    if (!connection.Exchange(Post(target, "/user/login/create", signer.Envelope(R"("login":{"type":"guid"},)")), status,
                             body)) {
        Fail("The account could not be made.");
    }
    const JsonValue user = JSON::Deserialise(body)["user"];
    const JsonArray* services = user["services"].AsArray();
    const std::optional<std::string> token =
        services && !services->empty() ? (*services)[0]["token"].AsString() : std::nullopt;
    if (!token) {
        Fail("The server made no account: " + body);
    }
    return *token;
}

/// The members of a log-in by the device's token, as the game sends them.
std::string LoginMembers(const std::string& token) {
    return R"("login":{"platform":"android","token":")" + token + R"(","type":"guid"},)";
}

/// A new session of the account whose device token is given.
std::string LogIn(Connection& connection, const Target& target, Signer& signer, const std::string& token) {
    int status = 0;
    std::string body;
    if (!connection.Exchange(Post(target, "/user/login/login", signer.Envelope(LoginMembers(token))), status, body)) {
        Fail("The account could not log in.");
    }
    const std::optional<std::string> session = JSON::Deserialise(body)["login"]["session_id"].AsString();
    if (!session) {
        Fail("The server gave no session: " + body);
    }
    return *session;
}

/// A new player's session, made through the platform's own routes as the game makes one.
std::string NewSession(Connection& connection, const Target& target, Signer& signer) {
    return LogIn(connection, target, signer, NewAccount(connection, target, signer));
}

/// Arguments written out as members, each followed by a comma, as an object.
JsonObject Arguments(std::string members) {
    if (members.ends_with(',')) {
        members.pop_back();
    }
    JsonValue value = JSON::Deserialise("{" + members + "}");
    if (!value.AsObject()) {
        Fail("Arguments that do not read: " + members);
    }
    return std::move(*value.AsObject());
}

/// A dungeon as the game uploads it, of the faction, defended in its fourth location.
std::string DungeonMembers(long faction, long power) {
    std::string rooms = "[";
    for (int location = 0; location < 5; ++location) {
        rooms += location ? ",[" : "[";
        for (int room = 0; room < 8; ++room) {
            rooms += (room ? "," : "") + std::to_string(location < 4 ? (room + location) % 15 : 0);
        }
        rooms += "]";
    }
    rooms += "]";
    return R"("ts":1.0,"loc":)" + rooms +
           R"(,"dloc":3,"lvl":12,"mon":[{"id":"nuf_common_slime","lvl":10,"loc":3,"rm":0},)"
           R"({"id":"rare_troll","lvl":4,"loc":3,"rm":7}],"tra":[{"id":"trap-slam","lvl":1,"loc":3,"rm":2}],)"
           R"("rel":[{"id":"gold_goblet","lvl":3}],"def_pow":)" +
           std::to_string(power) + R"(,"dun_pow":1900,"fac":)" + std::to_string(faction) + R"(,"sub":false,)";
}

/// Makes the players of one connection: each an account with a session and an uploaded dungeon. Gives the session
/// and the faction of the first, whom the connection then plays.
std::pair<std::string, long> MakePlayers(Connection& connection, const Target& target, const OnlineSecrets& secrets,
                                         long first, long step, long count) {
    Signer signer(secrets);
    GameSigner game(secrets);
    std::pair<std::string, long> own;
    for (long index = first; index < count; index += step) {
        const std::string session = NewSession(connection, target, signer);
        const long faction = 1 + index % 3;
        int status = 0;
        std::string body;
        if (!connection.Exchange(game.Call(target, "/2/user/update",
                                           Arguments(DungeonMembers(faction, 100 + (index * 7919) % 400)), session),
                                 status, body) ||
            status != 200 || body.starts_with(R"({"error")")) {
            Fail("A dungeon was refused: " + body);
        }
        if (index == first) {
            own = {session, faction};
        }
    }
    return own;
}

/// The first opponent that a matchmaking answer offers; 0 for none.
long long FirstOffered(const std::string& body) {
    const JsonValue reply = JSON::Deserialise(body);
    const JsonArray* offered = reply["event_data"]["m"].AsArray();
    return offered && !offered->empty() ? (*offered)[0]["id"].AsInt64().value_or(0) : 0;
}

struct Worker {
    std::unique_ptr<Connection> connection;
    std::vector<std::string> requests;
    std::vector<float> latencies;
    long failed = 0;
};

void Report(const std::vector<Worker>& workers, double seconds) {
    std::vector<float> all;
    long failed = 0;
    for (const Worker& worker : workers) {
        all.insert(all.end(), worker.latencies.begin(), worker.latencies.end());
        failed += worker.failed;
    }
    std::sort(all.begin(), all.end());
    const auto at = [&all](double share) {
        return all.empty() ? 0.0 : double(all[std::min(all.size() - 1, std::size_t(share * double(all.size())))]);
    };
    std::printf("requests=%zu seconds=%.3f rate=%.0f p50_ms=%.3f p99_ms=%.3f max_ms=%.3f failed=%ld\n", all.size(),
                seconds, double(all.size()) / seconds, at(0.5), at(0.99), all.empty() ? 0.0 : double(all.back()),
                failed);
}

/// How one timed exchange went.
enum class Outcome { Lost, Refused, Measured };

/// Sends one request on the worker's connection and keeps how long its answer took. A platform refusal is an answer
/// too, but not the one that is measured.
Outcome TimedExchange(Worker& worker, const std::string& request, int& status, std::string& body) {
    const Clock::time_point sent = Clock::now();
    const bool answered = worker.connection->Exchange(request, status, body);
    worker.latencies.push_back(std::chrono::duration<float, std::milli>(Clock::now() - sent).count());
    if (!answered) {
        return Outcome::Lost;
    }
    return status != 200 || body.starts_with(R"({"error")") ? Outcome::Refused : Outcome::Measured;
}

/// Runs `drive` for each worker on a thread of its own. Each calls the `start` it is given once it has prepared
/// what it needs, which returns when every thread is ready, with the time by which its requests must end, so that
/// they all begin together and preparing is not measured. Then reports the latencies, and gives the exit status:
/// 0 when nothing failed.
int DriveAll(std::vector<Worker>& workers, double seconds,
             const std::function<void(std::size_t index, Worker& worker,
                                      const std::function<Clock::time_point()>& start)>& drive) {
    std::atomic<bool> go = false;
    std::atomic<int> ready = 0;
    Clock::time_point started;
    const std::function<Clock::time_point()> start = [&] {
        ++ready;
        while (!go.load()) {
            std::this_thread::yield();
        }
        return started + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    };
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < workers.size(); ++i) {
        threads.emplace_back([&, i] { drive(i, workers[i], start); });
    }
    while (ready.load() < int(threads.size())) {
        std::this_thread::yield();
    }
    started = Clock::now();
    go = true;
    for (std::thread& thread : threads) {
        thread.join();
    }
    Report(workers, std::chrono::duration<double>(Clock::now() - started).count());
    long failed = 0;
    for (const Worker& worker : workers) {
        failed += worker.failed;
    }
    return failed == 0 ? 0 : 1;
}

int Fights(const Options& options, const OnlineSecrets& secrets) {
    std::vector<Worker> workers(std::size_t(options.connections));
    std::vector<std::pair<std::string, long>> players(workers.size());
    std::vector<std::thread> makers;
    std::atomic<bool> madeAll = true;
    for (std::size_t i = 0; i < workers.size(); ++i) {
        makers.emplace_back([&, i] {
            try {
                const Target& target = options.targets[i % options.targets.size()];
                workers[i].connection = std::make_unique<Connection>(target);
                players[i] =
                    MakePlayers(*workers[i].connection, target, secrets, long(i), options.connections, options.players);
            } catch (const std::exception& failure) {
                std::fprintf(stderr, "vusk-load: %s\n", failure.what());
                madeAll = false;
            }
        });
    }
    for (std::thread& maker : makers) {
        maker.join();
    }
    if (!madeAll) {
        Fail("The players could not all be made.");
    }

    return DriveAll(
        workers, options.seconds, [&](std::size_t i, Worker& worker, const std::function<Clock::time_point()>& start) {
            const Target& target = options.targets[i % options.targets.size()];
            const auto& [session, faction] = players[i];
            GameSigner game(secrets);
            const long count = options.requests / options.connections;
            worker.latencies.reserve(std::size_t(count));
            const std::string matchmaking = R"("event_id":-1,"cooldown":600,"match_faction_id":)" +
                                            std::to_string(faction % 3 + 1) +
                                            R"(,"underdog_bonus":false,"attack_top_bonus":false,)"
                                            R"("player_attack_power":-1,)";
            const Clock::time_point deadline = start();
            int status = 0;
            std::string body;
            const auto exchange = [&](const std::string& request) {
                if (TimedExchange(worker, request, status, body) != Outcome::Measured) {
                    ++worker.failed;
                    return false;
                }
                return true;
            };
            for (long n = 0; n + 1 < count && Clock::now() <= deadline; n += 2) {
                if (!exchange(game.Call(target, "/5/event/matchmake", Arguments(matchmaking), session))) {
                    continue;
                }
                const long long defender = FirstOffered(body);
                const std::string score = R"("event_id":-1,"defender_id":)" + std::to_string(defender) +
                                          R"(,"score":)" + std::to_string(n % 9) +
                                          R"(,"attacker_level":12,"power":300,"defender_power":300,)"
                                          R"("attackers_killed":1,"defenders_killed":1,"monster_id":"rare_troll",)"
                                          R"("attackers_total":5,"defenders_total":2,"raid_location":3,)"
                                          R"("nuf_battle":false,)";
                exchange(game.Call(target, "/4/event/update_score", Arguments(score), session));
            }
        });
}

/// The answers of each route that one connection saw: how long each took, and how many were not the ones asked for.
struct RouteTimes {
    std::map<std::string, std::vector<float>> latencies;
    std::map<std::string, long> failed;

    void Add(const RouteTimes& other) {
        for (const auto& [route, times] : other.latencies) {
            std::vector<float>& mine = latencies[route];
            mine.insert(mine.end(), times.begin(), times.end());
        }
        for (const auto& [route, count] : other.failed) {
            failed[route] += count;
        }
    }

    /// A line for each route, then one for them all, each led by the phase's name.
    void Print(std::string_view phase, double seconds) const {
        std::vector<float> all;
        long allFailed = 0;
        for (const auto& [route, times] : latencies) {
            std::vector<float> sorted = times;
            std::sort(sorted.begin(), sorted.end());
            const auto at = [&sorted](double share) {
                return sorted.empty() ? 0.0
                                      : double(sorted[std::min(sorted.size() - 1, std::size_t(share * sorted.size()))]);
            };
            const auto refused = failed.find(route);
            const long failures = refused == failed.end() ? 0 : refused->second;
            std::printf("%.*s route=%s requests=%zu p50_ms=%.3f p99_ms=%.3f max_ms=%.3f failed=%ld\n",
                        int(phase.size()), phase.data(), route.c_str(), sorted.size(), at(0.5), at(0.99),
                        sorted.empty() ? 0.0 : double(sorted.back()), failures);
            all.insert(all.end(), sorted.begin(), sorted.end());
            allFailed += failures;
        }
        std::sort(all.begin(), all.end());
        const double p99 = all.empty() ? 0.0 : double(all[std::min(all.size() - 1, std::size_t(0.99 * all.size()))]);
        std::printf("%.*s all requests=%zu seconds=%.3f rate=%.0f p99_ms=%.3f failed=%ld\n", int(phase.size()),
                    phase.data(), all.size(), seconds, double(all.size()) / seconds, p99, allFailed);
    }
};

/// A player that the week's bots play: the device token that logs it in, and its faction.
struct Bot {
    std::string token;
    long faction = 1;
};

/// One connection's bots, which play the game's calls in the order that the game makes them on a visit, each timed
/// under its route.
class Visitor {
public:
    Visitor(const Target& target, const OnlineSecrets& secrets)
        : m_target(target), m_connection(target), m_signer(secrets), m_game(secrets) {}

    /// Makes the bot's account, logs it in, uploads its dungeon, as a new game does, and makes its first attack, so
    /// that the running tournament's board holds every player.
    bool Make(Bot& bot, long index) {
        if (!Platform("/user/login/create", R"("login":{"type":"guid"},)")) {
            return false;
        }
        const JsonValue answer = JSON::Deserialise(m_body);
        const JsonArray* services = answer["user"]["services"].AsArray();
        const std::optional<std::string> token =
            services && !services->empty() ? (*services)[0]["token"].AsString() : std::nullopt;
        if (!token) {
            return false;
        }
        bot.token = *token;
        bot.faction = 1 + index % 3;
        return LogIn(bot) && Game("/2/user/login", R"("ts":1.0,)") &&
               Game("/2/user/update", DungeonMembers(bot.faction, Power(index))) && Attack(bot, index, 0);
    }

    /// A visit of a player who comes back to the game: the log-ins, the inbox with its messages marked read, the
    /// tournament, the timers, an attack on whom the matchmaking offers, an assault of the special event, and the
    /// dungeon uploaded again.
    void Visit(const Bot& bot, long index, long round) {
        if (!LogIn(bot)) {
            return;
        }
        Platform("/time", "");
        Game("/2/user/login", R"("ts":1.0,)");
        if (Platform("/inbox/v1.1/get", SessionMembers())) {
            const JsonValue answer = JSON::Deserialise(m_body);
            const JsonArray* mine = answer["user"].AsArray();
            std::vector<std::int64_t> unread;
            for (std::size_t i = 0; mine && i < mine->size() && i < 5; ++i) {
                if (const std::optional<std::int64_t> id = (*mine)[i]["id"].AsInt64()) {
                    unread.push_back(*id);
                }
            }
            for (const std::int64_t id : unread) {
                Platform("/inbox/v1.1/set_read/user", SessionMembers() + R"("id":)" + std::to_string(id) + ",");
            }
        }
        Game("/event", R"("event_id":-1,)");
        Game("/2/chest/open", R"("event_id":-1,"cooldown":14400,)");
        Game("/daily/get", "");
        Game("/store/seed", "");
        Attack(bot, index, round);
        Game("/4/event/update_pve_score", R"("event_id":-1,"score":)" + std::to_string(1 + (index + round) % 50) + ",");
        Game("/event/faction_scores", R"("event_id":-1,)");
        Game("/2/user/update", DungeonMembers(bot.faction, Power(index)));
        Platform("/user/state/load", SessionMembers());
    }

    /// Matchmaking, and the score of an attack on the first opponent offered, a player or a bot; false when either
    /// was refused.
    bool Attack(const Bot& bot, long index, long round) {
        const std::string matchmaking = R"("event_id":-1,"cooldown":600,"match_faction_id":)" +
                                        std::to_string(bot.faction % 3 + 1) +
                                        R"(,"underdog_bonus":false,"attack_top_bonus":false,"player_attack_power":)" +
                                        std::to_string(Power(index)) + ",";
        if (!Game("/5/event/matchmake", matchmaking)) {
            return false;
        }
        const long long defender = FirstOffered(m_body);
        return defender == 0 ||
               Game("/4/event/update_score",
                    R"("event_id":-1,"defender_id":)" + std::to_string(defender) + R"(,"score":)" +
                        std::to_string((index + round) % 9) +
                        R"(,"attacker_level":12,"power":300,"defender_power":300,"attackers_killed":1,)"
                        R"("defenders_killed":1,"monster_id":"rare_troll","attackers_total":5,"defenders_total":2,)"
                        R"("raid_location":3,"nuf_battle":false,)");
    }

    /// The body of the last answer, to show when a player could not be made.
    const std::string& LastAnswer() const { return m_body; }

    RouteTimes times;

private:
    /// A defence power that spreads the players over the range that matchmaking looks in.
    static long Power(long index) { return 100 + (index * 7919) % 400; }

    std::string SessionMembers() const { return R"("session_id":")" + m_session + R"(",)"; }

    bool LogIn(const Bot& bot) {
        if (!Platform("/user/login/login", LoginMembers(bot.token))) {
            return false;
        }
        const std::optional<std::string> session = JSON::Deserialise(m_body)["login"]["session_id"].AsString();
        m_session = session.value_or("");
        return session.has_value();
    }

    bool Platform(const std::string& route, const std::string& members) {
        return Timed(route, Post(m_target, route, m_signer.Envelope(members)));
    }

    bool Game(const std::string& route, const std::string& members) {
        return Timed("/vusk" + route, m_game.Call(m_target, route, Arguments(members), m_session));
    }

    /// Sends the request and keeps its time under the route; a refusal counts as a failure of that route, and the
    /// first of each route is shown, since a run of refusals measures nothing.
    bool Timed(const std::string& route, const std::string& request) {
        int status = 0;
        const Clock::time_point sent = Clock::now();
        const bool answered = m_connection.Exchange(request, status, m_body);
        times.latencies[route].push_back(std::chrono::duration<float, std::milli>(Clock::now() - sent).count());
        if (!answered) {
            Fail("The connection to the server was lost.");
        }
        if (status == 200 && !m_body.starts_with(R"({"error")")) {
            return true;
        }
        if (times.failed[route]++ == 0) {
            std::fprintf(stderr, "vusk-load: %s refused with %d: %.200s\n", route.c_str(), status, m_body.c_str());
        }
        return false;
    }

    Target m_target;
    Connection m_connection;
    Signer m_signer;
    GameSigner m_game;
    std::string m_session;
    std::string m_body;
};

/// Moves the server's clock by a tester command, as `vusk-server clock` does.
void MoveClock(const Target& target, const std::string& token, const std::string& move) {
    Connection connection(target);
    const std::string body = R"({"args":[")" + move + R"("]})";
    int status = 0;
    std::string answer;
    if (!connection.Exchange(Post(target, "/admin/clock", body, "x-vusk-admin: " + token + "\r\n"), status, answer) ||
        status != 200 || answer.starts_with(R"({"error")")) {
        Fail("The clock did not move: " + answer);
    }
}

/// Runs `work(connection's index, visitor)` on a thread for each connection, and gives the seconds it took.
double OnEveryConnection(std::vector<std::unique_ptr<Visitor>>& visitors,
                         const std::function<void(std::size_t, Visitor&)>& work) {
    std::atomic<bool> failed = false;
    const Clock::time_point started = Clock::now();
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < visitors.size(); ++i) {
        threads.emplace_back([&, i] {
            try {
                work(i, *visitors[i]);
            } catch (const std::exception& failure) {
                std::fprintf(stderr, "vusk-load: %s\n", failure.what());
                failed = true;
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    if (failed) {
        Fail("A connection failed.");
    }
    return std::chrono::duration<double>(Clock::now() - started).count();
}

/// Fills the server's store with players through its routes, then plays a week of its clock: at each step players
/// come back and play a visit each, and then the clock moves six hours on, so that tournaments and special events end
/// and begin among all those players. Prints the times of each route, for the filling and for the week.
int Week(const Options& options, const OnlineSecrets& secrets) {
    std::string token = ReadFile(options.adminTokenFile);
    token.erase(token.find_last_not_of(" \r\n") + 1);
    std::vector<std::unique_ptr<Visitor>> visitors;
    for (int i = 0; i < options.connections; ++i) {
        visitors.push_back(
            std::make_unique<Visitor>(options.targets[std::size_t(i) % options.targets.size()], secrets));
    }
    const std::size_t connections = visitors.size();
    std::vector<Bot> bots(std::size_t(options.players));
    // A store filled before, with the players' tokens kept in the file, is played again without filling it anew.
    if (std::ifstream kept(options.botsFile); !options.botsFile.empty() && kept) {
        for (Bot& bot : bots) {
            if (!(kept >> bot.token >> bot.faction)) {
                Fail("The file of players " + options.botsFile + " holds fewer than --players.");
            }
        }
    } else {
        const double filled = OnEveryConnection(visitors, [&](std::size_t i, Visitor& visitor) {
            for (std::size_t index = i; index < bots.size(); index += connections) {
                if (!visitor.Make(bots[index], long(index))) {
                    Fail("A player could not be made: " + visitor.LastAnswer());
                }
            }
        });
        RouteTimes filling;
        for (auto& visitor : visitors) {
            filling.Add(visitor->times);
            visitor->times = {};
        }
        filling.Print("fill", filled);
        std::fflush(stdout);
        if (!options.botsFile.empty()) {
            std::ofstream out(options.botsFile);
            for (const Bot& bot : bots) {
                out << bot.token << ' ' << bot.faction << '\n';
            }
        }
    }

    constexpr int STEPS_A_DAY = 4;
    double played = 0;
    long next = 0;
    for (int step = 0; options.visits > 0 && step < options.days * STEPS_A_DAY; ++step) {
        // Each step brings back the next players in turn, so that over the week every player comes back alike.
        const long first = next;
        const Clock::time_point begun = Clock::now();
        played += OnEveryConnection(visitors, [&](std::size_t i, Visitor& visitor) {
            for (long n = long(i); n < options.visits; n += long(connections)) {
                // At a rate, each visit begins at its time, or at once when the ones before have run late.
                if (options.rate > 0) {
                    std::this_thread::sleep_until(begun + std::chrono::duration_cast<Clock::duration>(
                                                              std::chrono::duration<double>(double(n) / options.rate)));
                }
                const long index = (first + n) % options.players;
                visitor.Visit(bots[std::size_t(index)], index, step);
            }
        });
        next = (first + options.visits) % options.players;
        MoveClock(options.targets.front(), token, "+6h");
    }
    RouteTimes week;
    for (auto& visitor : visitors) {
        week.Add(visitor->times);
    }
    if (options.visits > 0) {
        week.Print("week", played);
    }
    long failed = 0;
    for (const auto& [route, count] : week.failed) {
        failed += count;
    }
    return failed == 0 ? 0 : 1;
}

int Run(int argc, char** argv) {
    const Options options = ParseOptions(argc, argv);
    std::optional<OnlineSecrets> secrets;
    if (!options.secretsFile.empty()) {
        secrets = OnlineSecrets::Parse(ReadFile(options.secretsFile));
        if (!secrets) {
            Fail("The settings file holds no usable secrets.");
        }
    }

    if (options.once) {
        // One request, whose answer is printed as it came: the file that a static server is then given to serve.
        const Target& target = options.targets.front();
        Connection connection(target);
        Signer signer(*secrets);
        const std::string members = options.login ? LoginMembers(NewAccount(connection, target, signer))
                                    : options.session
                                        ? R"("session_id":")" + NewSession(connection, target, signer) + R"(",)"
                                        : "";
        int status = 0;
        std::string body;
        if (!connection.Exchange(Post(target, options.route, signer.Envelope(members)), status, body) ||
            status != 200 || body.starts_with(R"({"error")")) {
            Fail("The server refused the request: " + body);
        }
        std::fwrite(body.data(), 1, body.size(), stdout);
        return 0;
    }

    if (options.fights) {
        return Fights(options, *secrets);
    }
    if (options.week) {
        return Week(options, *secrets);
    }

    // Everything that is sent is made first: the connections, the players' sessions and every signed body.
    std::vector<Worker> workers(std::size_t(options.connections));
    for (std::size_t i = 0; i < workers.size(); ++i) {
        const Target& target = options.targets[i % options.targets.size()];
        Worker& worker = workers[i];
        worker.connection = std::make_unique<Connection>(target);
        const long count = options.requests / options.connections + (long(i) < options.requests % options.connections);
        worker.requests.reserve(std::size_t(count));
        worker.latencies.reserve(std::size_t(count));
        if (!options.getPath.empty()) {
            const std::string get = "GET " + options.getPath + " HTTP/1.1\r\nHost: " + target.host + ":" +
                                    std::to_string(target.port) + "\r\n\r\n";
            worker.requests.assign(std::size_t(count), get);
            continue;
        }
        Signer signer(*secrets);
        if (!options.gameRoute.empty()) {
            const std::string session = NewSession(*worker.connection, target, signer);
            const JsonObject args = *JSON::Deserialise(options.gameArgs).AsObject();
            GameSigner game(*secrets);
            for (long n = 0; n < count; ++n) {
                worker.requests.push_back(game.Call(target, options.gameRoute, args, session));
            }
            continue;
        }
        std::string members;
        if (options.login) {
            members = LoginMembers(NewAccount(*worker.connection, target, signer));
        } else if (options.session) {
            members = R"("session_id":")" + NewSession(*worker.connection, target, signer) + R"(",)";
        }
        for (long n = 0; n < count; ++n) {
            worker.requests.push_back(Post(target, options.route, signer.Envelope(members)));
        }
    }

    return DriveAll(workers, options.seconds,
                    [](std::size_t, Worker& worker, const std::function<Clock::time_point()>& start) {
                        const Clock::time_point deadline = start();
                        int status = 0;
                        std::string body;
                        for (const std::string& request : worker.requests) {
                            if (Clock::now() > deadline) {
                                break;
                            }
                            const Outcome outcome = TimedExchange(worker, request, status, body);
                            if (outcome == Outcome::Measured) {
                                continue;
                            }
                            // The first refusal of each connection is shown, since a run that is all refusals
                            // measures nothing.
                            if (worker.failed++ == 0 && outcome == Outcome::Refused) {
                                std::fprintf(stderr, "vusk-load: refused with %d: %.200s\n", status, body.c_str());
                            }
                            if (outcome == Outcome::Lost) {
                                break;
                            }
                        }
                    });
}

} // namespace
} // namespace vusk::load

int main(int argc, char** argv) {
    try {
        return vusk::load::Run(argc, argv);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "vusk-load: %s\n", failure.what());
        return 2;
    }
}
