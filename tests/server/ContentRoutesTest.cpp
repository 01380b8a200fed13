/*
 * Drives a server object inside the test process through its request handler and checks the
 * configuration, inbox, event, leaderboard, poll, reward and promotion routes. The fixture writes
 * a small content folder, makes a store for the chosen backend and then starts the server on both.
 * Player calls travel in an envelope, with a session where one is needed, and operator commands as
 * plain JSON with a token header. Some tests also write events, scores, polls or a clock offset
 * into the same store through a second connection, and expect the server's next answer to reflect
 * them.
 */
#include "ServerTesting.h"
#include "base/Inflate.h"
#include "server/Clock.h"
#include "server/HttpServer.h"
#include "server/Server.h"
#include "server/platform/Events.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

namespace vusk::server {
namespace {

namespace fs = std::filesystem;
using test::Envelopes;
using test::TemporaryFolder;
using test::TestStore;

// Yields a shared null value when the list is not an array or the index is past its end, so a
// chain of lookups on a reply of the wrong shape compares as null instead of reading out of
// bounds. The result refers into the list, so the list must outlive it.
const JsonValue& At(const JsonValue& list, std::size_t index) {
    static const JsonValue MISSING;
    const JsonArray* elements = list.AsArray();
    return elements && index < elements->size() ? (*elements)[index] : MISSING;
}

// Replaces any earlier content of the file, which is how a test changes a table under a running
// server. The stream is a temporary that closes at the end of the statement, so the text is on
// disk before the next request. Binary mode keeps line ends as written, whatever the platform.
void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

/// The remote configuration, the inbox, the events, the leaderboards and the polls, on a server in this process
/// whose content is a small folder of the test's.
class ContentRoutes : public ::testing::TestWithParam<sql::Backend> {
protected:
    // The order matters: the store must exist before its location can be read, and StartServer
    // needs both the content folder's path and the open database.
    void SetUp() override {
        VUSK_NEED_BACKEND(GetParam());
        Write(Content() / "data/economy/PrestigeDatabase.yaml", "- {id: first}\n");
        Write(Content() / "strings/app/en.yaml", "APP_TITLE: Vusk\n");
        // Two resources are declared here, while the tests count four: the server adds
        // BalancingData and LocalisationData, which have no entry in this file.
        Write(Content() / "online/app-config.json",
              R"({"resources": [{"resource_name": "KeyValueConfig", "key_values": {"EnableFunnel_Boot": "true"}},
                                {"resource_name": "AdvertisingConfig", "key_values": {}}]})");
        m_store = std::make_unique<TestStore>(GetParam());
        m_database = std::make_unique<sql::Database>(m_store->GetLocation());
        StartServer();
    }

    /// A server process that starts afresh on the same store.
    void StartServer() {
        // Can be called again in the middle of a test. The folder, the envelopes and the database
        // stay as they were, so whatever a second server still knows must have come from them and
        // not from the memory of the first.
        ServerSettings settings;
        settings.secrets = m_envelopes.Secrets();
        // Must equal the header that Admin sends, or the operator commands of these tests would be
        // refused.
        settings.adminToken = "admin-secret";
        // No test connects to this port, since requests go straight to the handler. It matters
        // because the server writes it into the bundle links, which are compared with this number.
        settings.listenPort = 4321;
        settings.contentDir = Content().string();
        // The new server is built before the assignment destroys the old one, so for a moment both
        // exist on the same database.
        m_server = std::make_unique<Server>(settings, *m_database);
        AddAllRoutes(m_server->Routes());
    }

    fs::path Content() const { return fs::path(m_folder.Path()) / "content"; }

    // Calls the handler directly and returns once it has filled the response, so a test sees the
    // effects of one call before it makes the next. The query is left unset; a test that needs one
    // builds its own request.
    HttpResponse Send(const std::string& method, const std::string& path, std::string body,
                      std::map<std::string, std::string> headers = {}) {
        HttpRequest request;
        request.method = method;
        request.path = path;
        request.body = std::move(body);
        request.remoteAddress = "127.0.0.1";
        request.headers = std::move(headers);
        HttpResponse response;
        m_server->Handle(request, response);
        return response;
    }

