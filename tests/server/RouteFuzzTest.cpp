#include "LiveServerTest.h"
#include "server/Server.h"

#include <cstdlib>
#include <iostream>
#include <random>

namespace vusk::server {
namespace {

using test::Player;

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
    Noise(std::uint32_t seed, const Player& victim) : m_random(seed), m_victim(victim) {}

    std::uint32_t Next() { return static_cast<std::uint32_t>(m_random()); }

    std::string Bytes(std::size_t most) {
        std::string text(Next() % (most + 1), '\0');
        for (char& c : text) {
            c = static_cast<char>(Next() % 256);
        }
        return text;
    }

    /// Any JSON value, often one that names the other player.
    JsonValue Value(int depth = 0) {
        switch (Next() % (depth > 3 ? 8 : 11)) {
        case 0: return JsonValue();
        case 1: return JsonValue(Next() % 2 == 0);
        case 2: return JsonValue(static_cast<std::int64_t>(Next()) - (1 << 30));
        case 3: return JsonValue(m_victim.id);
        case 4: return JsonValue(std::to_string(m_victim.id));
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
    const Player& m_victim;
};

int FromEnvironment(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::atoi(text) : fallback;
}

/// Every route that the server registers, given random and malformed requests on loopback and the good requests of
/// one player sent again with one field changed: the server answers each, and the other player's records stay.
class RouteFuzzTest : public test::LiveServerTest {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartServer()); }

    /// The special event that runs now, as the store has it.
    std::int64_t SpecialEvent() {
        const auto db = SqliteStore();
        sql::Statement& running =
            db->Prepare("SELECT event_id FROM competitions WHERE kind = 'special' ORDER BY starts_at DESC LIMIT 1");
        const std::int64_t id = running.Step() ? running.Int(0) : -1;
        running.Reset();
        return id;
    }

    /// The calls of a player who plays (with a message to another player, when one is named): each is answered without
    /// an error, and recorded.
    void PlayAsTheGameDoes(const Player& player, std::vector<GoodCall>* record,
                           std::optional<std::int64_t> message = std::nullopt) {
        const auto platform = [&](const std::string& path, JsonObject args) {
            const JsonValue reply = Platform(path, args, player.session);
            EXPECT_FALSE(reply.Find("error")) << path << ": " << JSON::Serialise(reply);
            if (record) {
                record->push_back({false, path, std::move(args)});
            }
        };
        const auto game = [&](const std::string& path, JsonObject args) {
            const JsonValue reply = Game(player, path, args);
            EXPECT_FALSE(reply.Find("error")) << path << ": " << JSON::Serialise(reply);
            if (record) {
                record->push_back({true, path, std::move(args)});
            }
        };
        platform("/user/state/update",
                 {{"state",
                   JsonValue(JsonObject{{"version", JsonValue("")}, {"data", JSON::Deserialise(R"({"gold":1})")}})}});
        platform("/public/user/state/update", {{"state", JsonValue("level 12")}});
        platform("/leaderboards/post",
                 {{"leaderboards", JsonValue(JsonObject{{"name", JsonValue("weekly")}, {"score", JsonValue(40)}})}});
        game("/2/user/login", {{"ts", JsonValue(1.0)}});
        game("/daily/get", {});
        game("/2/chest/open", {{"event_id", JsonValue(7)}, {"cooldown", JsonValue(3600)}});
        game("/store/seed", {{"reset_seed", JsonValue(true)}});
        game("/event/set_energy", {{"event_id", JsonValue(7)}, {"cooldown", JsonValue(600)}});
        game("/4/event/update_pve_score", {{"event_id", JsonValue(SpecialEvent())}, {"score", JsonValue(4)}});
        game("/4/event/update_pve_score",
             {{"event_id", JsonValue(SpecialEvent())}, {"score", JsonValue(4)}, {"assault_id", JsonValue("run-0")}});
        // The reads and the player's own writes that a return to the game makes, so that each is sent again with a
        // field naming another player.
        platform("/user/state/load", {{"state", JsonValue("")}});
        platform("/public/user/state/get", {{"users", JsonValue(JsonArray{JsonValue(player.id)})}});
        platform("/inbox/v1.1/get", {});
        game("/2/user/update", test::FullDungeon());
        game("/event", {{"event_id", JsonValue(-1)}});
        game("/faction/recommend", {});
        if (message) {
            platform("/inbox/v1.1/send_message/user", {{"content", JsonValue(JsonObject{{"text", JsonValue("hello")}})},
                                                       {"type", JsonValue(1)},
                                                       {"user_id", JsonValue(*message)},
                                                       {"expiry_mins", JsonValue(60)}});
        }
    }

    /// Every record of one player, and those of no player, one line each, from every table that is kept per player;
    /// not the messages that `sender` sent, which a player may send to another.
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
            sql::Statement& rows =
                db->Prepare("SELECT " + row + " FROM " + table + " WHERE (" + owner + " = ? OR " + owner + " IS NULL)" +
                            (hasSender ? " AND sender_id IS NOT ?" : "") + " ORDER BY " + row);
            rows.Bind(1, player);
            if (hasSender) {
                rows.Bind(2, sender);
            }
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

    const int each = FromEnvironment("VUSK_FUZZ_REQUESTS", 100);
    Noise noise(static_cast<std::uint32_t>(FromEnvironment("VUSK_FUZZ_SEED", 1)), victim);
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
