/*
 * Drives the platform client through accounts, time, state, blobs, devices and rewards against a
 * real server process, with frames pumped by hand until answers arrive. The fixture waits for the
 * server, provides the services, then spawns the manager and waits until it is ready. Requests
 * return operations, which Await turns into their data by running frames. Some tests go round the
 * client as well: they post raw envelopes, run server commands or read the server's SQLite store
 * to see what was really kept.
 */
#include "base/Json.h"
#include "base/Signing.h"
#include "desktop/services/CurlHttp.h"
#include "desktop/services/LocalDeviceInfo.h"
#include "engine/device/MemoryPreferences.h"
#include "platform/INetworkConnectivity.h"
#include "server/ServerFolder.h"
#include "server/ServerProcess.h"
#include "server/sql/Database.h"
#include "support/EngineTest.h"
#include "support/FakeOnlineServer.h"
#include "support/MemoryFileSystem.h"
#include "vorlan/core/NetworkState.h"
#include "vorlan/tessix/RegisterTypes.h"
#include "vorlan/tessix/TessixManager.h"
#include "vorlan/tessix/login/UserLoginTasks.h"
#include "vorlan/tessix/services/BlobService.h"
#include "vorlan/tessix/services/RewardService.h"
#include "vorlan/tessix/services/TimeService.h"
#include "vorlan/tessix/services/UserService.h"
#include "vorlan/tessix/services/UserStateServices.h"

#include <thread>

namespace vusk::Vorlan::Tessix {
namespace {

using Services::UserService;

// Reports a connection at all times, so the client does not hold back requests because of the
// machine's real network state.
struct Connectivity final : platform::INetworkConnectivity {
    bool IsConnected() override { return true; }
};

/// The platform client of one device, against a vusk-server process of the test's own.
class AccountsTest : public test::EngineTest {
protected:
    AccountsTest() {
        // Checked first because the address handed to the client below is that of the running
        // process; the server's log is printed if it did not come up.
        EXPECT_TRUE(m_server.WaitReady()) << m_server.Log();
        RegisterTessixTypes(m_engine->Types());
        m_online->address = m_server.Url();
        m_online->secrets = server::test::TestSecrets();
        m_engine->Provide<platform::IHttp>(m_http);
        m_engine->Provide<engine::IPreferences>(std::make_shared<engine::MemoryPreferences>());
        m_engine->Provide<engine::IFileSystem>(std::make_shared<test::MemoryFileSystem>());
        m_engine->Provide<platform::IOnlineServer>(m_online);
        m_engine->Provide<platform::INetworkConnectivity>(std::make_shared<Connectivity>());
        // Called for its effect, with the result dropped, and placed after the connectivity
        // service has been provided.
        NetworkState::Instance();
        m_manager = Spawn("TessixManager: {}").GetComponent<TessixManager>();
        // The manager gets ready over several frames, so the tests may ask it for services only
        // after this wait.
        EXPECT_TRUE(Until([&] { return m_manager->IsReady(); }));
    }