    // The status is dropped and just the parsed body returned, so a refusal is recognised by the
    // error code inside the reply. Leaving out the session makes a call as someone not logged in.
    JsonValue Post(const std::string& path, JsonObject args = {}, std::optional<std::string> session = std::nullopt) {
        return JSON::Deserialise(Send("POST", path, m_envelopes.Body(std::move(args), std::move(session))).body);
    }

    // The first word becomes the end of the path and the rest become the argument list, all as
    // strings. For example {"post-message", "all", "10"} is sent to /admin/post-message with the
    // body {"args": ["all", "10"]}. There must be at least one word, because the first is taken
    // without a check.
    JsonValue Admin(std::vector<std::string> words) {
        JsonArray args(words.begin() + 1, words.end());
        JsonObject body;
        body["args"] = JsonValue(std::move(args));
        return JSON::Deserialise(Send("POST", "/admin/" + words.front(), JSON::Serialise(JsonValue(std::move(body))),
                                      {{"x-vusk-admin", "admin-secret"}})
                                     .body);
    }

    // Empty when the reply has no integer error code, which is why EXPECT_FALSE on the result
    // reads as "the call was accepted".
    static std::optional<int> ErrorCode(const JsonValue& reply) { return reply["error"]["code"].AsInt(); }

    struct Account {
        std::int64_t id = 0;
        std::string session;
    };

    // Goes through the two steps of a new client: create a guid login, then log in with the token
    // that the creation returned. A failed step gives the number 0 or an empty session instead of
    // stopping here, so the failure shows in the test's own expectations.
    Account NewAccount() {
        JsonObject login;
        login["type"] = JsonValue("guid");
        JsonObject create;
        create["login"] = JsonValue(login);
        const JsonValue created = Post("/user/login/create", create);
        // The creation was sent a copy that held just the type. The platform and the token are
        // added afterwards, for the login alone.
        login["platform"] = JsonValue("android");
        login["token"] = At(created["user"]["services"], 0)["token"];
        JsonObject args;
        args["login"] = JsonValue(std::move(login));
        return {created["user"]["id"].AsInt64().value_or(0),
                Post("/user/login/login", args)["login"]["session_id"].AsString().value_or("")};
    }

    // Opened on first use and kept for the rest of the test. It is a separate connection from the
    // server's, so what it writes reaches the server through the store.
    sql::Connection& Db() {
        if (!m_connection) {
            m_connection = sql::Connect(m_store->GetLocation());
        }
        return *m_connection;
    }

    // SQL cannot bind a table name as a parameter, so the name is joined to the text and should be
    // a literal in the test.
    std::int64_t Rows(const std::string& table) {
        sql::Statement& count = Db().Prepare("SELECT COUNT(*) FROM " + table);
        EXPECT_TRUE(count.Step());
        const std::int64_t rows = count.Int(0);
        // The number is copied out first, because the row is gone after the reset. Without the
        // reset, SQLite would keep the read open on this connection, which later statements share.
        count.Reset();
        return rows;
    }

    /// The resources of the configuration, by name.
    std::map<std::string, JsonValue> Resources(JsonObject args = {}) {
        // The reply needs a name of its own: a range-based for over a member of a temporary could
        // outlive that temporary.
        const JsonValue reply = Post("/app_config/get", std::move(args));
        std::map<std::string, JsonValue> byName;
        for (const JsonValue& resource : *reply["resources"].AsArray()) {
            // A resource without a name throws here and fails the test. Of two resources with the
            // same name the first is kept, so a duplicate shows up as a map smaller than expected.
            byName.emplace(resource["resource_name"].AsString().value(), resource);
        }
        return byName;
    }

    /// The user messages of the player's inbox, by their numbers.
    std::vector<std::int64_t> UserMessages(const Account& account) {
        // Keeps the order of the reply. A message without a number is listed as -1, so it still
        // counts towards the size that the tests compare.
        std::vector<std::int64_t> ids;
        const JsonValue reply = Post("/inbox/v1.1/get", {}, account.session);
        for (const JsonValue& message : *reply["user"].AsArray()) {
            ids.push_back(message["id"].AsInt64().value_or(-1));
        }
        return ids;
    }

    // Members are destroyed from the last to the first: the test's connection goes, then the
    // server, then the database it works on, then the store and finally the folder. Moving a
    // declaration changes that order.
    TemporaryFolder m_folder;
    Envelopes m_envelopes;
    std::unique_ptr<TestStore> m_store;
    std::unique_ptr<sql::Database> m_database;
    std::unique_ptr<Server> m_server;
    std::unique_ptr<sql::Connection> m_connection;
};

