#include "game/gameserver/OnlineServiceRefresher.h"

#include "OnlineGameTest.h"
#include "base/Json.h"
#include "desktop/GameHost.h"
#include "desktop/window/FramePacer.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/scene/Scenes.h"
#include "game/app/App.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/artifacts/ArtifactManager.h"
#include "game/collectables/setups/DefenseSetupManager.h"
#include "game/dungeon/EnvironmentManager.h"
#include "game/gameserver/EventService.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "game/gameserver/RequestErrorHandler.h"
#include "game/gameserver/UserService.h"
#include "game/pvp/factions/FactionsManager.h"
#include "server/ServerFolder.h"
#include "server/ServerProcess.h"
#include "server/ServerTesting.h"

#include <chrono>
#include <csignal>

namespace vusk::game {
namespace {

using namespace std::chrono_literals;
using Step = OnlineServiceRefresher::RefreshStep;

/// The game, and the real server when a test starts one.
class OnlineServiceRefresherTest : public test::OnlineGameTest {
protected:
    static OnlineServiceRefresher& Refresher() { return *ManagerCollection::Get<OnlineServiceManager>()->Refresher(); }

    /// Records the notifications of the runs from now on.
    void Listen() { Listen(Refresher()); }
    void Listen(OnlineServiceRefresher& refresher) {
        refresher.RefreshStepCompleted.Add(this, [this](Step step) { m_steps.push_back(step); });
        refresher.RefreshComplete.Add(this, [this] { ++m_completions; });
    }