    /// Runs frames until `done`, with real time between them for the server to answer; false after five seconds.
    bool Until(const std::function<bool()>& done) {
        // A steady clock, so that an adjustment of the system's time can neither shorten nor
        // stretch the wait.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            // Looked at only while `done` is still false, so a condition that already holds
            // succeeds without running a frame.
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            Frames();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    template <class T>
    const T& Await(const std::shared_ptr<AsyncTessixOperation<T>>& operation) {
        // A timeout is recorded as a failure but does not stop the test, and the data is read all
        // the same. Callers copy the result or use it within the same expression, since the
        // operation may be held by nothing but the temporary argument.
        EXPECT_TRUE(Until([&] { return operation->IsComplete(); }));
        return operation->Data();
    }

    UserService& Users() { return *m_manager->GetService<UserService>(); }

    /// A new device account, and its log-in.
    UserRef NewPlayer() {
        const auto created = Await(Users().CreateAnonymousUser());
        EXPECT_TRUE(created.Success);
        // The create alone leaves the player logged out; the token in this binding is what the
        // log-in below needs.
        const UserAuthService* binding = created.User->PrimaryAuthService();
        EXPECT_NE(binding, nullptr);
        // A missing binding or token becomes an empty string, so the helper goes on to its own
        // checks instead of following a null pointer.
        const auto login = Await(Users().Login(nullptr, "guid", binding ? binding->Token.value_or("") : ""));
        EXPECT_TRUE(login.Success);
        return login.User;
    }

    // Declared before the server, which takes its path on construction. Members are destroyed in
    // reverse, so the process object goes before the folder it works in.
    server::test::TemporaryFolder m_folder;
    server::test::ServerProcess m_server{m_folder.Path()};
    std::shared_ptr<desktop::CurlHttp> m_http = std::make_shared<desktop::CurlHttp>();
    std::shared_ptr<test::FakeOnlineServer> m_online = std::make_shared<test::FakeOnlineServer>();
    // Not owned: it points at the component on the node spawned in the constructor.
    TessixManager* m_manager = nullptr;
};

TEST_F(AccountsTest, AFirstStartMakesAnAccountThatTheNextStartLogsInAgain) {
    int logins = 0;
    // Only calls that carry a user are counted, so a notice with a null user, as for a log-out,
    // adds nothing.
    Users().LoginChanged.Add(this, [&](const UserRef& user) { logins += user ? 1 : 0; });
    // Each log-in reads the friends with its new session, which the server must take.
    int friendsRead = 0;
    Users().FriendsUpdated.Add(this, [&](const std::vector<UserRef>&) { ++friendsRead; });
    const auto created = Await(Users().CreateAnonymousUser());
    ASSERT_TRUE(created.Success);
    EXPECT_EQ(Users().CurrentUser(), nullptr) << "a create does not log in";
    // A reference into `created`, which lives to the end of the test, so the token can still be
    // compared after the later log-ins.
    const UserAuthService& binding = *created.User->PrimaryAuthService();
    EXPECT_EQ(binding.Type, "guid");
    ASSERT_TRUE(binding.Token);

    const auto first = Await(Users().Login(nullptr, "guid", *binding.Token));
    ASSERT_TRUE(first.Success);
    EXPECT_EQ(first.User->TessixID(), created.User->TessixID());
    EXPECT_TRUE(Users().IsCurrentUserAuthenticated());
    EXPECT_EQ(logins, 1);
    // The friends are read by a request of their own, whose answer may come some frames after the
    // log-in has completed.
    EXPECT_TRUE(Until([&] { return friendsRead == 1; }));

    // The next start knows the account only by the binding it stored.
    const User stored("guid", *binding.ID, *binding.Token);
    Users().Logout();
    const auto again =
        Await(Users().Login(nullptr, *stored.PrimaryAuthService()->Type, *stored.PrimaryAuthService()->Token));
    ASSERT_TRUE(again.Success);
    EXPECT_EQ(again.User->TessixID(), created.User->TessixID());
    // The same account and token come back, but under a new session: a log-in does not take up the
    // old one again.
    EXPECT_NE(again.User->SessionID(), first.User->SessionID());
    EXPECT_EQ(again.User->PrimaryAuthService()->Token, binding.Token);
    // The counter went to 1 with the first session, so reaching 2 shows that the second session
    // was accepted too.
    EXPECT_TRUE(Until([&] { return friendsRead == 2; }));

    // Another data folder on the same machine has no stored binding, and so gets an account of its own.
    const auto second = Await(Users().CreateAnonymousUser());
    ASSERT_TRUE(second.Success);
    EXPECT_NE(second.User->TessixID(), created.User->TessixID());
    EXPECT_NE(second.User->PrimaryAuthService()->Token, binding.Token);
}

TEST_F(AccountsTest, RefusedRequestsCreateNothing) {
    // A token the server never gave out is refused, and the player stays logged out.
    const auto foreign = Await(Users().Login(nullptr, "guid", NewNonce()));
    EXPECT_FALSE(foreign.Success);
    ASSERT_TRUE(foreign.RequestStatus);
    EXPECT_EQ(foreign.RequestStatus->TessixError, Error::LoginFailed);
    EXPECT_EQ(Users().CurrentUser(), nullptr);

    // Envelopes that another client could send: the server refuses each before any account is made.
    server::HttpClient client(m_server.Url());
    // Signs with the test secrets that the server accepts. A new Body call gives an envelope that
    // is accepted again, while the same text sent twice is not.
    const server::test::Envelopes genuine;
    OnlineSecrets otherKey = server::test::TestSecrets();
    otherKey.platformAppKey = "another-app";
    OnlineSecrets otherSecret = server::test::TestSecrets();
    // Flipping one bit of the first byte is enough to make a different secret, and so a hash that
    // the server does not agree with.
    otherSecret.platformSecret[0] ^= 1;
    JsonObject login;
    login["type"] = JsonValue("guid");
    JsonObject create;
    create["login"] = JsonValue(login);
    // Kept as finished text, so that the very same envelope, nonce included, can be sent a second
    // time below.
    const std::string replayed = genuine.Body(create);
    // The first sending must succeed. It uses up the nonce, which makes the later sending of
    // `replayed` a replay and not merely a bad request.
    ASSERT_EQ(client.Post("/user/login/create", replayed).status, 200);
    // The id of the second account made here. If the envelope above made account 7, this is 8, and
    // the last request of the test must get 9; a refused request that made an account would push
    // it to 10 or more.
    const std::int64_t firstId =
        *JSON::Deserialise(client.Post("/user/login/create", genuine.Body(create)).body)["user"]["id"].AsInt64();
    const struct {
        const char* what;
        std::string body;
    } refusals[] = {
        {"a wrong key", server::test::Envelopes(otherKey).Body(create)},
        {"a wrong hash", server::test::Envelopes(otherSecret).Body(create)},
        {"a replayed nonce", replayed},
    };
    for (const auto& refusal : refusals) {
        // The reply is parsed whatever its HTTP status, because the refusal is told by the error
        // code in the body and by the absence of a user.
        const JsonValue reply = JSON::Deserialise(client.Post("/user/login/create", refusal.body).body);
        EXPECT_EQ(reply["error"]["code"].AsInt(), 1000) << refusal.what;
        EXPECT_EQ(reply.Find("user"), nullptr) << refusal.what;
    }
    // Ids follow one another, so no refused request made an account in between.
    EXPECT_EQ(JSON::Deserialise(client.Post("/user/login/create", genuine.Body(create)).body)["user"]["id"].AsInt64(),
              firstId + 1);
}

TEST_F(AccountsTest, ServerTimeFollowsTheServersClock) {
    auto& time = *m_manager->GetService<Services::TimeService>();
    using Reliability = Services::TimeService::Reliability;
    EXPECT_EQ(time.ServerTimeReliability(), Reliability::NoTime);
    // Holds one entry for each answer, failed ones included, so that a wait can go by the count
    // and need not know the outcome beforehand.
    std::vector<bool> heard;
    time.Synchronised.Add(this, [&](bool success, std::int64_t) { heard.push_back(success); });
    const auto synchronise = [&] {
        // Taken before the request goes out, so an answer that comes at once is still seen as new.
        const std::size_t before = heard.size();
        time.Synchronise(true);
        EXPECT_TRUE(Until([&] { return heard.size() > before; }));
    };
    synchronise();
    EXPECT_EQ(time.ServerTimeReliability(), Reliability::TimeReliable);
    // Whole seconds of this machine's clock, which the server also follows until it is told to
    // shift.
    const auto systemNow = [] {
        return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    };
    // The five seconds of slack cover rounding to whole seconds and the time spent waiting for the
    // answer.
    EXPECT_NEAR(static_cast<double>(time.ComputedCurrentServerTimeRaw()), static_cast<double>(systemNow()), 5);
    EXPECT_EQ(&Services::TimeService::Current(), &time);

    // Moves the server's clock but not this machine's. After the next synchronisation the client
    // must therefore be 3 * 86400 = 259200 seconds ahead of the system clock.
    ASSERT_EQ(m_server.Command({"clock", "+3d"}), 0);
    synchronise();
    EXPECT_NEAR(static_cast<double>(time.ComputedCurrentServerTimeRaw()), static_cast<double>(systemNow() + 3 * 86400),
                5);

    // Without the server the offset stays what it was, and is no longer trusted.
    const std::int64_t offset = time.LocalToServerOffsetRaw();
    // Stops the process, so the next synchronisation must report a failure; the helper still
    // returns, since a failure is an entry in `heard` as well.
    m_server.Signal(SIGTERM);
    synchronise();
    EXPECT_EQ(heard.back(), false);
    EXPECT_EQ(time.ServerTimeReliability(), Reliability::TimeUnreliableDisconnected);
    EXPECT_EQ(time.LocalToServerOffsetRaw(), offset);
}

TEST_F(AccountsTest, APlayersStateAndBlobsLiveOnTheServer) {
    // Called for the log-in it performs: the state and the blobs below belong to the logged-in
    // player.
    NewPlayer();
    auto& state = *m_manager->GetService<Services::PrivateUserStateService>();
    using SyncState = Services::PrivateUserStateService::SyncState;
    state.SetUserStateData("gold", 12);
    EXPECT_TRUE(Await(state.Synchronise())->Success);
    EXPECT_EQ(state.CurrentSyncState(), SyncState::UpToDate);
    EXPECT_FALSE(state.LocalDataKey().empty());
    // Read back as another device would: with nothing local, the server's copy is taken.
    EXPECT_TRUE(Await(state.Synchronise(nullptr, true))->Success);
    // Comparing the whole serialised text shows that the value came back and also that no other
    // key came with it.
    EXPECT_EQ(JSON::Serialise(state.LocalData()), R"({"gold":12})");

    auto& blobs = *m_manager->GetService<Services::BlobService>();
    const auto blob = Await(blobs.GetNewBlob("save", {"identity", "token", "role"}));
    // Asserted before the blob is read, because an empty result must not be dereferenced.
    ASSERT_TRUE(blob);
    EXPECT_FALSE(blob->Path.empty());
    const auto listed = Await(blobs.GetBlobs("save"));
    ASSERT_TRUE(listed);
    ASSERT_EQ(listed->size(), 1u);
    EXPECT_EQ(listed->front().ID, blob->ID);
    EXPECT_TRUE(Await(blobs.DeleteBlobs("save", std::nullopt, std::nullopt)));
    EXPECT_TRUE(Await(blobs.GetBlobs(""))->empty());

    Users().Logout();
    // The call gives back no operation at all, not one that fails, so the result must not be
    // passed to Await, which dereferences it.
    EXPECT_EQ(blobs.GetBlobs(""), nullptr) << "nothing is sent without a logged-in player";
}

TEST_F(AccountsTest, EachLogInTellsTheServerWhichDeviceThePlayerIsOn) {
    test::MemoryFileSystem dataFolder;
    const auto device = std::make_shared<desktop::LocalDeviceInfo>(&dataFolder);
    // Provided before NewPlayer, because the log-in inside it is what sends the device to the
    // server.
    m_engine->Provide<platform::IDeviceInfo>(device);
    const std::string udid = device->Parameters().udid;
    // A second connection to the database file of the running server, so that rows can be read as
    // they were stored and not as the client reports them.
    const auto store = server::sql::Connect(
        {server::sql::Backend::Sqlite, m_server.DataDir() + "/" + server::ServerFolder::STORE_FILE});
    // The device's rows for the player: its kind, its name and when it was last told of.
    const auto devices = [&](std::int64_t user) {
        server::sql::Statement& query =
            store
                ->Prepare("SELECT device_id_type, device, updated_at FROM devices WHERE user_id = ? AND "
                          "device_identifier = ?")
                .Bind(1, user)
                .Bind(2, udid);
        std::vector<std::pair<std::string, std::int64_t>> rows;
        // Stepping until no row is left also finishes the statement, which is prepared again at
        // the next call.
        while (query.Step()) {
            // The two text columns are joined by a space, as in "odin1_id Desktop", and paired
            // with the time of the update.
            rows.emplace_back(query.Text(0) + " " + query.Text(1), query.Int(2));
        }
        return rows;
    };

    const UserRef player = NewPlayer();
    // The log-in may complete before the device has been registered, so the rows are polled for.
    ASSERT_TRUE(Until([&] { return !devices(player->TessixID()).empty(); }));
    const auto first = devices(player->TessixID());
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].first, "odin1_id Desktop");