TEST_P(ContentRoutes, TheConfigurationListsEveryResourceAndServesItsBundles) {
    // The second round claims to hold some version of KeyValueConfig already. The full set of four
    // must come back all the same, so a claimed version does not make the server leave a resource
    // out.
    JsonObject known;
    known["resource_versions"] = JsonValue(JsonObject{{"KeyValueConfig", JsonValue("whatever")}});
    // Taken by value because the elements of an initializer list are const and could not be moved
    // from.
    for (JsonObject args : {JsonObject(), known}) {
        const auto resources = Resources(std::move(args));
        ASSERT_EQ(resources.size(), 4u);
        EXPECT_EQ(resources.at("KeyValueConfig")["key_values"]["EnableFunnel_Boot"].AsString(), "true");
        EXPECT_FALSE(resources.at("AdvertisingConfig").Find("payload"));
    }

    for (const char* name : {"BalancingData", "LocalisationData"}) {
        // Copied, since the map that Resources returns is gone at the end of the statement.
        const JsonValue resource = Resources().at(name);
        const JsonValue& payload = resource["payload"];
        EXPECT_EQ(resource["resource_version"].AsString(), "1") << name;
        EXPECT_EQ(payload["version"].AsInt64(), 1) << name;
        for (const char* member : {"guid", "id", "url", "hash", "alias", "crc", "version"}) {
            EXPECT_TRUE(payload.Find(member)) << name << " lacks " << member;
        }
        const std::string url = payload["url"].AsString().value_or("");
        ASSERT_TRUE(url.starts_with("http://127.0.0.1:4321/")) << url;
        // Cuts off the scheme, host and port, 21 characters, and leaves the path with its leading
        // slash. The assertion above guarantees that the link is long enough for this.
        const HttpResponse file = Send("GET", url.substr(std::string("http://127.0.0.1:4321").size()), "");
        EXPECT_EQ(file.status, 200);
        // The checksum is taken over the bytes actually served, so the announced and the delivered
        // bundle must be the same build. It is read as 64 bits because a CRC-32 can reach
        // 4294967295, beyond a signed 32-bit integer.
        EXPECT_EQ(Crc32(AsBytes(file.body)), payload["crc"].AsInt64()) << name;
    }
    // Version 9 was never built, and the second path tries to step out of its version's directory;
    // both are simply not found.
    EXPECT_EQ(Send("GET", "/payload/9/BalancingData.bundle", "").status, 404);
    EXPECT_EQ(Send("GET", "/payload/1/../BalancingData.bundle", "").status, 404);
}

TEST_P(ContentRoutes, AChangedTableIsANewVersionThatOutlivesTheProcess) {
    const JsonValue first = Resources().at("BalancingData")["payload"];
    const JsonValue texts = Resources().at("LocalisationData")["payload"];
    // The server is not restarted or told of the change: the next request for the configuration
    // has to notice it by itself.
    Write(Content() / "data/economy/PrestigeDatabase.yaml", "- {id: second}\n");
    const JsonValue second = Resources().at("BalancingData")["payload"];
    EXPECT_EQ(second["version"].AsInt64(), 2);
    EXPECT_NE(second["crc"].AsInt64(), first["crc"].AsInt64());
    EXPECT_NE(second["hash"].AsString(), first["hash"].AsString());
    EXPECT_EQ(Resources().at("LocalisationData")["payload"], texts) << "the texts did not change";

    // Another process on the same store numbers the same builds alike, and the old build can still be fetched.
    StartServer();
    EXPECT_EQ(Resources().at("BalancingData")["payload"]["version"].AsInt64(), 2);
    // The folder holds the second table at this point, so the first build cannot be made again
    // from it and has to come from what was saved.
    EXPECT_EQ(Send("GET", "/payload/1/BalancingData.bundle", "").status, 200);
    Write(Content() / "data/economy/PrestigeDatabase.yaml", "- {id: first}\n");
    // Versions follow content, not the order of changes: the tables go first, second, first and
    // the versions 1, 2, 1. The whole payload is compared, link included, so the restarted server
    // must also use the same port.
    EXPECT_EQ(Resources().at("BalancingData")["payload"], first) << "a build seen before keeps its version";
}

