// vusk-server: the server of the game, and the tester commands that reach a running one.

#include "base/Json.h"
#include "base/OnlineSecrets.h"
#include "base/SocialTokens.h"
#include "server/HttpServer.h"
#include "server/Log.h"
#include "server/Server.h"
#include "server/ServerFolder.h"
#include "server/game/GameTables.h"
#include "server/sql/Database.h"

#include <charconv>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <pthread.h>
#include <sys/stat.h>
#include <thread>

namespace {

using namespace vusk;
using namespace vusk::server;

// Ends with the heading of the commands, whose lines PrintUsage adds from the route table. The
// defaults named here are plain text, so a changed default in Flags has to be changed here as
// well.
constexpr const char* USAGE = R"(Usage: vusk-server [FLAG...]            serves until idle for ten minutes, or SIGTERM
       vusk-server [--data-dir DIR] COMMAND [WORD...]   a tester command for the server that runs in DIR

  --data-dir DIR        its folder: store, lock, port (default $XDG_DATA_HOME/vusk-server)
  --listen HOST:PORT    where to listen (default 127.0.0.1:0; port 0 takes a free one, written to DIR/port)
  --database URL        postgresql://... to keep the store there rather than in DIR (a password belongs in
                        ~/.pgpass or $PGPASSFILE, where others cannot read it, not in the command line)
  --tls-cert FILE       serve HTTPS with this certificate chain (PEM) ...
  --tls-key FILE        ... and this private key (PEM)
  --public-url URL      the address that clients are told to use (default: where it listens)
  --secrets FILE        the online settings (default $XDG_CONFIG_HOME/vusk/online-secrets.json)
  --content DIR         the game's content folder (default: the one installed beside the program)
  --allow-admin         let the game's own debugging calls move a player's timers
  --accept-profiles     keep the copies of saved games that the game uploads (off: they are refused)
  --idle-exit SECONDS   end after this long without a request (default 600; 0 never)
  --client-timeout MS   cut off a client that sends or reads nothing for this long (default 5000)
  --session-lifetime S  how long a session lasts, in seconds (default 30 days)
  --log-requests        log every request, not only the refused and failed ones
  --min-app-version V   tell clients of an older "app_version" to upgrade
  --social-network DIR  the machine's own social network, whose tokens sign players in
                        (default $XDG_DATA_HOME/vusk-social)
  --store-connections N at most this many connections to the store at once (default 40)
  --threads N           the threads that serve the connections (default 8)

Commands:
)";

// The initial values are the defaults for flags that are not given. An empty string means "not
// given" and is resolved in Serve: no database means the store in the folder, no certificate means
// plain HTTP, no content means the installed folder.
struct Flags {
    std::string dataDir = ServerFolder::DefaultPath();
    std::string listenHost = "127.0.0.1";
    int listenPort = 0;
    std::string database;
    std::string tlsCert;
    std::string tlsKey;
    std::string publicUrl;
    std::string secrets = DefaultOnlineSecretsPath();
    std::string content;
    std::string minAppVersion;
    std::string socialNetwork = SocialTokens::DefaultFolder();
    bool allowAdmin = false;
    bool acceptProfiles = false;
    std::int64_t idleExitSeconds = 600;
    std::int64_t clientTimeoutMs = 5000;
    std::int64_t sessionLifetimeSeconds = 30 * 24 * 3600;
    std::int64_t storeConnections = sql::Database::DEFAULT_CONNECTIONS;
    std::int64_t threads = HttpOptions().threads;
    bool logRequests = false;
    // The command's name and then its words; empty when the program is to serve.
    std::vector<std::string> command;
};

// Reads a whole number from 0 up and takes nothing but digits to the very end: "10s", "+5", an
// empty text, a negative number and one too large for 64 bits all give none.
std::optional<std::int64_t> Whole(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value >= 0 ? std::optional(value) : std::nullopt;
}

/// HOST:PORT, where HOST may be an IPv6 address in brackets.
bool SplitListen(std::string_view text, std::string& host, int& port) {
    // The last colon parts host and port, since an IPv6 address has colons of its own:
    // "[::1]:8080" gives the host "::1" and the port 8080.
    const std::size_t colon = text.rfind(':');
    if (colon == std::string_view::npos) {
        return false;
    }
    std::string_view hostPart = text.substr(0, colon);
    if (hostPart.starts_with('[') && hostPart.ends_with(']')) {
        hostPart = hostPart.substr(1, hostPart.size() - 2);
    }
    const std::optional<std::int64_t> number = Whole(text.substr(colon + 1));
    // Port 0 passes, as it asks for a free port; an empty host does not.
    if (hostPart.empty() || !number || *number > 65535) {
        return false;
    }
    // Written only after every check has passed, so a refused text leaves the caller's host and
    // port as they were.
    host = std::string(hostPart);
    port = int(*number);
    return true;
}

