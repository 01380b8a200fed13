/*
 * Runs the game's remote configuration and messaging against a real server process and checks what
 * the player's side ends up with. The fixture copies the content folder, serves that copy and
 * builds an engine whose devices are provided before the hub node is spawned. A test starts the
 * server, runs frames until an operation completes, and then reads the outcome from the hub's
 * managers. The preferences and the disk belong to the fixture and not to the engine, so a restart
 * makes a new engine over the same stored state.
 */
#include "base/Json.h"
#include "desktop/services/CurlHttp.h"
#include "engine/device/MemoryPreferences.h"
#include "game/app/data/DataLoaders.h"
#include "game/app/tuning/TimerValues.h"
#include "game/gameserver/RemoteConfigManager.h"
#include "platform/INetworkConnectivity.h"
#include "platform/IOnlineServer.h"
#include "server/ServerProcess.h"
#include "support/EngineTest.h"
#include "support/MemoryFileSystem.h"
#include "vorlan/core/NetworkState.h"
#include "vorlan/tessix/RegisterTypes.h"
#include "vorlan/tessix/TessixManager.h"
#include "vorlan/tessix/services/MessagingService.h"
#include "vorlan/tessix/services/RemoteConfigService.h"
#include "vorlan/tessix/services/UserService.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace vusk::desktop {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Vorlan::Tessix::TessixManager;
using Vorlan::Tessix::Services::RemoteConfigService;

// Reports a connection even after the server has ended, so the offline part of the test meets a
// missing server and not a device that says it has no network.
struct Connected final : platform::INetworkConnectivity {
    bool IsConnected() override { return true; }
};

/// The test's own server, or none once it has been ended.
struct TestServer final : platform::IOnlineServer {
    const OnlineSecrets& Secrets() const override { return secrets; }
    std::string Address() override { return address; }

    OnlineSecrets secrets = server::test::TestSecrets();
    // Empty until the server is ready and again once it has ended. The engine holds this same
    // object, so a change here reaches an engine that is already running.
    std::string address;
};

/// The game's remote configuration against the real server, which serves a copy of the game's content that the test
/// may change. A restart keeps the player's files and preferences, as a phone does.
class RemoteContentTest : public test::EngineTest {
protected:
    RemoteContentTest() {
        // Copying a folder makes the target folder itself but not its parents, so the content
        // folder has to exist first.
        fs::create_directories(m_content);
        for (const char* folder : {"data", "strings", "online"}) {
            fs::copy(fs::path(VUSK_CONTENT_DIR) / folder, fs::path(m_content) / folder, fs::copy_options::recursive);
        }
        // The first engine is booted before any server runs, so the address is still empty while
        // the hub is made. Tests call StartServer afterwards.
        Boot();
    }

    void StartServer() {
        m_server = std::make_unique<server::test::ServerProcess>(m_folder.Path(),
                                                                 std::vector<std::string>{"--content", m_content});
        // The address is given out only after this wait, so the engine is not pointed at a server
        // that is still starting.
        ASSERT_TRUE(m_server->WaitReady()) << m_server->Log();
        m_online->address = m_server->Url();
    }

    void EndServer() {
        m_server.reset();
        m_online->address.clear();
    }

    /// Gives the engine the devices, and makes the hub's two parts that the configuration needs.
    void Boot() {
        // Types and devices come before Spawn, because the scene text names its components by type
        // and they may ask for a device as soon as they are made.
        Vorlan::RegisterTessixTypes(m_engine->Types());
        m_engine->Types().Add<game::RemoteConfigManager>();
        m_engine->Provide<platform::IHttp>(std::make_shared<CurlHttp>());
        m_engine->Provide<platform::INetworkConnectivity>(std::make_shared<Connected>());
        m_engine->Provide<platform::IOnlineServer>(m_online);
        m_engine->Provide<engine::IPreferences>(m_preferences);
        m_engine->Provide<engine::IFileSystem>(m_disk);
        Vorlan::NetworkState::Instance();
        engine::Node& hub = Spawn(R"(
RemoteConfigManager: {}
children:
  TessixManager:
    TessixManager:
      servicesUsed:
        - {service: User, version: "1.0"}
        - {service: RemoteConfig, version: "1.0"}
        - {service: Messaging, version: "1.1"}
    WWWDownloader: {}
)");
        m_remote = hub.GetComponent<game::RemoteConfigManager>();
        // The configuration manager sits on the hub node itself, but this one sits on a child, so
        // it needs the search through the children.
        m_tessix = hub.GetComponentInChildren<TessixManager>(engine::Search::All);
        m_remote->Initialise(m_tessix);
    }

