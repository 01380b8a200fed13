#include "LiveServerTest.h"
#include "server/Server.h"

#include "base/Signing.h"
#include "base/SocialTokens.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <set>

namespace vusk::server {
namespace {

using test::At;
using test::Player;

/// The player routes that no player's session can call well, and why: the replay has no good request of theirs.
const std::map<std::string, std::string> NO_GOOD_CALL = {
    {"/user/login/attach", "always refused: an outside account could be checked only with its issuer"},
    {"/aws/login", "always refused: the server gives out no cloud credentials"},
    {"/reward/create", "always refused: only the tester command makes rewards"},
    {"/inbox/v1.1/set_read/alliance", "always refused: there are no alliances"},
};

/// A request as the game sends it, kept so that it can be sent again with one field changed.
struct GoodCall {
    bool game = false;
    std::string path;
    JsonObject args;
};

/// Names that the routes read, so that random arguments often reach a route's checks past its parsing.
constexpr const char* KEYS[] = {
    "id",        "type",   "alias",     "score",      "data",        "ts",          "name",         "lvl",
    "user",      "items",  "version",   "state",      "rank",        "login",       "guid",         "event_id",
    "sub",       "loc",    "fac",       "faction",    "user_id",     "token",       "store",        "session_id",
    "dloc",      "tra",    "rewards",   "reward",     "payload",     "path",        "mon",          "rel",
    "amount",    "users",  "sender_id", "seed",       "responses",   "response",    "msg_id",       "messages",
    "message",   "ids",    "hashes",    "profile",    "cooldown",    "defender_id", "leaderboards", "public_state",
    "expires",   "events", "platform",  "reset_seed", "max_results", "blobs",       "key_values",   "poll",
    "assault_id"};

/// The noise, the near misses and the random arguments of the fuzzer, from one seed.
class Noise {
public:
    /// `victim` holds the other player's id and those of its records, the first its id.
    Noise(std::uint32_t seed, std::vector<JsonValue> victim) : m_random(seed), m_victim(std::move(victim)) {}

    std::uint32_t Next() { return static_cast<std::uint32_t>(m_random()); }

    std::string Bytes(std::size_t most) {
        std::string text(Next() % (most + 1), '\0');
        for (char& c : text) {
            c = static_cast<char>(Next() % 256);
        }
        return text;
    }

    /// Any JSON value, often one that names the other player or one of its records.
    JsonValue Value(int depth = 0) {
        switch (Next() % (depth > 3 ? 8 : 11)) {
        case 0: return JsonValue();
        case 1: return JsonValue(Next() % 2 == 0);
        case 2: return JsonValue(static_cast<std::int64_t>(Next()) - (1 << 30));
        case 3: return m_victim[Next() % m_victim.size()];
        case 4: return JsonValue(std::to_string(*m_victim.front().AsInt64()));
        case 5: return JsonValue(Next() % 2 ? "guid" : "android");
        case 6: return JsonValue(Next() % 2 ? 1e300 : -0.5);
        case 7: return JsonValue(Bytes(12));
        case 8: {
            JsonArray list;
            for (std::uint32_t i = Next() % 4; i > 0; --i) {
                list.push_back(Value(depth + 1));
            }
            return JsonValue(std::move(list));
        }
        default: return JsonValue(Object(depth + 1));
        }
    }

    JsonObject Object(int depth = 0) {
        JsonObject object;
        for (std::uint32_t i = Next() % 6; i > 0; --i) {
            object[KEYS[Next() % std::size(KEYS)]] = Value(depth);
        }
        return object;
    }

    /// A path's tail of letters, digits, dots, slashes and escapes, such as one that climbs out of its folder.
    std::string PathTail() {
        static constexpr std::string_view PIECES[] = {"..", "/", ".", "%2e%2e", "%2f", "a", "1", ".bundle", "%00", "~"};
        std::string tail;
        for (std::uint32_t i = Next() % 12; i > 0; --i) {
            tail += PIECES[Next() % std::size(PIECES)];
        }
        return tail;
    }