// Flags must stand before the command: from the first word without "--" on, everything belongs to
// the command, even words that look like flags. Without a result, main ends with status 2.
std::optional<Flags> ParseFlags(int argc, char** argv) {
    Flags flags;
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        // "--help" asks for the same as the command "help", wherever it stands.
        if (!flags.command.empty() || !flag.starts_with("--") || flag == "--help") {
            flags.command.emplace_back(flag);
            continue;
        }
        // Takes the next argument, whatever it looks like, and moves the loop past it, so it may
        // be called only once for each flag.
        const auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) {
                std::cerr << "vusk-server: " << flag << " needs a value.\n";
                return std::nullopt;
            }
            return std::string(argv[++i]);
        };
        // A missing value has already been reported by value(), so only a text that is no number
        // is reported here. On failure the default stays in place.
        const auto number = [&](std::int64_t& into) {
            const std::optional<std::string> text = value();
            const std::optional<std::int64_t> parsed = text ? Whole(*text) : std::nullopt;
            if (text && !parsed) {
                std::cerr << "vusk-server: " << flag << " takes a whole number.\n";
            }
            into = parsed.value_or(into);
            return parsed.has_value();
        };
        std::optional<std::string> text;
        if (flag == "--allow-admin") {
            flags.allowAdmin = true;
        } else if (flag == "--accept-profiles") {
            flags.acceptProfiles = true;
        } else if (flag == "--log-requests") {
            flags.logRequests = true;
        } else if (flag == "--idle-exit") {
            if (!number(flags.idleExitSeconds)) {
                return std::nullopt;
            }
        } else if (flag == "--client-timeout") {
            if (!number(flags.clientTimeoutMs) || flags.clientTimeoutMs == 0) {
                return std::nullopt;
            }
        } else if (flag == "--store-connections") {
            // The upper limit also lets Serve narrow the number to int without loss; the same
            // holds for --threads.
            if (!number(flags.storeConnections) || flags.storeConnections == 0 || flags.storeConnections > 1000) {
                std::cerr << "vusk-server: --store-connections takes a number from 1 to 1000.\n";
                return std::nullopt;
            }
        } else if (flag == "--threads") {
            if (!number(flags.threads) || flags.threads == 0 || flags.threads > 256) {
                std::cerr << "vusk-server: --threads takes a number from 1 to 256.\n";
                return std::nullopt;
            }
        } else if (flag == "--session-lifetime") {
            if (!number(flags.sessionLifetimeSeconds) || flags.sessionLifetimeSeconds == 0) {
                return std::nullopt;
            }
        } else if (flag == "--listen") {
            if (!(text = value()) || !SplitListen(*text, flags.listenHost, flags.listenPort)) {
                std::cerr << "vusk-server: --listen takes HOST:PORT.\n";
                return std::nullopt;
            }
        } else {
            // The flags left over each take a text, which is stored as it stands, so one table
            // from name to member serves them all.
            std::string* into = flag == "--data-dir"          ? &flags.dataDir
                                : flag == "--database"        ? &flags.database
                                : flag == "--tls-cert"        ? &flags.tlsCert
                                : flag == "--tls-key"         ? &flags.tlsKey
                                : flag == "--public-url"      ? &flags.publicUrl
                                : flag == "--secrets"         ? &flags.secrets
                                : flag == "--content"         ? &flags.content
                                : flag == "--min-app-version" ? &flags.minAppVersion
                                : flag == "--social-network"  ? &flags.socialNetwork
                                                              : nullptr;
            // Looked at before value(), so that an unknown flag at the end of the line is called
            // unknown rather than said to lack a value.
            if (!into) {
                std::cerr << "vusk-server: there is no flag " << flag << ". Try vusk-server help.\n";
                return std::nullopt;
            }
            if (!(text = value())) {
                return std::nullopt;
            }
            *into = *text;
        }
    }
    // Checked after the loop because the two may come in either order; the comparison holds when
    // exactly one of them is empty.
    if (flags.tlsCert.empty() != flags.tlsKey.empty()) {
        std::cerr << "vusk-server: --tls-cert and --tls-key go together.\n";
        return std::nullopt;
    }
    return flags;
}

