#include "desktop/services/LocalGameServices.h"
#include "desktop/services/LocalOnlineServer.h"
#include "engine/Engine.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/events/LeaderboardEventManager.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "game/gameserver/UserService.h"
#include "game/profile/Profile.h"
#include "game/profile/Wallet.h"
#include "game/profile/cloud/ZVKCloudSaveHelper.h"
#include "game/pvp/PVPAttackRaidManager.h"
#include "game/pvp/factions/FactionsManager.h"
#include "game/raids/RaidManager.h"
#include "game/ui/InputManager.h"
#include "game/ui/SceneTransitionManager.h"
#include "programs/drive/Driver.h"
#include "programs/drive/Script.h"
#include "programs/drive/Targets.h"
#include "server/ServerFolder.h"
#include "server/ServerProcess.h"
#include "server/ServerTesting.h"
#include "support/AttackEnd.h"
#include "support/MemoryFileSystem.h"
#include "support/TemporaryFolder.h"
#include "vorlan/tessix/services/User.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <thread>

namespace vusk::game {
namespace {

using namespace std::chrono_literals;
using State = PVPAttackRaidManager::State;

/// One player with two data folders, which share an account of the game services and its cloud, against the real
/// server on a loopback port: both play online, and each meets the other's save in the cloud.
class OnlineCloudConflictTest : public testing::Test, public Tracked {
protected:
    struct Device {
        Device(OnlineCloudConflictTest& test) : game({.dataFolder = folder.Path()}) {
            game.OnStarting.Add(&test, [&test] {
                auto services = std::make_shared<desktop::LocalGameServices>(test.m_cloud, "player");
                services->Initialise(true);
                engine::Engine::Current().Provide<platform::IGameServices>(services);
                engine::Engine::Current().Provide<platform::IOnlineServer>(
                    std::make_shared<desktop::LocalOnlineServer>(desktop::LocalOnlineServer::Options{
                        .serverUrl = test.m_server->Url(),
                        .secretsPath = server::test::WriteTestSecrets(test.m_serverFolder.Path()),
                    }));
            });
            // The machine's social network is not the one that the test's server knows.
            game.AllowError("InvalidFacebookToken");
        }

        test::TemporaryFolder folder;
        drive::Driver game;
    };

    /// What a device shows of the player's account, wallets and board.
    struct Seen {
        std::int64_t player = 0;
        double gems = 0;
        double keys = 0;
        std::int64_t score = 0;
        /// The player as the game server knows the session.
        std::int64_t serverPlayer = 0;
        bool operator==(const Seen&) const = default;
        friend void PrintTo(const Seen& seen, std::ostream* out) {
            *out << "player " << seen.player << ", " << seen.gems << " gems, " << seen.keys << " keys, score "
                 << seen.score << ", to the game server player " << seen.serverPlayer;
        }
    };

    OnlineCloudConflictTest() {
        m_server = std::make_unique<server::test::ServerProcess>(m_serverFolder.Path(),
                                                                 std::vector<std::string>{"--listen", "127.0.0.1:0"});
        EXPECT_TRUE(m_server->WaitReady()) << m_server->Log();
    }

    void TearDown() override {
        m_phone.game.Close();
        m_tablet.game.Close();
    }

    static void Play(Device& device, const std::string& script) {
        std::istringstream in(script);
        std::ostringstream out;
        drive::RunScript(device.game, in, "script", out);
    }

    /// Plays while real time passes, as the server needs it to, until `done`.
    static void PlayUntil(Device& device, const std::function<bool()>& done, std::string_view what,
                          std::chrono::seconds limit = 30s) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            ASSERT_LT(std::chrono::steady_clock::now(), end) << "waited in vain for " << what;
            device.game.Frames();
            std::this_thread::sleep_for(1ms);
        }
    }

    /// Starts one device, the other being closed, as one player cannot hold both.
    void Start(Device& device) {
        (&device == &m_phone ? m_tablet : m_phone).game.Close();
        device.game.Start();
    }

    static bool LoggedInToBoth() {
        const auto online = ManagerCollection::Get<OnlineServiceManager>();
        return online && online->LoggedIntoTessix() && online->IsDedicatedServerConnected();
    }