    // The next start on the same folder is the same device: its next log-in tells of it again, in the same row.
    EXPECT_EQ(desktop::LocalDeviceInfo(&dataFolder).Parameters().udid, udid);
    // An hour on the server's clock makes the second update time greater than the first, even if
    // both log-ins fall within the same real second.
    ASSERT_EQ(m_server.Command({"clock", "+1h"}), 0);
    ASSERT_TRUE(Await(Users().Login(nullptr, "guid", *player->PrimaryAuthService()->Token)).Success);
    ASSERT_TRUE(Until([&] {
        // Both conditions must hold together: a second row, or one row with its old time, would
        // let the wait run out.
        const auto rows = devices(player->TessixID());
        return rows.size() == 1 && rows[0].second > first[0].second;
    })) << "the second log-in's registration never arrived";
}

TEST_F(AccountsTest, APlayerClaimsARewardOnceAndCannotMakeOne) {
    const UserRef player = NewPlayer();
    std::string output;
    // Rewards are made on the server by a command, which prints the new guid as JSON. The 3, 50
    // and "gems" given here must come back below as type, quantity and data.
    ASSERT_EQ(m_server.Command({"create-reward", std::to_string(player->TessixID()), "3", "50", "gems"}, &output), 0)
        << output;
    const std::string guid = JSON::Deserialise(output)["guid"].AsString().value_or("");
    ASSERT_FALSE(guid.empty()) << output;

    auto& rewards = *m_manager->GetService<Services::RewardService>();
    const auto claimed = Await(rewards.ClaimReward(guid));
    ASSERT_TRUE(claimed.Reward);
    ASSERT_EQ(claimed.Reward->Items().size(), 1u);
    EXPECT_EQ(claimed.Reward->Items()[0].Type, 3);
    EXPECT_EQ(claimed.Reward->Items()[0].Quantity, 50);
    EXPECT_EQ(claimed.Reward->Items()[0].Data, "gems");

    // The same guid again, by the same player: the refusal must carry its own error code and no
    // reward.
    const auto again = Await(rewards.ClaimReward(guid));
    EXPECT_FALSE(again.Reward);
    ASSERT_TRUE(again.RequestStatus);
    EXPECT_EQ(again.RequestStatus->TessixError, Error::RewardAlreadyClaimed);

    // Starts as true, so that a callback that is not called fails the last check just as a wrong
    // answer would.
    bool created = true;
    const std::string made = Await(rewards.CreateReward(player->TessixID(), 1000, 3, JsonValue(),
                                                        [&](bool success, const std::string&) { created = success; }));
    EXPECT_EQ(made, "");
    EXPECT_FALSE(created);
}

TEST_F(AccountsTest, TheAutomaticLogInMakesAnAccountOnceAndLogsItInAgainFromTheBindingKept) {
    // The handler is named in the manager's list and found as its child node of the same name.
    Spawn(R"(
AuthServiceManager: {authServiceHandlers: [Guid]}
children:
  Guid: {GUIDAuthHandler: {}}
)");
    using Result = ServerTaskMachine::Result;
    const auto run = [&](const std::shared_ptr<ServerTaskMachine>& machine, ServerTaskMachine::MetaData meta) {
        machine->Begin(nullptr, std::move(meta), true);
        // Leaving Undetermined is the sign that the machine has ended. After a timeout the
        // returned result is still Undetermined, which matches neither Success nor Failure in the
        // callers.
        EXPECT_TRUE(Until([&] { return machine->TaskResult() != Result::Undetermined; }));
        return machine->TaskResult();
    };

    const auto first = UserLoginTaskMachineFactory::CreateAutoLogin();
    // With no user in the metadata there is nothing to log in with, so this run has to make the
    // account first.
    ASSERT_EQ(run(first, {}), Result::Success);
    const UserRef made = first->MetaUser();
    ASSERT_TRUE(made && made->IsAuthenticated());
    EXPECT_EQ(Users().CurrentUser(), made);
    // A copy and not a reference, so the values stay as they were through the log-out that
    // follows.
    const UserAuthService binding = *made->PrimaryAuthService();
    ASSERT_TRUE(binding.Token);

    // The next start has only the binding that it kept, and logs the same account in.
    Users().Logout();
    const auto again = UserLoginTaskMachineFactory::CreateAutoLogin();
    // The user is built from the type, id and token alone, with no session, as a stored binding
    // would give it.
    ASSERT_EQ(run(again, {{"user", std::make_shared<User>("guid", *binding.ID, *binding.Token)}}), Result::Success);
    EXPECT_EQ(again->MetaUser()->TessixID(), made->TessixID());
    const auto store = server::sql::Connect(
        {server::sql::Backend::Sqlite, m_server.DataDir() + "/" + server::ServerFolder::STORE_FILE});
    // Counted in the server's store itself, since the client could not tell of an extra account
    // that it did not log in.
    server::sql::Statement& accounts = store->Prepare("SELECT COUNT(*) FROM users");
    ASSERT_TRUE(accounts.Step());
    EXPECT_EQ(accounts.Int(0), 1) << "no second account was made";
    // Only one step was taken, and an unfinished SELECT in SQLite keeps its read open while the
    // server goes on writing to the same file.
    accounts.Reset();

    // The server binds an account to its device alone: an upgrade is refused by its code, and the player stays in.
    const auto upgrade = UserLoginTaskMachineFactory::CreateUpgrade();
    ASSERT_EQ(run(upgrade, {{"service", std::string("guid")}}), Result::Failure);
    ASSERT_TRUE(upgrade->RelevantRequestStatus());
    EXPECT_EQ(upgrade->RelevantRequestStatus()->TessixError, Error::UpgradeAccountFailed);
    EXPECT_EQ(Users().CurrentUser()->TessixID(), made->TessixID());
}

} // namespace
} // namespace vusk::Vorlan::Tessix