// Linux links /proc/self/exe to the running program, so the folder is found whatever the working
// directory. A program at /usr/bin/vusk-server gives /usr/share/vusk. An unreadable link throws,
// which main reports.
std::filesystem::path InstalledShare() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "share" / "vusk";
}

// The route table is filled here only to read the help of its commands; neither a server nor a
// store is started for it.
void PrintUsage() {
    RouteTable routes;
    AddAllRoutes(routes);
    std::cout << USAGE;
    for (const auto& [name, help] : routes.AdminHelp()) {
        std::cout << "  " << help << "\n";
    }
}

/// Sends a tester command to the server that runs in the folder and prints its answer.
int RunCommand(const Flags& flags) {
    const std::optional<ServerFolder::Running> running = ServerFolder::FindRunning(flags.dataDir);
    if (!running) {
        std::cerr << "vusk-server: no server runs in " << flags.dataDir << ".\n";
        return 1;
    }
    // The first word goes into the path and the rest into the body, each as a string: "name a 5"
    // posts {"args":["a","5"]} to /admin/name. The caller must have made sure that there is a
    // first word.
    JsonArray words;
    for (std::size_t i = 1; i < flags.command.size(); ++i) {
        words.emplace_back(flags.command[i]);
    }
    JsonObject body;
    body["args"] = JsonValue(std::move(words));
    HttpClient client(running->url);
    const HttpClient::Result result =
        client.Post("/admin/" + flags.command[0], JSON::Serialise(JsonValue(std::move(body))),
                    {{"x-vusk-admin", running->adminToken}});
    // Status 0 means that no HTTP answer came at all. A refusal by the server itself does have an
    // answer, and is told by the "error" in its body below.
    if (result.status == 0) {
        std::cerr << "vusk-server: the server in " << flags.dataDir << " does not answer: " << result.error << "\n";
        return 1;
    }
    const JsonValue reply = JSON::Deserialise(result.body);
    if (const JsonValue* error = reply.Find("error")) {
        std::cerr << "vusk-server: " << (*error)["message"].AsString().value_or("the command failed") << "\n";
        return 1;
    }
    std::cout << JSON::Serialise(reply, true, true) << "\n";
    return 0;
}