TEST_P(ContentRoutes, AMessageIsListedUntilItIsRead) {
    const Account player = NewAccount();
    const Account other = NewAccount();
    // The words are the recipient, the kind and optional JSON data, followed by flags. The next
    // two messages vary this: one goes to everyone, and one has no data but an expiry of an hour.
    const JsonValue posted =
        Admin({"post-message", std::to_string(player.id), "200", R"({"event_id": 7, "id": 3})", "--event", "7"});
    const std::int64_t id = posted["id"].AsInt64().value_or(0);
    ASSERT_GT(id, 0) << JSON::Serialise(posted);
    Admin({"post-message", "all", "10", R"({"sale": {"name": "spring"}})"});
    Admin({"post-message", std::to_string(player.id), "1", "--expires", "+1h"});

    const JsonValue inbox = Post("/inbox/v1.1/get", {}, player.session);
    // The message to everyone is listed under "app", so just the two addressed to this player
    // count here.
    ASSERT_EQ(inbox["user"].AsArray()->size(), 2u) << JSON::Serialise(inbox);
    const JsonValue& message = At(inbox["user"], 0);
    EXPECT_EQ(message["type"].AsInt(), 200);
    EXPECT_EQ(message["event_id"].AsInt(), 7);
    EXPECT_EQ(message["data"]["id"].AsInt(), 3);
    EXPECT_EQ(message["guid"].AsString().value_or("").size(), 36u);
    EXPECT_GT(message["expires"].AsInt64().value_or(0), At(inbox["user"], 1)["expires"].AsInt64().value_or(0) + 86400)
        << "a message posted with no expiry lasts far longer than the hour-long one";
    EXPECT_EQ(At(inbox["app"], 0)["data"]["sale"]["name"].AsString(), "spring");
    // The list must be present as an array even though nothing was posted to it.
    EXPECT_TRUE(inbox["alliance"].AsArray());
    EXPECT_TRUE(Post("/inbox/v1.1/get", {}, other.session)["user"].AsArray()->empty());
    EXPECT_EQ(Post("/inbox/v1.1/get", {}, other.session)["app"].AsArray()->size(), 1u);

    // Nobody marks another's message, and a message that is not there is an error.
    JsonObject mark;
    mark["id"] = JsonValue(id);
    EXPECT_EQ(ErrorCode(Post("/inbox/v1.1/set_read/user", mark, other.session)), 110002);
    EXPECT_EQ(ErrorCode(Post("/inbox/v1.1/set_read/user", {{"id", JsonValue(999999)}}, player.session)), 110002);
    // The two refused calls above must have left both messages unread.
    EXPECT_EQ(UserMessages(player).size(), 2u);

    EXPECT_FALSE(ErrorCode(Post("/inbox/v1.1/set_read/user", mark, player.session)));
    EXPECT_FALSE(ErrorCode(Post("/inbox/v1.1/set_read/user", mark, player.session))) << "marking again succeeds";
    EXPECT_EQ(UserMessages(player).size(), 1u);

    // The hour-long message has gone once the clock passes it.
    SetClockOffset(Db(), 2 * 3600);
    EXPECT_TRUE(UserMessages(player).empty());
}

TEST_P(ContentRoutes, TheOlderInboxListsTheSameMessages) {
    const Account player = NewAccount();
    Admin({"post-message", "all", "10"});
    const std::int64_t id = Admin({"post-message", std::to_string(player.id), "100"})["id"].AsInt64().value();
    // This route puts both kinds into one list, with the message to everyone first and the
    // player's own after it, and the indexes below rely on that order.
    const JsonValue messages = Post("/inbox/get", {}, player.session)["messages"];
    ASSERT_EQ(messages.AsArray()->size(), 2u) << JSON::Serialise(messages);
    EXPECT_FALSE(At(messages, 0).Find("msg_id")) << "a message to everyone has no number of its own";
    EXPECT_EQ(At(messages, 1)["msg_id"].AsInt64(), id);
    EXPECT_EQ(At(messages, 1)["read"].AsBool(), false);
    EXPECT_FALSE(ErrorCode(Post("/inbox/set_message_read", {{"id", JsonValue(id)}}, player.session)));
    // What remains is the message to everyone; marking by number took away the player's own.
    EXPECT_EQ(Post("/inbox/get", {}, player.session)["messages"].AsArray()->size(), 1u);
}