    /// Arrays within arrays, deeper than any reader should follow.
    std::string Deep() {
        const std::size_t depth = 1000 + Next() % 100000;
        return std::string(depth, '[') + std::string(depth, ']');
    }

private:
    std::mt19937 m_random;
    std::vector<JsonValue> m_victim;
};

int FromEnvironment(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::atoi(text) : fallback;
}

/// Every route that the server registers, given random and malformed requests on loopback and the good requests of
/// one player sent again with one field changed: the server answers each, and the other player's records stay.
class RouteFuzzTest : public test::LiveServerTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartServer({"--accept-profiles", "--social-network", SocialFolder()}));
        // No route makes polls: the host puts them in the store.
        const auto db = SqliteStore();
        db->Prepare("INSERT INTO polls (event_id, poll_id, name, start_time, end_time, data, meta, questions) VALUES "
                    "(9001, 1, 'colours', 0, 4102444800, '', '', ?)")
            .Bind(1, R"([{"language": "en", "name": "colour", "responses": ["red", "green"]}])")
            .Run();
    }

    /// The competition of a kind that runs now, as the store has it.
    std::int64_t Running(const std::string& kind) {
        const auto db = SqliteStore();
        sql::Statement& running = db->Prepare("SELECT event_id FROM competitions WHERE kind = ? ORDER BY starts_at "
                                              "DESC LIMIT 1");
        running.Bind(1, kind);
        const std::int64_t id = running.Step() ? running.Int(0) : -1;
        running.Reset();
        return id;
    }

    /// A tester command's answer, which must succeed.
    JsonValue Command(const std::vector<std::string>& words) {
        std::string output;
        EXPECT_EQ(m_server->Command(words, &output), 0) << output;
        return JSON::Deserialise(output);
    }

    /// The machine's social network, whose tokens sign players in.
    std::string SocialFolder() const { return m_folder.Path() + "/social"; }

    /// A token of the social network for a user of its own, as the network gives one out.
    std::string SocialToken(const std::string& socialUser) {
        const std::string token = NewNonce();
        const std::filesystem::path file = std::filesystem::path(SocialFolder()) / SocialTokens::FileOf(token);
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << socialUser;
        return token;
    }

    /// The calls of a player who plays. With another player named, also those that name that player (messages, an
    /// attack on its dungeon) and those that need the competitions that it took part in to have ended: each is
    /// answered without an error, and recorded.
    void PlayAsTheGameDoes(const Player& player, std::vector<GoodCall>* record,
                           std::optional<std::int64_t> other = std::nullopt) {
        const auto platform = [&](const std::string& path, JsonObject args) {
            const JsonValue reply = Platform(path, args, player.session);
            EXPECT_FALSE(reply.Find("error")) << path << ": " << JSON::Serialise(reply);
            if (record) {
                record->push_back({false, path, std::move(args)});
            }
            return reply;
        };
        const auto game = [&](const std::string& path, JsonObject args) {
            const JsonValue reply = Game(player, path, args);
            EXPECT_FALSE(reply.Find("error")) << path << ": " << JSON::Serialise(reply);
            if (record) {
                record->push_back({true, path, std::move(args)});
            }
            return reply;
        };
        const auto login = [](const std::string& type, const std::string& token) {
            return JsonObject{{"login", JsonValue(JsonObject{{"platform", JsonValue("android")},
                                                             {"type", JsonValue(type)},
                                                             {"token", JsonValue(token)}})}};
        };
        const std::string id = std::to_string(player.id);

        // The start of the game: the address, the clock, the remote settings, a log-in and the device.
        platform("/handshake", {});
        platform("/time", {});
        platform("/app_config/get", {});
        platform("/user/login/create", {{"login", JsonValue(JsonObject{{"type", JsonValue("guid")}})}});
        platform("/user/login/login", login("guid", player.token));
        platform("/user/login/upgrade", login("facebook", SocialToken("social-" + id)));
        platform("/user/login/friendslist", {});
        platform("/user/alias", {{"alias", JsonValue("PLAYER" + id)}});
        const JsonObject device{{"device_id_type", JsonValue("android_id")},
                                {"device_identifier", JsonValue("d-" + id)},
                                {"device_type", JsonValue("phone")},
                                {"device", JsonValue("pixel")},
                                {"os_version", JsonValue("14")},
                                {"locale", JsonValue("de_DE")},
                                {"carrier", JsonValue("none")}};
        platform("/device/set", device);
        platform("/device/register/apn", {{"device_id_type", device.at("device_id_type")},
                                          {"device_identifier", device.at("device_identifier")},
                                          {"push_token", JsonValue("push-" + id)},
                                          {"channel", JsonValue("fcm")}});

        // The saved game, its stored objects and the published state.
        const JsonValue written = platform(
            "/user/state/update", {{"state", JsonValue(JsonObject{{"version", JsonValue("")},
                                                                  {"data", JSON::Deserialise(R"({"gold":1})")}})}});
        platform("/user/state/resolve",
                 {{"state", JsonValue(JsonObject{{"version", written["state"]["version"]},
                                                 {"data", JSON::Deserialise(R"({"gold":2})")}})}});
        platform("/public/user/state/update", {{"state", JsonValue("level 12")}});
        platform("/user/state/load", {{"state", JsonValue("")}});
        platform("/public/user/state/get", {{"users", JsonValue(JsonArray{JsonValue(player.id)})}});
        const JsonValue blob =
            platform("/blob/get_new", {{"type", JsonValue("save")}, {"aws_identity", JsonValue("identity-" + id)}});
        platform("/blob/get", {{"type", JsonValue("save")}});
        platform("/blob/delete", {{"type", JsonValue("save")}, {"ids", JsonValue(JsonArray{blob["id"]})}});

        // The boards, the events and the polls that the platform runs.
        platform("/leaderboards/post",
                 {{"leaderboards", JsonValue(JsonObject{{"name", JsonValue("weekly")}, {"score", JsonValue(40)}})}});
        platform("/leaderboards/get", {{"leaderboards", JsonValue(JsonObject{{"name", JsonValue("weekly")},
                                                                             {"type", JsonValue("all_top")},
                                                                             {"max_results", JsonValue(10)},
                                                                             {"with_states", JsonValue(true)}})}});
        const std::int64_t tournament = Running("tournament");
        platform("/event/v1/hashes/valid",
                 {{"hashes", JsonValue(JsonObject{{std::to_string(tournament), JsonValue("old")}})}});
        platform("/event/v1/ids/get", {{"ids", JsonValue(JsonArray{JsonValue(tournament)})}});
        const JsonValue polls = platform("/poll/v1.2/all", {});
        const JsonValue poll = At(polls["polls"], 0)["event"]["id"];
        EXPECT_TRUE(poll.AsInt64()) << JSON::Serialise(polls);
        platform("/poll/v1.2/user/vote",
                 {{"event_id", poll}, {"response", JsonValue(JsonObject{{"colour", JsonValue(1)}})}});
        platform("/poll/v1.2/results", {{"event_id", poll}});
        platform("/poll/v1.2/user/status", {{"event_id", poll}, {"user_id", JsonValue(player.id)}});

        // The game server's own: the log-in, the dungeon, the saved game's copies, the timers and the competitions.
        game("/2/user/login", {{"ts", JsonValue(1.0)}});
        // A player who attacks another is of another school, since nobody is offered their own.
        JsonObject dungeon = test::FullDungeon();
        dungeon["fac"] = JsonValue(other ? 1 : 2);
        game("/2/user/update", dungeon);
        game("/user/profile", {{"profile", JsonValue("saved " + id)}});
        game("/user/profile_loss", {{"profile", JsonValue("lost " + id)}});
        game("/daily/get", {});
        game("/2/chest/open", {{"event_id", JsonValue(7)}, {"cooldown", JsonValue(3600)}});
        game("/store/seed", {{"reset_seed", JsonValue(true)}});
        game("/event/set_energy", {{"event_id", JsonValue(7)}, {"cooldown", JsonValue(600)}});
        game("/event/reset_energy", {});
        game("/4/event/update_pve_score", {{"event_id", JsonValue(Running("special"))}, {"score", JsonValue(4)}});
        game(
            "/4/event/update_pve_score",
            {{"event_id", JsonValue(Running("special"))}, {"score", JsonValue(4)}, {"assault_id", JsonValue("run-0")}});
        game("/event", {{"event_id", JsonValue(-1)}});
        game("/event/faction_scores", {{"event_id", JsonValue(tournament)}});
        game("/faction/recommend", {});
        game("/event/faction/underdog", {});
        game("/event/reset_msgs", {});

        // Two messages from the server, read and marked read in each of the inbox's forms.
        Command({"post-message", id, "1", R"({"text": "first"})"});
        Command({"post-message", id, "1", R"({"text": "second"})"});
        const JsonValue inbox = platform("/inbox/v1.1/get", {});
        platform("/inbox/v1.1/set_read/user", {{"id", At(inbox["user"], 0)["id"]}});
        const JsonValue older = platform("/inbox/get", {});
        JsonValue unread;
        for (const JsonValue& message : *older["messages"].AsArray()) {
            if (message.Find("msg_id")) {
                unread = message["msg_id"];
            }
        }
        platform("/inbox/set_message_read", {{"id", unread}});
        // A reward that the server gave the player.
        platform("/reward/award", {{"guid", Command({"create-reward", id, "3", "50"})["guid"]}});
        if (!other) {
            return;
        }

        // The other player: messages to it, and an attack on its dungeon, the only one with defenders but the
        // player's own.
        const JsonObject text{{"text", JsonValue("hello")}};
        platform("/inbox/v1.1/send_message/user", {{"content", JsonValue(text)},
                                                   {"type", JsonValue(1)},
                                                   {"user_id", JsonValue(*other)},
                                                   {"expiry_mins", JsonValue(60)}});
        platform("/inbox/user_send_user_message", {{"content", JsonValue(text)},
                                                   {"type", JsonValue(1)},
                                                   {"user_id", JsonValue(*other)},
                                                   {"expiry_days", JsonValue(1)}});
        const JsonValue match = game("/5/event/matchmake", test::Matchmaking(2));
        EXPECT_EQ(At(match["event_data"]["m"], 0)["id"].AsInt64(), *other) << JSON::Serialise(match);
        game("/4/event/update_score", test::RaidReport(*other, 2, false));

        // The tournament ends: its prize, and the chest of the faction that the player scored under.
        Command({"end-event"});
        platform("/event/v1/get_ranked_reward", {{"event_id", JsonValue(tournament)}});
        game("/event/faction/result", {{"event_id", JsonValue(tournament)}});
        game("/event/faction/reward/claim", {{"event_id", JsonValue(tournament)}});
    }

    /// The player's id, and the ids of its messages, stored objects and rewards, and its devices' names: what a
    /// request changed to name another player's records would name.
    std::vector<JsonValue> NamesOf(std::int64_t player) {
        std::vector<JsonValue> names{JsonValue(player)};
        const auto db = SqliteStore();
        const std::pair<const char*, bool> queries[] = {
            {"SELECT id FROM inbox_messages WHERE user_id = ?", false},
            {"SELECT id FROM blobs WHERE user_id = ?", false},
            {"SELECT guid FROM rewards WHERE user_id = ?", true},
            {"SELECT device_identifier FROM devices WHERE user_id = ?", true}};
        for (const auto& [query, text] : queries) {
            sql::Statement& rows = db->Prepare(query);
            rows.Bind(1, player);
            while (rows.Step()) {
                names.push_back(text ? JsonValue(rows.Text(0)) : JsonValue(rows.Int(0)));
            }
            rows.Reset();
        }
        return names;
    }

    /// Every record of one player, and those of no player, one line each, from every table that is kept per player;
    /// not what `sender` may write there: the messages that it sent, and what its raids on the player's dungeon
    /// leave (a report naming it, and a raid counted on the player's board, entering them at no score).
    std::string Records(std::int64_t player, std::int64_t sender) {
        const auto db = SqliteStore();
        std::vector<std::string> tables;
        sql::Statement& names = db->Prepare("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
        while (names.Step()) {
            tables.push_back(names.Text(0));
        }
        names.Reset();
        std::string all;
        for (const std::string& table : tables) {
            std::string row;
            std::string owner;
            bool hasSender = false;
            sql::Statement& columns = db->Prepare("SELECT name FROM pragma_table_info('" + table + "')");
            while (columns.Step()) {
                const std::string column = columns.Text(0);
                if (table == "game_scores" && column == "raided_count") {
                    continue;
                }
                row += (row.empty() ? "" : " || '|' || ") + ("quote(" + column + ")");
                if (column == "user_id" || (table == "users" && column == "id")) {
                    owner = column;
                }
                hasSender = hasSender || column == "sender_id";
            }
            columns.Reset();
            if (owner.empty()) {
                continue;
            }
            std::string allowed = hasSender ? " AND sender_id IS NOT ?1" : "";
            if (table == "inbox_messages") {
                allowed += " AND NOT (type = 100 AND json_extract(data, '$.sender_id') IS ?1)";
            } else if (table == "game_scores") {
                allowed += " AND NOT (score = 0 AND raided_count > 0)";
            }
            sql::Statement& rows = db->Prepare("SELECT " + row + " FROM " + table + " WHERE (" + owner + " = ?2 OR " +
                                               owner + " IS NULL)" + allowed + " ORDER BY " + row);
            rows.Bind(1, sender).Bind(2, player);
            while (rows.Step()) {
                all += table + ": " + rows.Text(0) + "\n";
            }
            rows.Reset();
        }
        return all;
    }
};