    static std::shared_ptr<const ZVKCloudSaveHelper::CloudConflict> Conflict() {
        const auto helper = ZVKCloudSaveHelper::Instance();
        return helper ? helper->CurrentConflict() : nullptr;
    }

    /// Ready, with both servers' log-ins and the tournament's board as the server has it now.
    void Online(Device& device) {
        Play(device, "wait-ready 30\nwait-gone AppStart/Loading/Back 30");
        PlayUntil(device, [] { return LoggedInToBoth(); }, "the log-ins");
        ManagerCollection::Get<OnlineServiceManager>()->RefreshServicesImmediately();
        PlayUntil(
            device, [] { return ManagerCollection::Get<LeaderboardEventManager>()->CurrentEventID() > 0; },
            "the tournament");
        Play(device, "wait 5");
    }

    /// Meets the other device's save in the cloud, and keeps the cloud's copy.
    void TakeTheCloudCopy(Device& device) {
        device.game.WaitUntil([] { return Conflict() != nullptr; }, "the conflict", 30);
        Play(device, "wait-for Body/Columns/Cloud/Keep\ntap Body/Columns/Cloud/Keep\ntap Confirm/Panel/Buttons/Yes");
    }

    static Seen Look() {
        const auto profile = Profile::Instance();
        return {ManagerCollection::Get<OnlineServiceManager>()->CurrentTessixUser()->TessixID(),
                profile->GetWallet(Currency::PremiumCurrency).Value(),
                profile->GetWallet(Currency::RaidKeyCurrency).Value(),
                ManagerCollection::Get<LeaderboardEventManager>()->UserScore().score, GameServerPlayer()};
    }

    static std::int64_t GameServerPlayer() {
        const auto* users = ManagerCollection::Get<OnlineServiceManager>()->GetService<AppServer::UserService>();
        return users && users->User() ? users->User()->TessixID : 0;
    }

    /// The player's score on the server's board of the tournament that the device shows.
    std::int64_t ServerScore(std::int64_t player) const {
        const auto store = server::sql::Connect(server::sql::Location{
            server::sql::Backend::Sqlite, m_server->DataDir() + "/" + server::ServerFolder::STORE_FILE});
        server::sql::Statement& score =
            store->Prepare("SELECT score FROM game_scores WHERE event_id = ? AND user_id = ?");
        score.Bind(1, static_cast<std::int64_t>(ManagerCollection::Get<LeaderboardEventManager>()->CurrentEventID()))
            .Bind(2, player);
        const std::int64_t found = score.Step() ? score.Int(0) : 0;
        score.Reset();
        return found;
    }

    /// Who the server knows, and what each scored, for a failure.
    std::string ServerRows() const {
        const auto store = server::sql::Connect(server::sql::Location{
            server::sql::Backend::Sqlite, m_server->DataDir() + "/" + server::ServerFolder::STORE_FILE});
        return server::test::GameRecords(*store);
    }

    /// A tournament attack with the two raiders, every raider sent, and whatever its end shows tapped through.
    void Attack(Device& device) {
        const auto characters = ManagerCollection::Get<CharacterManager>();
        ManagerCollection::Get<OnlineServiceManager>()->GoRaiding(
            {characters->GetDefenderByStringId("rare_troll"), characters->GetDefenderByStringId("common_goblin_guard")},
            {});
        const auto attacks = PVPAttackRaidManager::Instance();
        PlayUntil(device, [&] { return attacks->CurrentState() != State::Matchmaking; }, "an opponent");
        if (attacks->CurrentState() != State::Raiding) {
            Play(device, "wait-for PvPMatchmaking/Panel/Body/Matchup/Go 20\ntap PvPMatchmaking/Panel/Body/Matchup/Go");
            PlayUntil(device, [&] { return attacks->CurrentState() == State::Raiding; }, "the raid");
        }
        const auto raids = ManagerCollection::Get<RaidManager>();
        while (raids->SpawnNextPvPRaider()) {
        }
        PlayUntil(
            device,
            [&] {
                test::TapAttackEnd(device.game);
                return attacks->CurrentState() == State::Nothing;
            },
            "the end of the attack", 300s);
        Play(device, "wait 3");
    }

    std::shared_ptr<test::MemoryFileSystem> m_cloud = std::make_shared<test::MemoryFileSystem>();
    test::TemporaryFolder m_serverFolder;
    std::unique_ptr<server::test::ServerProcess> m_server;
    Device m_phone{*this};
    Device m_tablet{*this};
};