TEST_P(ContentRoutes, APlayerCannotSendTheKindsThatPay) {
    const Account sender = NewAccount();
    const Account recipient = NewAccount();
    // Sends as the same player each time, so the cases differ in just the kind and the recipient.
    const auto send = [&](int type, std::int64_t to) {
        JsonObject args;
        args["content"] = JsonValue(JsonObject{{"text", JsonValue("hello")}});
        args["type"] = JsonValue(type);
        args["user_id"] = JsonValue(to);
        args["expiry_mins"] = JsonValue(60);
        return Post("/inbox/v1.1/send_message/user", std::move(args), sender.session);
    };
    for (const int paying : {100, 200, 300, 301, 400, 402}) {
        EXPECT_EQ(ErrorCode(send(paying, recipient.id)), 110003) << paying;
        // The older inbox's way of sending is held to the same rule.
        JsonObject older{{"content", JsonValue(JsonObject{{"score", JsonValue(8)}})},
                         {"type", JsonValue(paying)},
                         {"user_id", JsonValue(recipient.id)},
                         {"expiry_days", JsonValue(1)}};
        EXPECT_EQ(ErrorCode(Post("/inbox/user_send_user_message", std::move(older), sender.session)), 110003) << paying;
    }
    // The kind is allowed here and the recipient does not exist, so the code differs from the one
    // for a forbidden kind.
    EXPECT_EQ(ErrorCode(send(1, 424242)), 110001);
    // Six kinds over two routes and one unknown recipient make 13 refused calls, and none may have
    // left a row. The check has to come before the accepted message below.
    EXPECT_EQ(Rows("inbox_messages"), 0);

    EXPECT_FALSE(ErrorCode(send(1, recipient.id)));
    const JsonValue inbox = Post("/inbox/v1.1/get", {}, recipient.session);
    EXPECT_EQ(At(inbox["user"], 0)["data"]["text"].AsString(), "hello");
    EXPECT_GT(At(inbox["user"], 0)["expires"].AsInt64().value_or(0), 0);
    // Without a session, nothing is read or sent.
    EXPECT_EQ(ErrorCode(Post("/inbox/v1.1/get")), 1100);
}