TEST_F(RouteFuzzTest, NoRequestCrashesTheServerOrChangesAPlayerItWasNotAllowedTo) {
    const Player victim = NewPlayer();
    const Player sender = NewPlayer();
    ASSERT_GT(victim.id, 0);
    ASSERT_GT(sender.id, 0);
    PlayAsTheGameDoes(victim, nullptr);
    // Records of the other player's that a changed request might reach for: an unread message, a stored object and a
    // reward not yet claimed.
    ASSERT_EQ(m_server->Command({"post-message", std::to_string(victim.id), "1", R"({"text": "unread"})"}), 0);
    ASSERT_EQ(m_server->Command({"create-reward", std::to_string(victim.id), "3", "50"}), 0);
    ASSERT_FALSE(
        Platform("/blob/get_new", {{"type", JsonValue("save")}, {"aws_identity", JsonValue("kept")}}, victim.session)
            .Find("error"));
    std::vector<GoodCall> good;
    PlayAsTheGameDoes(sender, &good, victim.id);
    const std::string before = Records(victim.id, sender.id);
    ASSERT_NE(before.find("game_timers: " + std::to_string(victim.id)), std::string::npos) << before;

    RouteTable table;
    AddAllRoutes(table);
    const std::vector<std::string> platformPaths = table.PlatformPaths();
    const std::vector<std::string> gamePaths = table.GamePaths();
    ASSERT_FALSE(platformPaths.empty());
    ASSERT_FALSE(gamePaths.empty());

    // Every route that a player's session calls has a good request to send again; the game server's debugging
    // calls under "/admin/" are the testers'.
    std::set<std::string> called;
    for (const GoodCall& call : good) {
        called.insert(call.path);
    }
    for (bool game : {false, true}) {
        for (const std::string& route : game ? gamePaths : platformPaths) {
            if (!route.starts_with("/admin/")) {
                const auto listed = NO_GOOD_CALL.find(route);
                EXPECT_NE(called.contains(route), listed != NO_GOOD_CALL.end())
                    << route
                    << (called.contains(route) ? " has a good call, but is listed as " + listed->second
                                               : std::string(" has no good call to send again"));
            }
        }
    }
    for (const auto& [route, why] : NO_GOOD_CALL) {
        EXPECT_NE(std::ranges::find(platformPaths, route), platformPaths.end()) << route << " is no route";
    }

    const int each = FromEnvironment("VUSK_FUZZ_REQUESTS", 100);
    const std::vector<JsonValue> names = NamesOf(victim.id);
    ASSERT_GE(names.size(), 5u);
    Noise noise(static_cast<std::uint32_t>(FromEnvironment("VUSK_FUZZ_SEED", 1)), names);
    HttpClient client(m_server->Url(), std::chrono::seconds(10));
    int sent = 0;
    int unanswered = 0;
    std::string firstUnanswered;
    const auto send = [&](const std::string& path, const std::string& body,
                          const std::map<std::string, std::string>& headers) {
        ++sent;
        const HttpClient::Result result = client.Post(path, body, headers);
        if (result.status == 0 && unanswered++ == 0) {
            firstUnanswered = path + ": " + result.error;
        }
    };

    for (bool game : {false, true}) {
        for (const std::string& route : game ? gamePaths : platformPaths) {
            const std::string path = game ? "/vusk" + route : route;
            for (int i = 0; i < each; ++i) {
                std::string body;
                std::map<std::string, std::string> headers;
                const std::string session = noise.Next() % 4 == 0 ? noise.Bytes(40) : sender.session;
                switch (noise.Next() % 6) {
                case 0: // noise, in the body and the headers
                    body = noise.Bytes(300);
                    headers = {{"session-id", noise.Bytes(70)}, {"vusk-rh", noise.Bytes(40)}};
                    break;
                case 1: // nested deeper than anything a reader should follow
                    body = noise.Deep();
                    break;
                case 2: // well formed, signed by nobody
                    body = game ? m_calls.Body(noise.Object())
                                : JSON::Serialise(JsonValue(JsonObject{{"msg", JsonValue(noise.Object())},
                                                                       {"key", JsonValue(noise.Bytes(20))},
                                                                       {"hash", JsonValue(noise.Bytes(40))}}));
                    headers = {{"session-id", session}, {"vusk-rh", std::string(40, 'a')}};
                    break;
                case 3: { // signed and cut short
                    const std::string whole =
                        game ? m_calls.Body(noise.Object()) : m_envelopes.Body(noise.Object(), session);
                    body = whole.substr(0, noise.Next() % whole.size());
                    if (game) {
                        headers = m_calls.Headers(body, session);
                    }
                    break;
                }
                default: // signed by the sender, with random arguments; now and then with the other player's session
                    body = game ? m_calls.Body(noise.Object()) : m_envelopes.Body(noise.Object(), session);
                    if (game) {
                        headers = m_calls.Headers(body, session);
                    }
                    break;
                }
                send(path, body, headers);
            }
        }
    }

    // The tester commands, without the folder's token or with a wrong one: each is refused.
    int adminAccepted = 0;
    for (const auto& [name, help] : table.AdminHelp()) {
        for (int i = 0; i < std::max(1, each / 10); ++i) {
            JsonArray words;
            for (std::uint32_t w = noise.Next() % 4; w > 0; --w) {
                words.push_back(noise.Next() % 2 ? JsonValue(std::to_string(victim.id)) : noise.Value());
            }
            const std::string body = JSON::Serialise(JsonValue(JsonObject{{"args", JsonValue(std::move(words))}}));
            std::map<std::string, std::string> headers;
            if (noise.Next() % 2) {
                headers["x-vusk-admin"] = noise.Bytes(40);
            }
            ++sent;
            const HttpClient::Result result = client.Post("/admin/" + name, body, headers);
            if (result.status == 200 && !JSON::Deserialise(result.body).Find("error")) {
                ++adminAccepted;
            }
        }
    }
    EXPECT_EQ(adminAccepted, 0);

    // The downloads, at paths that are not theirs.
    for (const std::string& prefix : table.DownloadPrefixes()) {
        for (int i = 0; i < each; ++i) {
            ++sent;
            if (client.Get(prefix + noise.PathTail()).status == 0 && unanswered++ == 0) {
                firstUnanswered = prefix;
            }
        }
    }

    // Each good request again, signed afresh, with one of its fields given another value.
    for (const GoodCall& call : good) {
        for (const auto& field : call.args) {
            for (int i = 0; i < std::max(1, each / 10); ++i) {
                JsonObject args = call.args;
                args[field.first] = noise.Value();
                if (call.game) {
                    const std::string body = m_calls.Body(std::move(args));
                    send("/vusk" + call.path, body, m_calls.Headers(body, sender.session));
                } else {
                    send(call.path, m_envelopes.Body(std::move(args), sender.session), {});
                }
            }
        }
    }

    std::cout << sent << " requests to " << platformPaths.size() << " platform and " << gamePaths.size()
              << " game routes\n";
    EXPECT_EQ(unanswered, 0) << "first: " << firstUnanswered << "\n" << m_server->Log();
    EXPECT_EQ(Records(victim.id, sender.id), before);
    // The server still serves, and still knows both players.
    EXPECT_EQ(Game(victim, "/2/user/login", {{"ts", JsonValue(1.0)}})["user"]["id"].AsInt64(), victim.id);
    EXPECT_EQ(Game(sender, "/2/user/login", {{"ts", JsonValue(1.0)}})["user"]["id"].AsInt64(), sender.id);
}

} // namespace
} // namespace vusk::server