    void Restart() {
        // Both pointers lead into nodes of the engine that is about to be destroyed, and Boot sets
        // them again.
        m_remote = nullptr;
        m_tessix = nullptr;
        // The old engine is destroyed before the next is built. Assigning the new one directly
        // would construct it while the old one was still alive.
        m_engine.reset();
        m_engine = std::make_unique<engine::Engine>(
            engine::EngineSetup{m_clock, m_files, std::make_shared<engine::MemoryContent>()});
        Boot();
    }

    /// Runs frames while real time passes, until `done` or ten seconds have gone.
    bool RunUntil(const std::function<bool()>& done) {
        // The server is another process and works in real time, so the limit is taken from the
        // steady clock and not from the engine's own clock.
        const auto end = std::chrono::steady_clock::now() + 10s;
        while (!done() && std::chrono::steady_clock::now() < end) {
            Frames();
            std::this_thread::sleep_for(2ms);
        }
        // Asked once more after the loop, so a condition met by the very last frame still counts.
        // This also means that `done` is called many times and must bear it.
        return done();
    }

    /// Runs one of the manager's routines to its end.
    bool Run(engine::Routine routine) {
        const engine::RoutineHandle handle = m_remote->StartRoutine(std::move(routine));
        // False means that the routine was still running when the time ran out. It says nothing
        // about whether the routine's work succeeded.
        return RunUntil([&] { return !handle.IsRunning(); });
    }

    /// The free chest's cooldown as the game would load it now: from the tables bundle when there is one.
    std::optional<int> FreeChestSeconds(std::shared_ptr<const engine::IContentSource> bundle) {
        const auto builtIn = std::make_shared<game::ResourceDataLoader>();
        std::shared_ptr<game::TimerValues> timers;
        if (bundle) {
            // The built-in loader goes in beside the bundle as the second source. With no bundle
            // it is used alone, which gives the value the served tables are compared with.
            game::AssetBundleDataLoader(std::move(bundle), builtIn).Load("Data/TimerValuesDatabase", timers);
        } else {
            builtIn->Load("Data/TimerValuesDatabase", timers);
        }
        // A table that did not load gives no value, so it cannot be mistaken for a cooldown of
        // zero seconds.
        return timers ? std::optional(timers->FreeChestSeconds()) : std::nullopt;
    }

    void WriteTable(const std::string& relative, const std::string& from, const std::string& to) {
        const fs::path path = fs::path(m_content) / relative;
        std::ifstream in(path);
        // The whole text is read before the same path is opened for writing, since opening with
        // trunc empties the file.
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::size_t at = text.find(from);
        // Without this check a renamed field would leave the table unchanged, and the test would
        // fail much later for no visible reason.
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the caller restarts the game.
        std::ofstream(path, std::ios::trunc) << text;
    }

    // Declared first because the content path below is built from it. Members are destroyed in
    // reverse order, so the server process goes before its folder does.
    server::test::TemporaryFolder m_folder;
    std::string m_content = m_folder.Path() + "/content";
    std::unique_ptr<server::test::ServerProcess> m_server;
    std::shared_ptr<TestServer> m_online = std::make_shared<TestServer>();
    std::shared_ptr<engine::MemoryPreferences> m_preferences = std::make_shared<engine::MemoryPreferences>();
    std::shared_ptr<test::MemoryFileSystem> m_disk = std::make_shared<test::MemoryFileSystem>();
    game::RemoteConfigManager* m_remote = nullptr;
    TessixManager* m_tessix = nullptr;
};

TEST_F(RemoteContentTest, AChangedTableIsTheGamesAndStaysSoWithoutTheServer) {
    StartServer();
    ASSERT_TRUE(RunUntil([&] { return m_tessix->IsReady(); }));
    ASSERT_TRUE(Run(m_remote->UpdateRemoteConfig(false)));
    // Loaded without a bundle, as the reference for the served table.
    const std::optional<int> builtIn = FreeChestSeconds(nullptr);
    const auto served = m_remote->GetRemoteAssetAndUnloadResource("BalancingData", true);
    ASSERT_NE(served, nullptr);
    EXPECT_EQ(FreeChestSeconds(served), builtIn) << "the server serves the game's own tables";
    EXPECT_EQ(m_remote->GetRemoteAssetAndUnloadResource("BalancingData", false), nullptr) << "a bundle is taken once";
    ASSERT_NE(m_remote->GetRemoteResource("KeyValueConfig"), nullptr);
    // Kept as a copy of the text, because the restart destroys the manager it came from.
    const std::string firstVersion = m_remote->GetRemoteResource("BalancingData")->Version();

    // The operators change a table; the next start takes it.
    WriteTable("data/app/TimerValuesDatabase.yaml", "freeChestCooldownTimeMinutes: 240",
               "freeChestCooldownTimeMinutes: 17");
    Restart();
    ASSERT_TRUE(RunUntil([&] { return m_tessix->IsReady(); }));
    ASSERT_TRUE(Run(m_remote->UpdateRemoteConfig(false)));
    const auto resource = m_remote->GetRemoteResource("BalancingData");
    EXPECT_NE(resource->Version(), firstVersion);
    // The table holds minutes and the game reads seconds: 17 in the file becomes 17 * 60 = 1020,
    // against 240 * 60 = 14400 before the change.
    EXPECT_EQ(FreeChestSeconds(m_remote->GetRemoteAssetAndUnloadResource("BalancingData", true)), 17 * 60);

    // Without the server, the kept configuration and its bundle from the disk.
    EndServer();
    Restart();
    // There is no event to wait for when something must not happen, so a fixed number of frames is
    // run.
    Frames(10);
    EXPECT_FALSE(m_tessix->IsReady());
    // Nothing is offered from the disk by itself. The bundle appears only after the cached
    // payloads have been asked for below.
    EXPECT_EQ(m_remote->GetRemoteAssetAndUnloadResource("BalancingData", false), nullptr);
    ASSERT_TRUE(Run(m_remote->GetCachedPayloads()));
    EXPECT_EQ(FreeChestSeconds(m_remote->GetRemoteAssetAndUnloadResource("BalancingData", true)), 17 * 60);
    EXPECT_NE(m_remote->GetRemoteResource("LocalisationData"), nullptr);
}