TEST_P(ContentRoutes, AnEventPaysItsRankOnceItHasEnded) {
    const Account first = NewAccount();
    const Account second = NewAccount();
    const std::int64_t now = SystemSeconds();
    EventRecord event;
    event.data = JsonObject{{"name", JsonValue("rozoruradi")}, {"event_type", JsonValue("rozoruradi")}};
    // The event is running: it began an hour ago and ends in an hour. The end is moved twice
    // further down, first by saving the event again and then by shifting the clock past it.
    event.startTime = now - 3600;
    event.endTime = now + 3600;
    event.leaderboards = JsonArray{JsonValue(JsonObject{{"id", JsonValue(1)}, {"name", JsonValue("board")}})};
    const JsonValue chest =
        JsonObject{{"type", JsonValue(1)}, {"amount", JsonValue(1)}, {"data", JsonValue(R"({"ChestReward":"gold"})")}};
    // Rank 1 earns the chest, while ranks 2 to 30 fall in a band with no items, so the two players
    // end up in different bands.
    event.rewards = JsonArray{JsonValue(JsonObject{{"items", JsonValue(JsonArray{chest})},
                                                   {"lb_min_rank", JsonValue(1)},
                                                   {"lb_max_rank", JsonValue(1)},
                                                   {"lb_partition", JsonValue(0)}}),
                              JsonValue(JsonObject{{"items", JsonValue(JsonArray())},
                                                   {"lb_min_rank", JsonValue(2)},
                                                   {"lb_max_rank", JsonValue(30)},
                                                   {"lb_partition", JsonValue(0)}})};
    const std::int32_t id = SaveEvent(Db(), event);
    RecordEventScore(Db(), id, first.id, 50, 0, now);
    RecordEventScore(Db(), id, second.id, 20, 0, now);
    // A lower score after a higher one. The second player's result must stay at 20, which the
    // reward checks confirm.
    RecordEventScore(Db(), id, second.id, 10, 0, now);

    // The events: all asked for, none, and the hashes of those that changed.
    const JsonValue fetched =
        Post("/event/v1/ids/get", {{"ids", JsonValue(JsonArray{JsonValue(id), JsonValue(999)})}}, first.session);
    // The unknown number 999 is left out of the answer and does not turn the whole call into an
    // error.
    ASSERT_EQ(fetched["events"].AsArray()->size(), 1u) << JSON::Serialise(fetched);
    const JsonValue& served = At(fetched["events"], 0);
    EXPECT_EQ(served["type"].AsInt(), 258);
    EXPECT_EQ(served["data"]["event_type"].AsString(), "rozoruradi");
    EXPECT_EQ(At(At(served["rewards"], 0)["items"], 0)["data"].AsString(), R"({"ChestReward":"gold"})");
    EXPECT_TRUE(
        Post("/event/v1/ids/get", {{"ids", JsonValue(JsonArray())}}, first.session)["events"].AsArray()->empty());
    const std::string hash = served["hash"].AsString().value_or("");
    // Asks, as a client with a stored copy would, which events no longer match the hash it holds.
    // The hash is the one served before the event is saved again, so the same question first gives
    // an empty list and later this event's number.
    const auto changed = [&] {
        JsonObject hashes;
        hashes[std::to_string(id)] = JsonValue(hash);
        return Post("/event/v1/hashes/valid", {{"hashes", JsonValue(hashes)}}, first.session)["changed_hashes"];
    };
    EXPECT_EQ(changed(), JsonValue(JsonArray()));
    // With its number set, the record is saved over the existing event instead of becoming a new
    // one, so the scores still belong to it.
    event.id = id;
    // Sixty seconds leaves time for the checks made before the end, and the clock offset of 120
    // seconds below then passes it without waiting.
    event.endTime = now + 60;
    SaveEvent(Db(), event);
    EXPECT_EQ(changed(), JsonValue(JsonArray{JsonValue(id)}));

    const auto reward = [&](const Account& account) {
        return Post("/event/v1/get_ranked_reward", {{"event_id", JsonValue(id)}}, account.session);
    };
    // A rank of 0 means that there is nothing to collect yet; the score is reported even so.
    EXPECT_EQ(reward(first)["rank"].AsInt(), 0) << "not before the end";
    EXPECT_EQ(reward(first)["score"].AsInt(), 50);
    SetClockOffset(Db(), 120);
    const JsonValue won = reward(first);
    EXPECT_EQ(won["rank"].AsInt(), 1);
    EXPECT_EQ(At(won["reward"]["items"], 0)["data"].AsString(), R"({"ChestReward":"gold"})");
    EXPECT_EQ(reward(second)["rank"].AsInt(), 2);
    EXPECT_EQ(reward(second)["score"].AsInt(), 20) << "the best score counts";
    EXPECT_EQ(ErrorCode(Post("/event/v1/get_ranked_reward", {{"event_id", JsonValue(999)}}, first.session)), 130001);

    // Once the player has read the message of the result, the prize has been taken.
    const std::int64_t message =
        Admin({"post-message", std::to_string(first.id), "200", "--event", std::to_string(id)})["id"].AsInt64().value();
    // Posting the message changes nothing. It is the marking as read in the next step that brings
    // the rank back to 0.
    EXPECT_EQ(reward(first)["rank"].AsInt(), 1);
    Post("/inbox/v1.1/set_read/user", {{"id", JsonValue(message)}}, first.session);
    EXPECT_EQ(reward(first)["rank"].AsInt(), 0);
}