    std::vector<Step> m_steps;
    int m_completions = 0;
};

TEST_F(OnlineServiceRefresherTest, AServerTimeThatCannotBeHadEndsTheRunAndLetsTheNextOneStart) {
    Play("wait-ready");
    Listen();
    OnlineServiceRefresher& refresher = Refresher();
    refresher.RefreshServicesImmediately();
    ASSERT_TRUE(PlayUntil([&] { return !refresher.IsRefreshing(); }, 20s));
    EXPECT_EQ(refresher.Step(), Step::Time);
    EXPECT_TRUE(m_steps.empty());
    EXPECT_EQ(refresher.RefreshDelay(), TimeSpan::FromSeconds(30));

    // The stopped run holds nothing: the next request runs at once.
    const DateTime first = refresher.LastRefreshTime();
    Play("wait 1");
    refresher.RefreshServicesImmediately();
    EXPECT_GT(refresher.LastRefreshTime(), first);
}

TEST_F(OnlineServiceRefresherTest, WithTheServerAFullRunIsNotStartedTwiceAndTheNextWaitsTheLongDelay) {
    StartServer();
    ASSERT_TRUE(ServerListens()) << m_server->Log();
    Play("wait-ready");
    const auto online = ManagerCollection::Get<OnlineServiceManager>();
    ASSERT_TRUE(PlayUntil([&] { return LoggedInToBoth(); }, 20s));
    // The log-in's own run goes first.
    OnlineServiceRefresher& refresher = Refresher();
    ASSERT_TRUE(PlayUntil([&] { return !refresher.IsRefreshing(); }, 20s));
    Listen();

    refresher.RefreshServicesImmediately();
    ASSERT_TRUE(refresher.IsRefreshing());
    // Asked again while it runs, it does not start over.
    const DateTime started = refresher.LastRefreshTime();
    refresher.RefreshServicesImmediately();
    EXPECT_EQ(refresher.LastRefreshTime(), started);
    ASSERT_TRUE(PlayUntil([&] { return !refresher.IsRefreshing(); }, 20s));
    EXPECT_EQ(m_completions, 1);
    EXPECT_EQ(refresher.Step(), Step::None);
    EXPECT_EQ(refresher.RefreshDelay(), TimeSpan::FromSeconds(300));

    // A tap after the short delay but within the long one asks in vain; one after the long delay starts a run.
    Play("wait-gone AppStart/Loading/Back\nwait 31\ntap Room_0/2D/RoomUnpurchased/Sign/Buy/Button");
    EXPECT_EQ(refresher.LastRefreshTime(), started);
    Play("wait 270");
    online->ConsiderRefreshingServices();
    EXPECT_GT(refresher.LastRefreshTime(), started);
}

TEST_F(OnlineServiceRefresherTest, AGameServerLogInThatFailedIsMadeByTheNextRunInsteadOfStoppingIt) {
    StartServer();
    ASSERT_TRUE(ServerListens()) << m_server->Log();
    Play("wait-ready");
    const auto online = ManagerCollection::Get<OnlineServiceManager>();
    ASSERT_TRUE(PlayUntil([&] { return LoggedInToBoth(); }, 20s));
    OnlineServiceRefresher& refresher = Refresher();
    ASSERT_TRUE(PlayUntil([&] { return !refresher.IsRefreshing(); }, 20s));
    Listen();

    // As after a game-server log-in that failed: the platform user is there, the game server's is not.
    online->AppServerManager()->UserService()->MarkLoggedOut();
    ASSERT_FALSE(online->IsDedicatedServerConnected());
    refresher.RefreshServicesImmediately();
    ASSERT_TRUE(PlayUntil([&] { return !refresher.IsRefreshing(); }, 20s));
    EXPECT_TRUE(online->IsDedicatedServerConnected());
    EXPECT_EQ(refresher.Step(), Step::None);
    EXPECT_EQ(m_completions, 1);
}

TEST_F(OnlineServiceRefresherTest, ALogOutAfterTheGateEndsTheRunAtTheBoardsWithTheShortDelay) {
    StartServer();
    ASSERT_TRUE(ServerListens()) << m_server->Log();
    Play("wait-ready");
    const auto online = ManagerCollection::Get<OnlineServiceManager>();
    ASSERT_TRUE(PlayUntil([&] { return LoggedInToBoth(); }, 20s));
    OnlineServiceRefresher& refresher = Refresher();
    ASSERT_TRUE(PlayUntil([&] { return !refresher.IsRefreshing(); }, 20s));
    Listen();

    // An expired session found by another call while the run is past the gate.
    refresher.RefreshStepCompleted.Add(this, [&](Step step) {
        if (step == Step::EventRewards) {
            online->AppServerManager()->UserService()->MarkLoggedOut();
        }
    });
    refresher.RefreshServicesImmediately();
    ASSERT_TRUE(PlayUntil([&] { return !refresher.IsRefreshing(); }, 20s));
    EXPECT_EQ(refresher.Step(), Step::Leaderboard);
    EXPECT_EQ(m_completions, 0);
    EXPECT_EQ(refresher.RefreshDelay(), TimeSpan::FromSeconds(30));
}

TEST_F(OnlineServiceRefresherTest, EveryStartLogsInToBothServersAndMakesOneFullRefresh) {
    StartServer();
    ASSERT_TRUE(ServerListens()) << m_server->Log();
    for (const char* start : {"a new player", "a restart"}) {
        SCOPED_TRACE(start);
        m_steps.clear();
        m_completions = 0;
        m_game.Close();
        m_game.Start();
        // The refresher is heard from as soon as it exists, before the platform can have answered anything.
        ASSERT_TRUE(PlayUntil([] { return !engine::Scenes::FindComponents<OnlineServiceRefresher>().empty(); }, 20s));
        OnlineServiceRefresher& refresher = *engine::Scenes::FindComponents<OnlineServiceRefresher>().front();
        Listen(refresher);
        ASSERT_TRUE(PlayUntil(
            [&] { return App::HasInitialized() && LoggedInToBoth() && !m_steps.empty() && !refresher.IsRefreshing(); },
            20s));
        EXPECT_EQ(ManagerCollection::Get<OnlineServiceManager>()->State(), OnlineServiceManager::OnlineState::Online);
        // The server always runs a tournament and a special event, so the run goes all the way.
        const std::vector<Step> full{Step::Time,        Step::Inbox,          Step::Events, Step::EventRewards,
                                     Step::Leaderboard, Step::DefenseResults, Step::None};
        EXPECT_EQ(m_steps, full);
        EXPECT_EQ(m_completions, 1);
        EXPECT_EQ(refresher.RefreshDelay(), TimeSpan::FromSeconds(300));
        Play("wait 10");
        EXPECT_EQ(m_completions, 1) << "one full run for each start";
    }
}

// In a window, frames come at a steady pace and a run's calls follow one another, each sent when the one before has
// answered. Read only in frames, each call would cost a frame; the window takes the replies in as they come, so the
// whole run ends between two frames, and the frame rate is untouched.
TEST_F(OnlineServiceRefresherTest, AtAWindowsPaceTheRunsCallsFollowOneAnotherBetweenFrames) {
    StartServer();
    ASSERT_TRUE(ServerListens()) << m_server->Log();
    Play("wait-ready");
    ASSERT_TRUE(PlayUntil([&] { return LoggedInToBoth(); }, 20s));
    OnlineServiceRefresher& refresher = Refresher();
    ASSERT_TRUE(PlayUntil([&] { return !refresher.IsRefreshing(); }, 20s));
    Listen();

    // Slow frames, so that a loaded machine still answers each call well within one.
    constexpr int FRAMES_PER_SECOND = 2;
    desktop::FramePacer pacer;
    engine::Engine& engine = m_game.Host().GetEngine();
    engine.Post([&] { refresher.RefreshServicesImmediately(); });
    m_game.Frames();
    ASSERT_TRUE(refresher.IsRefreshing());
    const std::int64_t askedIn = engine::Time::Frame();
    int framesRun = 0;
    for (; refresher.IsRefreshing() && framesRun < 20; ++framesRun) {
        pacer.WaitForNextFrame(engine, FRAMES_PER_SECOND);
        if (!refresher.IsRefreshing()) {
            break;
        }
        m_game.Frames();
    }
    EXPECT_EQ(m_completions, 1);
    EXPECT_EQ(refresher.Step(), Step::None);
    EXPECT_EQ(framesRun, 0) << "the run ended in a frame rather than between two";
    EXPECT_EQ(engine::Time::Frame(), askedIn);
    // The inbox, the events and the boards each answered between the frames.
    EXPECT_GE(pacer.Wakes(), 3);
}

TEST_F(OnlineServiceRefresherTest, TheServersTimersOutliveRestartsOfTheGameAndTheServerAndFollowItsClock) {
    StartServer();
    ASSERT_TRUE(ServerListens()) << m_server->Log();
    Play("wait-ready");
    auto online = ManagerCollection::Get<OnlineServiceManager>();
    ASSERT_TRUE(PlayUntil([&] { return LoggedInToBoth(); }, 20s));
    EXPECT_EQ(online->State(), OnlineServiceManager::OnlineState::Online);

    const auto ask = [&](auto operation) {
        EXPECT_TRUE(PlayUntil([&] { return operation->IsComplete(); }, 20s));
        EXPECT_TRUE(operation->IsSuccessful());
        return operation->Data();
    };
    const EventService::OpenChestResult opened = ask(online->GetEventService()->OpenChest(7, 3600));
    EXPECT_TRUE(opened.AllowedToOpen);
    EXPECT_GT(opened.UnlockTimestamp, 0);
    const EventService::DailyLoginResult calendar = ask(online->GetEventService()->GetDailyLoginData());
    EXPECT_TRUE(calendar.IsNewCalendar);
    const auto energyEnds = [&] {
        const auto operation = online->GetEventService()->SetEnergy(7, 3600);
        ask(operation);
        return MemberOf(*operation->GetRequest()->ResponseData(), "energy")["ts"].AsInt64().value_or(0);
    };
    const std::int64_t energy = energyEnds();
    EXPECT_GT(energy, 0);
    const EventService::ResetFomoSeedResult store = ask(online->GetEventService()->ResetFomoSeed());
    EXPECT_GT(store.Timestamp, 0);

    // A restart of the server and of the game changes neither timer.
    m_server.reset();
    StartServer();
    ASSERT_TRUE(ServerListens()) << m_server->Log();
    Restart();
    Play("wait-ready");
    online = ManagerCollection::Get<OnlineServiceManager>();
    ASSERT_TRUE(PlayUntil([&] { return LoggedInToBoth(); }, 20s));
    EXPECT_EQ(online->MostRecentOpenChestResult().UnlockTimestamp, opened.UnlockTimestamp) << "told at the log-in";
    const auto shut = ask(online->GetEventService()->OpenChest(7, 3600));
    EXPECT_FALSE(shut.AllowedToOpen);
    EXPECT_EQ(shut.UnlockTimestamp, opened.UnlockTimestamp);
    const auto sameCalendar = ask(online->GetEventService()->GetDailyLoginData());
    EXPECT_FALSE(sameCalendar.IsNewCalendar);
    EXPECT_EQ(sameCalendar.UnlockTimestamp, calendar.UnlockTimestamp);
    EXPECT_EQ(energyEnds(), energy);
    const auto sameStore = ask(online->GetEventService()->ResetFomoSeed());
    EXPECT_EQ(sameStore.Seed, store.Seed);
    EXPECT_EQ(sameStore.Timestamp, store.Timestamp);

    // The server's clock moves past both.
    ASSERT_EQ(m_server->Command({"clock", "+8d"}), 0);
    const auto reopened = ask(online->GetEventService()->OpenChest(7, 3600));
    EXPECT_TRUE(reopened.AllowedToOpen);
    EXPECT_GE(reopened.UnlockTimestamp, opened.UnlockTimestamp + 8 * 86400);
    EXPECT_TRUE(ask(online->GetEventService()->GetDailyLoginData()).IsNewCalendar);
    EXPECT_GE(energyEnds(), energy + 8 * 86400);
    const auto nextStore = ask(online->GetEventService()->ResetFomoSeed());
    EXPECT_GT(nextStore.Timestamp, store.Timestamp);
    EXPECT_NE(nextStore.Seed, store.Seed);
}

TEST_F(OnlineServiceRefresherTest, RequestsForAnUploadWithinTheDelayMakeOneThatWaitsFiveSeconds) {
    Play("wait-ready");
    OnlineServiceRefresher& refresher = Refresher();
    for (int i = 0; i < 10; ++i) {
        refresher.QueueSubmitDungeon();
    }
    EXPECT_TRUE(refresher.IsWaitingToSubmit());
    Play("wait 4");
    EXPECT_TRUE(refresher.IsWaitingToSubmit());
    Play("wait 1.5");
    EXPECT_FALSE(refresher.IsWaitingToSubmit());
}

/// How often the server answered a dungeon upload, by its log.
int UploadsStored(const server::test::ServerProcess& server) {
    const std::string log = server.Log();
    int count = 0;
    for (std::size_t at = log.find("POST /vusk/2/user/update 200"); at != std::string::npos;
         at = log.find("POST /vusk/2/user/update 200", at + 1)) {
        ++count;
    }
    return count;
}

/// The dungeon that the server keeps for the player, as attackers are given it, with the faction it filed it under.
std::pair<JsonValue, std::int64_t> StoredDungeon(const server::test::ServerProcess& server, std::int64_t player) {
    const auto store = server::sql::Connect(
        server::sql::Location{server::sql::Backend::Sqlite, server.DataDir() + "/" + server::ServerFolder::STORE_FILE});
    server::sql::Statement& row =
        store->Prepare("SELECT dungeon, faction FROM game_players WHERE user_id = ?").Bind(1, player);
    if (!row.Step()) {
        return {};
    }
    return {JSON::Deserialise(row.Text(0)), row.Int(1)};
}

TEST_F(OnlineServiceRefresherTest, AChangedDefenceReachesTheServerOnceFiveSecondsLaterAsItStands) {
    StartServer({"--log-requests"});
    ASSERT_TRUE(ServerListens()) << m_server->Log();
    Play("wait-ready\nwait-gone AppStart/Loading/Back\nunlock PvPRaids\nwin common_goblin_guard 1\nwin common_bat 1");
    const auto online = ManagerCollection::Get<OnlineServiceManager>();
    ASSERT_TRUE(PlayUntil([&] { return LoggedInToBoth(); }, 20s));
    const std::int64_t player = online->CurrentTessixUser()->TessixID();

    std::vector<double> sent;
    online->AppServerManager()->ErrorHandler()->AddErrorHandler(AppServer::Error::None, [&](AppServer::Request& call) {
        if (call.URL() == "/2/user/update") {
            sent.push_back(call.StartTime());
        }
    });
    // Choosing a faction sends the dungeon at once; before one is chosen nothing is sent.
    EXPECT_EQ(UploadsStored(*m_server), 0);
    ManagerCollection::Get<FactionsManager>()->SetFaction(Faction::Crane);
    ASSERT_TRUE(PlayUntil([&] { return sent.size() == 1; }, 20s)) << m_server->Log();
    EXPECT_EQ(UploadsStored(*m_server), 1);
    sent.clear();

    // A burst of changes: a defender placed, moved, another beside it, and a relic; each asks for an upload.
    DefenseSetup& defence =
        *ManagerCollection::Get<DefenseSetupManager>()->GetDefenseSetup(DefenseSetupType::OwnPvPDefense);
    const int defended = EnvironmentManager::PvPDefenseLocationIndex();
    const double changed = engine::Time::UnscaledNow();
    defence.AssignCharacter("common_goblin_guard", defended, 0);
    online->QueueSubmitDungeon();
    Play("wait 2");
    defence.AssignCharacter("common_goblin_guard", defended, 1);
    defence.AssignCharacter("common_bat", defended, 0);
    online->QueueSubmitDungeon();
    const auto artifacts = ManagerCollection::Get<ArtifactManager>();
    ASSERT_TRUE(artifacts->UnlockArtifact(*artifacts->GetArtifactByID("gold_goblet")));
    Play("wait 2.5");
    EXPECT_TRUE(sent.empty());

    ASSERT_TRUE(PlayUntil([&] { return !sent.empty(); }, 20s));
    EXPECT_NEAR(sent[0] - changed, OnlineServiceRefresher::SUBMIT_DELAY_SECONDS, 0.2);
    Play("wait 10");
    EXPECT_EQ(sent.size(), 1u);
    EXPECT_EQ(UploadsStored(*m_server), 2);

    // What the server keeps is the dungeon as it stood when it was sent.
    const auto [stored, faction] = StoredDungeon(*m_server, player);
    EXPECT_EQ(faction, static_cast<int>(Faction::Crane));
    EXPECT_EQ(stored["dloc"].AsInt(), defended);
    const JsonObject sentNow = AppServer::UserService::DungeonArguments(Faction::Crane, online->CurrentTessixUser());
    for (const char* member : {"loc", "lvl", "mon", "tra", "rel", "sub", "fac"}) {
        EXPECT_EQ(stored[member], *sentNow.Find(member)) << member;
    }
    EXPECT_EQ(JSON::Serialise(stored["mon"]), "[{\"id\":\"common_bat\",\"lvl\":1,\"loc\":" + std::to_string(defended) +
                                                  ",\"rm\":0},{\"id\":\"common_goblin_guard\",\"lvl\":1,\"loc\":" +
                                                  std::to_string(defended) + ",\"rm\":1}]");
    EXPECT_EQ(JSON::Serialise(stored["rel"]), "[{\"id\":\"gold_goblet\",\"lvl\":1}]");
}

} // namespace
} // namespace vusk::game
