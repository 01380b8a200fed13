/*
 * Gives server tests their stores, an in-process server, signed requests and sample game data.
 * TestStore makes a database for the chosen backend, InProcessServer opens it and handles requests
 * without a socket, and Db looks at the same store through a connection of its own. Envelopes and
 * GameCalls build a body with a fresh nonce and sign the exact text to be sent, so a body must not
 * be changed or rebuilt after signing. The sample builders return plain JSON objects whose fields
 * a test can replace before wrapping them.
 */
#include "ServerTesting.h"

#include <cstdlib>

namespace vusk::server::test {

// An unset variable and an empty one both give an empty text.
std::string PostgresForTests() {
    const char* text = std::getenv("VUSK_TEST_POSTGRES");
    return text ? text : "";
}

namespace {

/// The same connection text with another database: "postgresql://user@host/NAME?options".
std::string WithDatabase(const std::string& url, const std::string& name) {
    const std::size_t authority = url.find("://") + 3;
    const std::size_t path = url.find('/', authority);
    const std::size_t query = url.find('?', authority);
    const std::string head = url.substr(0, std::min(path, query));
    const std::string tail = query == std::string::npos ? "" : url.substr(query);
    return head + "/" + name + tail;
}

} // namespace

// SQLite gets a file in the store's own folder. Postgres gets a new database, created over a
// connection to the configured one, and only then does m_database hold a name; the destructor
// takes an empty name to mean that there is nothing to drop.
TestStore::TestStore(sql::Backend backend) {
    if (backend == sql::Backend::Sqlite) {
        m_location = {sql::Backend::Sqlite, m_folder.Path() + "/store.sqlite"};
        return;
    }
    // Part of a nonce keeps test runs that share one Postgres server out of each other's
    // databases.
    m_database = "vusk_test_" + NewNonce().substr(0, 16);
    const std::unique_ptr<sql::Connection> admin = sql::Connect(sql::Location::Parse(PostgresForTests()));
    admin->Execute("CREATE DATABASE " + m_database);
    m_location = {sql::Backend::Postgres, WithDatabase(PostgresForTests(), m_database)};
}

TestStore::~TestStore() {
    if (m_database.empty()) {
        return;
    }
    // An exception leaving a destructor would end the whole test program, so a failed drop is
    // reported as a test failure instead.
    try {
        const std::unique_ptr<sql::Connection> admin = sql::Connect(sql::Location::Parse(PostgresForTests()));
        // Postgres refuses to drop a database that has sessions open, or the one that the command
        // itself is connected to. FORCE ends the leftover sessions, and the admin connection goes
        // to the configured database.
        admin->Execute("DROP DATABASE IF EXISTS " + m_database + " WITH (FORCE)");
    } catch (const sql::Error& failure) {
        ADD_FAILURE() << failure.what();
    }
}

// Gives the connection text on Postgres and an empty text on SQLite, so a caller can tell whether
// there is a database to pass on.
std::string TestStore::DatabaseFlag() const {
    return m_location.backend == sql::Backend::Postgres ? m_location.target : "";
}

InProcessServer::InProcessServer(sql::Backend backend, const ServerSettings& settings)
    : store(backend), database(store.GetLocation()), server(settings, database) {
    AddAllRoutes(server.Routes());
}

// Calls the handler directly and returns when it has filled the response. `from` becomes the
// remote address that the server sees, so a test can pose as several clients.
HttpResponse InProcessServer::Post(const std::string& path, std::string body,
                                   std::map<std::string, std::string> headers, const std::string& from) {
    HttpRequest request;
    request.method = "POST";
    request.path = path;
    request.body = std::move(body);
    request.remoteAddress = from;
    request.headers = std::move(headers);
    HttpResponse response;
    server.Handle(request, response);
    return response;
}

// Opens the connection on first use and keeps it for later calls; the reference stays owned by
// this object.
sql::Connection& InProcessServer::Db() {
    if (!m_connection) {
        m_connection = sql::Connect(store.GetLocation());
    }
    return *m_connection;
}

std::int64_t InProcessServer::Rows(const std::string& table) {
    // A table name can't be bound as a parameter, so it is joined into the query and must come
    // from the test's own code.
    sql::Statement& count = Db().Prepare("SELECT COUNT(*) FROM " + table);
    EXPECT_TRUE(count.Step());
    const std::int64_t rows = count.Int(0);
    count.Reset();
    return rows;
}

// GoogleTest allows only letters, digits and underscores in these names.
std::string BackendName(const ::testing::TestParamInfo<sql::Backend>& info) {
    return info.param == sql::Backend::Postgres ? "Postgres" : "Sqlite";
}

// Fixed values that the child server reads through WriteTestSecrets, so both sides must keep to
// the same set for signatures to match.
OnlineSecrets TestSecrets() {
    OnlineSecrets secrets;
    secrets.platformAppKey = "test-app-key";
    secrets.platformSecret = {0x10, 0x22, 0x34, 0x46, 0x58, 0x6a, 0x7c, 0x8e, 0x90, 0xa2, 0xb4, 0xc6};
    secrets.platformControl = {0xf0, 0x0f, 0xaa, 0x55};
    secrets.gamePostSecret = secrets.gameGetSecret = {0x01, 0x02};
    secrets.gamePostControl = secrets.gameGetControl = {0x03};
    return secrets;
}

std::string Envelopes::Body(JsonObject args, std::optional<std::string> session) const {
    if (!args.contains("app_version")) {
        args["app_version"] = JsonValue("1.0");
    }
    // Replaces any nonce among the arguments, so two calls with equal arguments still give
    // different bodies.
    args["nonce"] = JsonValue(NewNonce());
    if (session) {
        args["session_id"] = JsonValue(*session);
    }
    return Wrap(JSON::Serialise(JsonValue(std::move(args)), false, true));
}

// Puts the message in as it stands, without parsing or reformatting it, so the hash covers the
// very characters sent. A test can therefore also wrap text that isn't valid JSON.
std::string Envelopes::Wrap(std::string_view msgText) const {
    return std::string(R"({"msg":)") + std::string(msgText) + R"(,"key":")" + m_secrets.platformAppKey +
           R"(","hash":")" + Sign(msgText) + R"("})";
}