TEST_P(ContentRoutes, LeaderboardsRankTheBestScores) {
    const Account a = NewAccount();
    const Account b = NewAccount();
    // Posts one score to the "weekly" board and returns the first entry of "submissions", which
    // describes how that score was taken.
    const auto post = [&](const Account& account, std::int64_t score) {
        JsonObject boards{{"name", JsonValue("weekly")}, {"score", JsonValue(score)}};
        return At(Post("/leaderboards/post", {{"leaderboards", JsonValue(boards)}}, account.session)["submissions"], 0);
    };
    EXPECT_EQ(post(a, 10)["rank"].AsInt(), 1);
    EXPECT_EQ(post(b, 30)["rank"].AsInt(), 1);
    // The player already has 10, so 5 is not a high score. The reply gives the kept 10 and its
    // rank, which is 2 now that the other player has 30.
    const JsonValue lower = post(a, 5);
    EXPECT_EQ(lower["highscore"].AsBool(), false);
    EXPECT_EQ(lower["score"].AsInt(), 10);
    EXPECT_EQ(lower["rank"].AsInt(), 2);

    JsonObject read{{"name", JsonValue("weekly")}, {"type", JsonValue("all_top")}, {"max_results", JsonValue(10)}};
    const JsonValue top = Post("/leaderboards/get", {{"leaderboards", JsonValue(read)}}, a.session)["leaderboard"];
    ASSERT_EQ(top.AsArray()->size(), 2u);
    EXPECT_EQ(At(top, 0)["user_id"].AsInt64(), b.id);
    EXPECT_EQ(At(top, 1)["rank"].AsInt(), 2);
    EXPECT_TRUE(At(top, 0)["alias"].AsString());
    EXPECT_EQ(At(top, 0).Find("public_state"), nullptr) << "not asked for";
    // Asked for, a row carries the text that its player publishes, when there is one.
    Post("/public/user/state/update", {{"state", JsonValue("level 12")}}, b.session);
    read["with_states"] = JsonValue(true);
    const JsonValue withStates =
        Post("/leaderboards/get", {{"leaderboards", JsonValue(read)}}, a.session)["leaderboard"];
    EXPECT_EQ(At(withStates, 0)["public_state"].AsString(), "level 12");
    // The first player never published a text, so the member is missing from the row altogether,
    // not empty.
    EXPECT_EQ(At(withStates, 1).Find("public_state"), nullptr);
    read["type"] = JsonValue("ranks");
    // Asks for particular ranks in place of the top of the board. Rank 2 belongs to the first
    // player, so that row must come back first.
    read["ranks"] = JsonValue(JsonArray{JsonValue(2)});
    EXPECT_EQ(At(Post("/leaderboards/get", {{"leaderboards", JsonValue(read)}}, a.session)["leaderboard"], 0)["user_id"]
                  .AsInt64(),
              a.id);
    EXPECT_EQ(ErrorCode(Post("/leaderboards/post",
                             {{"leaderboards",
                               JsonValue(JsonObject{{"name", JsonValue("weekly")}, {"score", JsonValue("lots")}})}},
                             a.session)),
              100001);
}

TEST_P(ContentRoutes, APollCountsItsVotes) {
    const Account a = NewAccount();
    const Account b = NewAccount();
    const std::int64_t now = SystemSeconds();
    // The poll is written straight into the table. Its window runs from a minute ago to an hour
    // ahead, so votes are open during the test.
    Db().Prepare("INSERT INTO polls (event_id, poll_id, name, start_time, end_time, data, meta, questions) "
                 "VALUES (5, 1, 'taste', ?, ?, '', '', ?)")
        .Bind(1, now - 60)
        .Bind(2, now + 3600)
        .Bind(3, R"([{"language": "en", "name": "colour", "responses": ["red", "blue"]}])")
        .Run();
    const JsonValue polls = Post("/poll/v1.2/all", {}, a.session)["polls"];
    ASSERT_EQ(polls.AsArray()->size(), 1u);
    EXPECT_EQ(At(At(At(polls, 0)["poll"]["data"], 0)["responses"], 1).AsString(), "blue");
    EXPECT_TRUE(At(polls, 0)["poll"]["completion_date"].IsNull());
    // A vote names the question and gives the position of the answer, counted from 0, so 1 means
    // "blue". Two such votes give the counts [0, 2], in the order of the responses.
    for (const Account& voter : {a, b}) {
        Post("/poll/v1.2/user/vote",
             {{"event_id", JsonValue(5)}, {"response", JsonValue(JsonObject{{"colour", JsonValue(1)}})}},
             voter.session);
    }
    const JsonValue results = Post("/poll/v1.2/results", {{"event_id", JsonValue(5)}}, a.session)["results"];
    EXPECT_EQ(At(results, 0)["results"], JsonValue(JsonArray{JsonValue(0), JsonValue(2)}));
    EXPECT_EQ(ErrorCode(Post("/poll/v1.2/results", {{"event_id", JsonValue(6)}}, a.session)), 130001);
}