TEST_F(RemoteContentTest, APostedMessageArrivesAndOnceReadIsNoLongerListed) {
    using Vorlan::Tessix::Services::MessagingService;
    using Vorlan::Tessix::Services::UserService;
    StartServer();
    ASSERT_TRUE(RunUntil([&] { return m_tessix->IsReady(); }));
    auto& users = *m_tessix->GetService<UserService>();
    const auto created = users.CreateAnonymousUser();
    ASSERT_TRUE(RunUntil([&] { return created->IsComplete(); }));
    ASSERT_TRUE(created->Data().Success);
    // This points into the data of the finished operation, so `created` has to stay alive until
    // the login has been started.
    const auto* binding = created->Data().User->PrimaryAuthService();
    const auto login = users.Login(nullptr, *binding->Type, *binding->Token);
    ASSERT_TRUE(RunUntil([&] { return login->IsComplete(); }));
    ASSERT_TRUE(users.IsCurrentUserAuthenticated());
    const std::string player = std::to_string(users.CurrentUser()->TessixID());

    std::string output;
    // The recipient, the type 200 and the event 7 given here are what the checks on the received
    // message look for.
    ASSERT_EQ(
        m_server->Command({"post-message", player, "200", R"({"event_id": 7, "id": 1})", "--event", "7"}, &output), 0)
        << output;
    ASSERT_EQ(m_server->Command({"post-message", "all", "10", R"({"sale": {"name": "spring"}})"}, &output), 0)
        << output;

    auto& inbox = *m_tessix->GetService<MessagingService>();
    const auto read = [&] {
        const auto operation = inbox.RefreshMessages();
        EXPECT_TRUE(RunUntil([&] { return operation->IsComplete(); }));
        EXPECT_TRUE(operation->IsSuccessful());
    };
    read();
    ASSERT_EQ(inbox.UserMessages().size(), 1u);
    // The message is held apart from the inbox, whose list is refreshed and found empty further
    // down.
    const Vorlan::Tessix::MessageRef message = inbox.UserMessages()[0];
    EXPECT_EQ(message->Type, 200);
    EXPECT_EQ(message->EventID, 7);
    EXPECT_TRUE(message->LinkedToEvent());
    EXPECT_EQ(message->RecipientID, users.CurrentUser()->TessixID());
    // The server posts messages to everyone of its own (the competitions' events), beside the one posted here.
    const auto sales = [&] {
        std::vector<Vorlan::Tessix::MessageRef> found;
        std::ranges::copy_if(inbox.AppMessages(), std::back_inserter(found), [](const auto& app) {
            return app->Type == Vorlan::Tessix::MessageTypes::MessageTypeSale;
        });
        return found;
    };
    ASSERT_EQ(sales().size(), 1u);
    EXPECT_EQ(JsonValue(*sales()[0]->Data)["sale"]["name"].AsString(), "spring");

    // Set from the callback, so it has to outlive the operation. It stays false if the callback
    // reports a failure or never comes.
    bool marked = false;
    const auto mark = message->MarkMessageRead([&](bool success, std::int32_t) { marked = success; });
    ASSERT_NE(mark, nullptr);
    ASSERT_TRUE(RunUntil([&] { return mark->IsComplete(); }));
    EXPECT_TRUE(marked);
    read();
    EXPECT_TRUE(inbox.UserMessages().empty());
    EXPECT_EQ(sales().size(), 1u) << "a message to everyone has no read mark on the server";
}

} // namespace
} // namespace vusk::desktop