std::string Envelopes::Sign(std::string_view msgText) const {
    const std::string key = SigningKeyText(m_secrets.platformSecret, m_secrets.platformControl);
    return ToHex(HmacSha1(AsBytes(key)).Compute(AsBytes(msgText)));
}

// The session is not part of this body; it travels in the headers that Headers builds.
std::string GameCalls::Body(JsonObject args) const {
    if (!args.contains("version")) {
        args["version"] = JsonValue(1.0f);
    }
    args["vusk-n"] = JsonValue(NewNonce());
    return JSON::Serialise(JsonValue(std::move(args)), false, true);
}

// The signature takes in the session as well as the body, so it belongs to that one pairing.
std::string GameCalls::Sign(std::string_view body, std::string_view session) const {
    const std::string key = SigningKeyText(m_secrets.gamePostSecret, m_secrets.gamePostControl);
    return ToHex(HmacSha1(AsBytes(key)).Compute(AsBytes(body), AsBytes(session)));
}

// Pass the same string that is then posted. A second call to Body would carry another nonce, and
// the signature would not fit it.
std::map<std::string, std::string> GameCalls::Headers(std::string_view body, const std::string& session) const {
    return {{"content-type", "application/json"}, {"session-id", session}, {"vusk-rh", Sign(body, session)}};
}

/// The element of a list, or null.
const JsonValue& At(const JsonValue& list, std::size_t index) {
    // Static because a reference to it is returned. A value that isn't a list, or an index past
    // its end, leads here, so callers can go on to look up a field without checking first.
    static const JsonValue none;
    const JsonArray* elements = list.AsArray();
    return elements && index < elements->size() ? (*elements)[index] : none;
}