TEST_P(ContentRoutes, ARewardIsClaimedOnceByItsOwnPlayerAndMadeOnlyByTheServer) {
    const Account player = NewAccount();
    const Account other = NewAccount();
    const std::string guid =
        Admin({"create-reward", std::to_string(player.id), "3", "50", "gems"})["guid"].AsString().value_or("");
    // The guid here has 32 characters, where a message's guid has 36. The assertion stops the test
    // early, since the claims below need a real one.
    ASSERT_EQ(guid.size(), 32u);
    JsonObject claim;
    claim["guid"] = JsonValue(guid);
    EXPECT_EQ(ErrorCode(Post("/reward/award", claim, other.session)), 30010) << "another player's reward";

    // The refused claim by the other player must not have used the reward up, so its owner can
    // still take it.
    const JsonValue won = Post("/reward/award", claim, player.session);
    EXPECT_EQ(won["guid"].AsString(), guid) << JSON::Serialise(won);
    EXPECT_EQ(JSON::Serialise(won["items"]), R"([{"type":3,"amount":50,"data":"gems"}])");
    EXPECT_EQ(ErrorCode(Post("/reward/award", claim, player.session)), 30011) << "a second claim";
    claim["guid"] = JsonValue(std::string(32, '0'));
    EXPECT_EQ(ErrorCode(Post("/reward/award", claim, player.session)), 30010) << "a guid never given out";

    // A player who could make rewards could pay itself or anyone else.
    JsonObject reward;
    reward["user"] = JsonValue(player.id);
    reward["amount"] = JsonValue(1000);
    reward["item"] = JsonValue(3);
    reward["data"] = JsonValue();
    JsonObject create;
    create["reward"] = JsonValue(std::move(reward));
    const JsonValue made = Post("/reward/create", create, player.session);
    EXPECT_EQ(ErrorCode(made), 30010);
    EXPECT_EQ(made.Find("guid"), nullptr);
    // The number lies well beyond the two accounts made here, so no account has it.
    EXPECT_TRUE(ErrorCode(Admin({"create-reward", std::to_string(other.id + 1000), "3", "1"})))
        << "nobody of that number";
    sql::Statement& count = Db().Prepare("SELECT COUNT(*) FROM rewards");
    ASSERT_TRUE(count.Step());
    // The one row is the reward made by the operator command. It stays after being claimed, and
    // neither refused creation has added another.
    EXPECT_EQ(count.Int(0), 1);
    count.Reset();
}

TEST_P(ContentRoutes, ThePromotionIsOfferedUntilItsPageWasClosedAndItsPageNeedsNoSession) {
    // Builds the request by hand because it needs a query and a host header, which Send does not
    // set. The host is a parameter since the link in the answer is built from it.
    const auto ask = [this](std::string query, std::string host) {
        HttpRequest request;
        request.method = "GET";
        request.path = "/xpromo/";
        request.query = std::move(query);
        request.headers = {{"host", std::move(host)}};
        request.remoteAddress = "127.0.0.1";
        HttpResponse response;
        m_server->Handle(request, response);
        return response;
    };
    const JsonValue first = JSON::Deserialise(ask("games[]=vusk&last_id=0&language=de", "127.0.0.1:4000").body);
    EXPECT_EQ(first["ResponseObject"]["id"].AsInt(), 1);
    EXPECT_EQ(first["ResponseObject"]["url"].AsString(), "http://127.0.0.1:4000/xpromo/page/1?language=de");
    // The page with the number 1 has been seen, so there is no offer and the member is absent.
    EXPECT_EQ(JSON::Deserialise(ask("games[]=vusk&last_id=1", "127.0.0.1:4000").body).Find("ResponseObject"), nullptr);
    // Nothing of the question goes into the link unchecked.
    EXPECT_EQ(ask("last_id=0", "evil.example/\"x").status, 404);
    // The language decodes to a quote and an angle bracket. It is replaced by "en" and the offer
    // still stands, whereas a malformed host above refuses the whole request.
    EXPECT_EQ(
        JSON::Deserialise(ask("last_id=0&language=%22%3E", "127.0.0.1:4000").body)["ResponseObject"]["url"].AsString(),
        "http://127.0.0.1:4000/xpromo/page/1?language=en");

    const HttpResponse page = Send("GET", "/xpromo/page/1", "");
    EXPECT_EQ(page.status, 200);
    EXPECT_THAT(page.body, testing::HasSubstr("<title>Goblin Golf</title>"));
}

// Each test runs once per backend, with the backend's name in the name of the test.
INSTANTIATE_TEST_SUITE_P(Backends, ContentRoutes, ::testing::Values(sql::Backend::Sqlite, sql::Backend::Postgres),
                         test::BackendName);

} // namespace
} // namespace vusk::server