TEST_F(OnlineCloudConflictTest, TheCloudCopyTakenOnEachDeviceInTurnCarriesOneAccountWithItsWalletsAndItsBoard) {
    Start(m_phone);
    ASSERT_NO_FATAL_FAILURE(Online(m_phone));
    Play(m_phone, "unlock PvPRaids\nwin rare_troll\nwin common_goblin_guard\ngive PremiumCurrency 25");
    FactionsManager::Instance()->SetFaction(Faction::Tiger);
    Play(m_phone, "wait 6");
    ASSERT_NO_FATAL_FAILURE(Attack(m_phone));
    ASSERT_NO_FATAL_FAILURE(Online(m_phone));
    const Seen phone = Look();
    ASSERT_GT(phone.score, 0) << "the attack scored";
    EXPECT_EQ(ServerScore(phone.player), phone.score);
    Play(m_phone, "cloud-save");

    // The tablet, new, finds the phone's save in the cloud and takes it: it is the phone's player from then on, with
    // the phone's wallets and the phone's row of the board.
    Start(m_tablet);
    ASSERT_NO_FATAL_FAILURE(TakeTheCloudCopy(m_tablet));
    ASSERT_NO_FATAL_FAILURE(Online(m_tablet));
    EXPECT_EQ(Look(), phone) << ServerRows();
    ASSERT_NO_FATAL_FAILURE(Attack(m_tablet));
    ASSERT_NO_FATAL_FAILURE(Online(m_tablet));
    Play(m_tablet, "give PremiumCurrency 5");
    const Seen tablet = Look();
    EXPECT_EQ(tablet.player, phone.player);
    EXPECT_GT(tablet.score, phone.score) << "the tablet's attack went to the same row";
    EXPECT_EQ(ServerScore(tablet.player), tablet.score);
    EXPECT_EQ(tablet.gems, phone.gems + 5);
    Play(m_tablet, "cloud-save");

    // The phone, back, finds that the cloud has moved on, takes it, and shows what the tablet left.
    Start(m_phone);
    ASSERT_NO_FATAL_FAILURE(TakeTheCloudCopy(m_phone));
    ASSERT_NO_FATAL_FAILURE(Online(m_phone));
    EXPECT_EQ(Look(), tablet);
    Play(m_phone, "restart 60");
    ASSERT_NO_FATAL_FAILURE(Online(m_phone));
    EXPECT_EQ(Look(), tablet) << "and keeps it";
    EXPECT_FALSE(Conflict());
}

TEST_F(OnlineCloudConflictTest, AKeptDeviceCopyStaysItsOwnPlayerWhileTheBoardKeepsWhatTheCloudsPlayerScored) {
    Start(m_phone);
    ASSERT_NO_FATAL_FAILURE(Online(m_phone));
    Play(m_phone, "unlock PvPRaids\nwin rare_troll\nwin common_goblin_guard");
    FactionsManager::Instance()->SetFaction(Faction::Tiger);
    Play(m_phone, "wait 6");
    ASSERT_NO_FATAL_FAILURE(Attack(m_phone));
    ASSERT_NO_FATAL_FAILURE(Online(m_phone));
    const Seen phone = Look();
    Play(m_phone, "cloud-save");

    // The tablet keeps its own new game: it is a player of its own, on the platform and on the game server alike,
    // and the phone's row of the board is untouched.
    Start(m_tablet);
    m_tablet.game.WaitUntil([] { return Conflict() != nullptr; }, "the conflict", 30);
    Play(m_tablet, "wait-for Body/Columns/Device/Keep\ntap Body/Columns/Device/Keep\ntap Confirm/Panel/Buttons/Yes");
    ASSERT_NO_FATAL_FAILURE(Online(m_tablet));
    const Seen tablet = Look();
    EXPECT_NE(tablet.player, phone.player);
    EXPECT_EQ(tablet.serverPlayer, tablet.player);
    EXPECT_EQ(tablet.score, 0);
    EXPECT_EQ(tablet.gems, 0);
    EXPECT_EQ(ServerScore(phone.player), phone.score);
}

} // namespace
} // namespace vusk::game