/// A dungeon as the game uploads it: every location and room, defenders and traps in the defended location.
JsonObject FullDungeon() {
    JsonArray locations;
    for (int location = 0; location < 5; ++location) {
        JsonArray rooms;
        for (int room = 0; room < 8; ++room) {
            // Locations 0 to 3 get differing values, so swapped rooms or locations can show up:
            // location 3, room 7 gives 10, the highest reached. The last location is all zeros.
            rooms.emplace_back(location < 4 ? (room + location) % 15 : 0);
        }
        locations.emplace_back(std::move(rooms));
    }
    // Each piece goes into location 3, which must agree with "dloc" below.
    const auto placed = [](const char* id, int level, int room) {
        return JsonValue(JsonObject{
            {"id", JsonValue(id)}, {"lvl", JsonValue(level)}, {"loc", JsonValue(3)}, {"rm", JsonValue(room)}});
    };
    JsonObject dungeon;
    dungeon["ts"] = JsonValue(1767000000.25);
    dungeon["loc"] = JsonValue(std::move(locations));
    dungeon["dloc"] = JsonValue(3);
    dungeon["lvl"] = JsonValue(12);
    dungeon["mon"] = JsonValue(JsonArray{placed("nuf_common_slime", 10, 0), placed("rare_troll", 4, 7)});
    dungeon["tra"] = JsonValue(JsonArray{placed("trap-slam", 1, 2)});
    dungeon["rel"] =
        JsonValue(JsonArray{JsonValue(JsonObject{{"id", JsonValue("gold_goblet")}, {"lvl", JsonValue(3)}}),
                            JsonValue(JsonObject{{"id", JsonValue("shard_crown")}, {"lvl", JsonValue(5)}})});
    dungeon["def_pow"] = JsonValue(412);
    dungeon["dun_pow"] = JsonValue(1900);
    dungeon["alias"] = JsonValue("GOB KING");
    // A default; a test that needs another faction overwrites it in the returned object, as
    // ServerKillTest does.
    dungeon["fac"] = JsonValue(2);
    dungeon["sub"] = JsonValue(true);
    return dungeon;
}

/// Every game record of every player, so that a test can tell that nothing changed.
JsonObject RaidReport(std::int64_t defender, int score, bool nufBattle) {
    JsonObject report{{"event_id", JsonValue(-1)}, {"defender_id", JsonValue(defender)}, {"score", JsonValue(score)}};
    // These five all get 3, which stays below the totals of 4 set further down, so neither side is
    // wiped out.
    for (const char* stat : {"attacker_level", "power", "defender_power", "attackers_killed", "defenders_killed"}) {
        report[stat] = JsonValue(3);
    }
    report["monster_id"] = JsonValue("rare_troll");
    report["attackers_total"] = JsonValue(4);
    report["defenders_total"] = JsonValue(4);
    report["raid_location"] = JsonValue(2);
    report["nuf_battle"] = JsonValue(nufBattle);
    return report;
}

// `faction` is the one to find opponents in, not the caller's own: ServerKillTest passes 3 -
// faction, which turns 1 into 2 and 2 into 1.
JsonObject Matchmaking(int faction) {
    return {{"event_id", JsonValue(-1)},
            {"cooldown", JsonValue(600)},
            {"match_faction_id", JsonValue(faction)},
            {"underdog_bonus", JsonValue(false)},
            {"attack_top_bonus", JsonValue(false)},
            {"player_attack_power", JsonValue(-1)}};
}

// Writes one line per row, table after table, so that a test can compare the text from before and
// after a call. Each query is ordered by its identifying columns because SQL promises no order
// otherwise, and equal data could then give different texts. `||` with a NULL makes the whole line
// NULL, hence COALESCE turns a missing reply into "-". A new game table or column has to be added
// here for such a comparison to notice it.
std::string GameRecords(sql::Connection& db) {
    std::string all;
    for (const char* query :
         {"SELECT user_id || ':' || alias || ':' || level || ':' || faction || ':' || subscriber || ':' || dungeon || "
          "':' || defence_power || ':' || dungeon_power FROM game_players ORDER BY user_id",
          "SELECT user_id || ':' || name || ':' || ends_at || ':' || event_id FROM game_timers ORDER BY user_id, name",
          "SELECT user_id || ':' || seed || ':' || ends_at FROM game_store_seeds ORDER BY user_id",
          "SELECT event_id || ':' || user_id || ':' || score || ':' || faction || ':' || raided_count FROM "
          "game_scores ORDER BY event_id, user_id",
          "SELECT user_id || ':' || defender_id || ':' || round || ':' || event_id || ':' || COALESCE(reply, '-') "
          "FROM game_fight_offers ORDER BY user_id, defender_id",
          "SELECT user_id || ':' || round FROM game_offer_rounds ORDER BY user_id",
          "SELECT event_id || ':' || user_id || ':' || faction FROM game_faction_claims ORDER BY event_id, user_id",
          "SELECT user_id || ':' || kind || ':' || profile FROM game_profiles ORDER BY user_id, kind",
          "SELECT user_id || ':' || assault_id || ':' || counted_at || ':' || COALESCE(reply, '-') FROM "
          "game_counted_assaults ORDER BY user_id, assault_id"}) {
        sql::Statement& rows = db.Prepare(query);
        while (rows.Step()) {
            all += rows.Text(0) + "\n";
        }
        rows.Reset();
    }
    return all;
}

} // namespace vusk::server::test