int Serve(const Flags& flags) {
    // The store, its log and everything else that the server writes are its owner's alone.
    ::umask(077);
    // Comes after the umask, so that files made while claiming the folder get the narrow
    // permissions too. Status 3 sets a folder already in use apart from the other failures.
    std::optional<ServerFolder> folder = ServerFolder::Claim(flags.dataDir);
    if (!folder) {
        std::cerr << "vusk-server: another server runs in " << flags.dataDir << ".\n";
        return 3;
    }

    ServerSettings settings;
    const std::filesystem::path share = InstalledShare();
    settings.secrets = LoadOnlineSecrets(flags.secrets, (share / "content" / "online" / "secrets.json").string());
    // --content changes this folder alone; the shipped secrets above are read from the installed
    // one either way.
    settings.contentDir = flags.content.empty() ? (share / "content").string() : flags.content;
    settings.publicUrl = flags.publicUrl;
    settings.listenHost = flags.listenHost;
    // The certificate alone decides, since ParseFlags lets it through only together with its key.
    settings.secure = !flags.tlsCert.empty();
    settings.allowAdmin = flags.allowAdmin;
    settings.acceptProfiles = flags.acceptProfiles;
    // The game's tables are read once, before the first request: a folder that lacks them is refused at start.
    TablesOf(settings.contentDir);
    settings.sessionLifetime = std::chrono::seconds(flags.sessionLifetimeSeconds);
    settings.logRequests = flags.logRequests;
    settings.minAppVersion = flags.minAppVersion;
    settings.socialNetworkFolder = flags.socialNetwork;
    settings.adminToken = folder->WriteAdminToken();

    // Without a URL the store is an SQLite file in the claimed folder. With one, the folder is
    // still needed for the admin token and the published port. The database is declared before the
    // server that is given it, and so outlives it.
    sql::Database database(flags.database.empty() ? sql::Location{sql::Backend::Sqlite, folder->StorePath()}
                                                  : sql::Location::Parse(flags.database),
                           int(flags.storeConnections));
    Server server(std::move(settings), database);
    AddAllRoutes(server.Routes());

    HttpOptions options;
    options.ioTimeout = std::chrono::milliseconds(flags.clientTimeoutMs);
    options.threads = int(flags.threads);
    options.certificateFile = flags.tlsCert;
    options.privateKeyFile = flags.tlsKey;
    // The handler holds the server by reference, so the HTTP server is declared after it and
    // destroyed before it.
    HttpServer http(options, [&server](const HttpRequest& request, HttpAnswer answer) {
        server.Handle(request, std::move(answer));
    });
    // The port actually bound, which differs from the one asked for when that was 0. The settings,
    // the published URL and the log all need it, so binding comes before them.
    const int port = http.Bind(flags.listenHost, flags.listenPort);
    // Set through the server, since the settings were moved into it, and before the serving thread
    // starts, so that no request is handled without it.
    server.Settings().listenPort = port;
    // A wildcard host is one to listen on, not one to connect to, so the published URL names the
    // loopback address of the same family instead.
    const std::string loopback = flags.listenHost == "::" || flags.listenHost.find(':') != std::string::npos
                                     ? "[::1]"
                                     : (flags.listenHost == "0.0.0.0" ? "127.0.0.1" : flags.listenHost);
    folder->Publish(port, (http.IsSecure() ? "https://" : "http://") + loopback + ":" + std::to_string(port));
    Log("Serving on " + flags.listenHost + ":" + std::to_string(port) + " with the store " +
        (flags.database.empty() ? "in " + folder->StorePath() : std::string("on PostgreSQL")) + ".");

    // Serving gets a thread of its own, which leaves this one to wait for signals and watch for
    // idleness.
    std::thread serving([&http] { http.Run(); });

    // Signals were blocked before any thread started, so only this loop sees them.
    sigset_t endings;
    sigemptyset(&endings);
    sigaddset(&endings, SIGTERM);
    sigaddset(&endings, SIGINT);
    const auto idleLimit = std::chrono::seconds(flags.idleExitSeconds);
    while (true) {
        const timespec wait{1, 0};
        // Waits at most a second and returns -1 when nothing came, so the idle check below runs
        // about once a second.
        const int signal = sigtimedwait(&endings, nullptr, &wait);
        if (signal == SIGTERM || signal == SIGINT) {
            Log(signal == SIGTERM ? "Ending on SIGTERM." : "Ending on SIGINT.");
            break;
        }
        // A limit of 0 switches this off. The steady clock keeps a change of the machine's time
        // from ending the server early or holding it open.
        if (flags.idleExitSeconds > 0 && std::chrono::steady_clock::now() - server.LastActivity() > idleLimit) {
            Log("Ending after " + std::to_string(flags.idleExitSeconds) + " seconds without a request.");
            break;
        }
    }
    // Stop has to come first, since join waits for Run to return. Without the join, destroying the
    // running thread's object would terminate the process.
    http.Stop();
    serving.join();
    return 0;
}

} // namespace

// Ends with 0 on success, 1 when serving or a command fails, 2 for flags that cannot be used and 3
// when the folder already has a server.
int main(int argc, char** argv) {
    // Every thread inherits this mask, so that SIGTERM and SIGINT reach the main loop alone, and a client that hangs
    // up does not end the process.
    sigset_t endings;
    sigemptyset(&endings);
    sigaddset(&endings, SIGTERM);
    sigaddset(&endings, SIGINT);
    pthread_sigmask(SIG_BLOCK, &endings, nullptr);
    // A write to a connection that the client has closed then fails with EPIPE instead of raising
    // a signal.
    std::signal(SIGPIPE, SIG_IGN);

    const std::optional<Flags> flags = ParseFlags(argc, argv);
    if (!flags) {
        return 2;
    }
    // Answered before anything is served or sent, so help works without a running server; flags
    // standing before it must still be valid.
    if (!flags->command.empty() && (flags->command[0] == "help" || flags->command[0] == "--help")) {
        PrintUsage();
        return 0;
    }
    // What Serve or RunCommand throws, such as for an unreadable program link, becomes one line on
    // the error stream and status 1.
    try {
        return flags->command.empty() ? Serve(*flags) : RunCommand(*flags);
    } catch (const std::exception& failure) {
        std::cerr << "vusk-server: " << failure.what() << "\n";
        return 1;
    }
}
