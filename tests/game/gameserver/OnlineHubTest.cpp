/*
 * Plays the game against a server process that each test starts, pauses, kills or leaves out, and
 * checks what the player sees and which account is logged in. Scripted commands go in through
 * Play, while PlayUntil runs the game on until a condition holds or its time limit passes. Where
 * the server is to be there from the start, a test waits for ServerListens before its first Play.
 * Changes made on the server through Admin show in the game at its next log-in or call. The
 * failure tests hand a call to RetryableWait and follow the popup, the routine and the call's
 * attempts together.
 */
#include "OnlineGameTest.h"

#include "base/Json.h"
#include "desktop/TemporaryFolder.h"
#include "desktop/services/LocalNetworkConnectivity.h"
#include "engine/Engine.h"
#include "engine/scene/Scenes.h"
#include "game/app/App.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/gameserver/AsyncOperation.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "game/gameserver/RequestFailedPopup.h"
#include "game/gameserver/TessixLoginRequest.h"
#include "game/gameserver/UserService.h"
#include "game/pvp/PVPHubPopupNew.h"
#include "game/social/AlertWindow.h"
#include "server/HttpServer.h"
#include "server/ServerTesting.h"
#include "vorlan/tessix/Request.h"

#include <chrono>
#include <csignal>

namespace vusk::game {
namespace {

using namespace std::chrono_literals;
using State = OnlineServiceManager::OnlineState;

/// The game, told of a server on a loopback port that the test starts when it likes and ends.
class OnlineHubTest : public test::OnlineGameTest {};

TEST_F(OnlineHubTest, WithoutAServerTheGamePlaysAndOnceOneStartsItGoesOnline) {
    Play("wait-ready\nwait-gone AppStart/Loading/Back");
    const auto online = ManagerCollection::Get<OnlineServiceManager>();
    EXPECT_NE(online->State(), State::Online);
    // Nothing hangs: the dungeon answers taps.
    Play("tap Room_0/2D/RoomUnpurchased/Sign/Buy/Button\nwait-for Room_0/2D/RoomPurchased/Upgrade/Button");

    StartServer();
    bool heard = false;
    // Added before PlayUntil runs the game on, so that the change is not missed. The flag takes
    // the value of each notification, so at the end it tells what the latest one said.
    online->OnTessixNetworkStateChanged.Add(this, [&](bool ready) { heard = ready; });
    // The client tries again every ten seconds of play; the server needs a moment of real time to start.
    ASSERT_TRUE(PlayUntil([&] { return online->State() == State::Online; }, 20s));
    EXPECT_TRUE(heard);
    EXPECT_TRUE(online->IsTessixConnected());
}

TEST_F(OnlineHubTest, AServerThatCallsTheGameTooOldGetsOneAlertThatNothingGetsPast) {
    StartServer({"--min-app-version", "999"});
    ASSERT_TRUE(ServerListens());
    Play("wait-ready");
    // By the wall clock: a loaded machine may take longer to answer than the game's fast time allows a request.
    ASSERT_TRUE(PlayUntil([] { return !engine::Scenes::FindComponents<AlertWindow>().empty(); }, 20s));
    Play(R"(
expect-exactly AlertWindow/Panel/Title "A newer Vusk is out"
expect-exactly AlertWindow/Panel/Button0 Update
expect-no AlertWindow/Panel/Button1
)");
    // Nothing behind it can be tapped, and its button leaves it where it is.
    EXPECT_THROW(m_game.Tap("TopBar/Wallet/Gold/Amount"), drive::Failure);
    Play("tap AlertWindow/Panel/Button0\nwait 1\nexpect AlertWindow/Panel/Button0");
    // The client keeps trying every ten seconds and hears the same each time, but a second alert never stands on the
    // first.
    const auto online = ManagerCollection::Get<OnlineServiceManager>();
    int refusals = 0;
    online->Tessix()->AddErrorHandler(Vorlan::Tessix::Error::OldAppVersion,
                                      [&](Vorlan::Tessix::Request&) { ++refusals; });
    // The handler is added once the alert already stands, so two refusals mean two further
    // answers, each of which could have raised another alert. Counting alerts without waiting for
    // them would prove nothing.
    ASSERT_TRUE(PlayUntil([&] { return refusals >= 2; }, 20s));
    EXPECT_EQ(engine::Scenes::FindComponents<AlertWindow>().size(), 1u);
    EXPECT_NE(online->State(), State::Online);
}

TEST_F(OnlineHubTest, ADeviceForcedOfflineStaysOfflineBesideARunningServerAndItsHubSaysSo) {
    // The last check of this test searches the server's log for requests, so the server is started
    // with request logging.
    StartServer({"--log-requests"});
    ASSERT_TRUE(ServerListens());
    // The hook has to be in place before the first Play, which starts the game; a connectivity
    // service provided later could come after the client had already reached the server.
    m_game.OnStarting.Add(this, [] {
        engine::Engine::Current().Provide<platform::INetworkConnectivity>(
            std::make_shared<desktop::LocalNetworkConnectivity>(true));
    });
    Play("wait-ready\nwait-gone AppStart/Loading/Back\nunlock PvPRaids");
    const auto online = ManagerCollection::Get<OnlineServiceManager>();
    // Long enough by the wall clock for the client to have reached the server had it been let.
    EXPECT_FALSE(PlayUntil([&] { return online->State() == State::Online; }, 3s));
    EXPECT_FALSE(online->IsInternetConnected(false));
    EXPECT_FALSE(online->LoggedIntoTessix());
    // The game plays on, and the raids' hub says why there is nothing to attack.
    Play(R"(
tap Room_0/2D/RoomUnpurchased/Sign/Buy/Button
wait-for Room_0/2D/RoomPurchased/Upgrade/Button
tap Buttons/Raids
wait-for PvPHub/Page/Offline/Card/Title
expect-exactly PvPHub/Page/Offline/Card/Title "No connection"
expect-no PvPHub/Page/Banned/Card
)");
    // The state checks above see only the client's side. A log without any POST shows that no
    // request was sent and then ignored.
    EXPECT_EQ(m_server->Log().find("POST /"), std::string::npos) << "nothing reached the server";
}

TEST_F(OnlineHubTest, ABannedAccountIsToldSoAtItsNextLogInAndTheRaidsHubShowsItUntilItIsLetBack) {
    StartServer();
    ASSERT_TRUE(ServerListens());
    Play("wait-ready\nwait-gone AppStart/Loading/Back\nunlock PvPRaids");
    const auto online = ManagerCollection::Get<OnlineServiceManager>();
    // CurrentTessixUser can be null until a log-in has succeeded, and the account's id is read
    // through it below.
    ASSERT_TRUE(PlayUntil([&] { return LoggedInToBoth(); }, 20s));
    EXPECT_FALSE(online->IsBanned());
    const std::int64_t player = online->CurrentTessixUser()->TessixID();

    ASSERT_EQ(Admin({"ban", std::to_string(player)}), 0);
    // The ban is set on the server while the game stays logged in. Forcing a log-in makes the game
    // ask again and so hear of it.
    online->ForceNewLogin();
    ASSERT_TRUE(PlayUntil([&] { return online->IsBanned(); }, 20s));
    Play(R"(
tap BottomBar/Content/Buttons/Raids
wait-for PvPHub/Page/Banned/Card/Title
expect-exactly PvPHub/Page/Banned/Card/Title "Barred from raids"
)");
    // Back puts away the hub and what it brought up with it.
    for (int popups = 0; popups < 3 && Play("popups").find_first_not_of(" \n") != std::string::npos; ++popups) {
        // The loop presses back while the popups command still prints something other than blanks.
        // With two popups open it presses twice and the third look ends it. The limit of three
        // keeps a popup that will not close from looping for ever, and expect-popups then reports
        // it.
        Play("back");
    }
    Play("expect-popups");

    // Let back in, the same account logs in again and the hub no longer bars it.
    ASSERT_EQ(Admin({"ban", std::to_string(player), "off"}), 0);
    online->ForceNewLogin();
    // Both halves are needed: while the new log-in is under way there may be no ban and nobody
    // logged in either, which must not pass for being let back in.
    ASSERT_TRUE(PlayUntil([&] { return online->LoggedIntoTessix() && !online->IsBanned(); }, 20s));
    EXPECT_EQ(online->CurrentTessixUser()->TessixID(), player);
    Play("open PvPHub");
    const auto hubs = engine::Scenes::FindComponents<PVPHubPopupNew>();
    // An assertion rather than an expectation, because front() on an empty list is undefined.
    ASSERT_FALSE(hubs.empty());
    EXPECT_NE(hubs.front()->CurrentPageType(), PVPHubPopupNew::PageType::Banned);
}

/// The platform's account of whoever plays now, or 0.
std::int64_t CurrentAccount() {
    // PlayUntil polls this while a game is still starting, when the managers may not be there to
    // ask. Returning 0 lets the callers simply wait for a value other than 0.
    if (!App::HasInitialized()) {
        return 0;
    }
    const Vorlan::Tessix::User* user = ManagerCollection::Get<OnlineServiceManager>()->CurrentTessixUser();
    return user ? user->TessixID() : 0;
}

TEST_F(OnlineHubTest, AFirstStartMakesAnAccountARestartKeepsItAndAnotherFolderGetsItsOwn) {
    StartServer();
    ASSERT_TRUE(ServerListens());
    Play("wait-ready");
    ASSERT_TRUE(PlayUntil([] { return CurrentAccount() != 0; }, 20s));
    const std::int64_t first = CurrentAccount();
    EXPECT_EQ(TessixLoginRequest::LoadTessixId(), first);

    Restart();
    ASSERT_TRUE(PlayUntil([] { return CurrentAccount() != 0; }, 20s));
    EXPECT_EQ(CurrentAccount(), first);
    // CurrentAccount and LoadTessixId take no driver and so cannot say which of two games they
    // mean. The first game is closed before another starts.
    m_game.Close();

    // Declared before the driver that uses it, so that it is destroyed after it and the folder
    // outlives the game.
    desktop::TemporaryFolder otherFolder;
    drive::Driver other({.dataFolder = otherFolder.Path()});
    // This driver is made here and not by the fixture, so it has to be told of the server itself,
    // and before it starts.
    TellOfTheServer(other);
    other.Start();
    ASSERT_TRUE(PlayUntil(other, [] { return CurrentAccount() != 0; }, 20s));
    EXPECT_NE(CurrentAccount(), first);
    EXPECT_EQ(TessixLoginRequest::LoadTessixId(), CurrentAccount());
    other.Close();
}

TEST_F(OnlineHubTest, ARefusedStoredTokenKeepsTheAccountAndMakesNoOther) {
    StartServer();
    ASSERT_TRUE(ServerListens());
    Play("wait-ready");
    ASSERT_TRUE(PlayUntil([] { return CurrentAccount() != 0; }, 20s));
    const std::int64_t first = CurrentAccount();
    const auto online = ManagerCollection::Get<OnlineServiceManager>();

    // The stored token is one that the server never gave out.
    TessixLoginRequest::SaveTessixUserToDisk(Vorlan::Tessix::User("guid", "g", "forged"));
    online->ForceNewLogin();
    ASSERT_TRUE(PlayUntil([] { return !TessixLoginRequest::IsBusy(); }, 20s));
    // The request is over, but the game may still act on its outcome. A few more frames give it
    // the chance to make another account, which the checks below would catch.
    m_game.Frames(3);
    EXPECT_EQ(CurrentAccount(), 0);
    EXPECT_FALSE(online->IsBanned());
    const auto stored = TessixLoginRequest::LoadTessixUserFromDisk();
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->PrimaryAuthService()->Token, "forged");
    // The forged user was saved without an account id, yet the id loads as before: overwriting the
    // stored user does not touch it.
    EXPECT_EQ(TessixLoginRequest::LoadTessixId(), first);

    // Had the refusal made an account, a new one would not follow the first.
    server::HttpClient client(Address());
    // This request goes straight to the server, past the game, to use up the next account id. If
    // the first account is 1000, this one must be 1001; an account made on the refusal would have
    // taken 1001 and left 1002 here.
    JsonObject login;
    login["type"] = JsonValue("guid");
    JsonObject create;
    create["login"] = JsonValue(std::move(login));
    const JsonValue made =
        JSON::Deserialise(client.Post("/user/login/create", server::test::Envelopes().Body(std::move(create))).body);
    EXPECT_EQ(made["user"]["id"].AsInt64(), first + 1);
}

TEST_F(OnlineHubTest, ACallThatMeetsNoServerAsksAndRetryCompletesItOnceTheServerIsBack) {
    StartServer();
    ASSERT_TRUE(ServerListens());
    Play("wait-ready");
    auto online = ManagerCollection::Get<OnlineServiceManager>();
    ASSERT_TRUE(PlayUntil([&] { return online->IsDedicatedServerConnected(); }, 20s));
    // The server goes only after the log-in, so that the call below fails for want of a server and
    // not for want of a user.
    EndServer(SIGTERM);

    auto* users = online->GetService<AppServer::UserService>();
    const auto call = users->SendLogin();
    const engine::RoutineHandle waiting =
        online->StartRoutine(AppServer::BasicAsyncOperation::RetryableWait(call, true));
    RequestFailedPopup* popup = RequestFailedPopup::Instance();
    ASSERT_TRUE(popup);
    ASSERT_TRUE(PlayUntil([&] { return popup->IsVisible(); }, 20s));
    EXPECT_FALSE(call->IsSuccessful());

    StartServer();
    // Retry is pressed only once the server listens; an attempt made earlier could fail like the
    // first and bring the popup up again.
    ASSERT_TRUE(ServerListens());
    popup->RetryClicked();
    ASSERT_TRUE(PlayUntil([&] { return !waiting.IsRunning(); }, 20s));
    // This is the same operation that failed above: Retry sends it again instead of making a new
    // one, so whoever holds it sees the result.
    EXPECT_TRUE(call->IsSuccessful());
    EXPECT_FALSE(popup->IsVisible());
}

TEST_F(OnlineHubTest, AServerKilledInTheMiddleOfACallAsksBackGivesUpAndAThirdFailureHoldsRetryForTenSeconds) {
    StartServer();
    ASSERT_TRUE(ServerListens());
    Play("wait-ready\nwait-gone AppStart/Loading/Back");
    auto online = ManagerCollection::Get<OnlineServiceManager>();
    ASSERT_TRUE(PlayUntil([&] { return online->IsDedicatedServerConnected(); }, 20s));
    auto* users = online->GetService<AppServer::UserService>();
    RequestFailedPopup* popup = RequestFailedPopup::Instance();
    ASSERT_TRUE(popup);

    // The server stops with the call on the wire, and then dies.
    m_server->Pause();
    // Sent after the pause, so the request goes to a process that cannot answer and stays open;
    // the check after five frames relies on that.
    const auto call = users->SendLogin();
    engine::RoutineHandle waiting = online->StartRoutine(AppServer::BasicAsyncOperation::RetryableWait(call, true));
    m_game.Frames(5);
    EXPECT_FALSE(call->IsComplete());
    // SIGKILL ends a stopped process at once, whereas SIGTERM would stay pending until the process
    // was resumed.
    EndServer(SIGKILL);
    ASSERT_TRUE(PlayUntil([&] { return popup->IsVisible(); }, 20s));
    EXPECT_FALSE(call->IsSuccessful());
    // Back gives the call up.
    Play("expect-exactly RequestFailed/Dialog/Panel/Ribbon/Title \"No answer\"\ntap "
         "RequestFailed/Dialog/Panel/Buttons/Back");
    ASSERT_TRUE(PlayUntil([&] { return !waiting.IsRunning(); }, 5s));
    EXPECT_FALSE(call->IsSuccessful());
    EXPECT_FALSE(popup->IsVisible());

    // Another call: one press tries the first two failures again, and the third holds Retry back for ten seconds.
    const auto again = users->SendLogin();
    waiting = online->StartRoutine(AppServer::BasicAsyncOperation::RetryableWait(again, true));
    ASSERT_TRUE(PlayUntil([&] { return popup->IsVisible(); }, 20s));
    Play("tap RequestFailed/Dialog/Panel/Buttons/Retry");
    // The failures add up across calls: the abandoned call failed once and this one twice, which
    // makes three although its own count is 2. The count alone could be reached with the second
    // attempt still unanswered, so completion is awaited too.
    ASSERT_TRUE(PlayUntil([&] { return again->AttemptCount() == 2 && again->IsComplete(); }, 20s));
    Play("wait 9\nexpect RequestFailed/Dialog/Panel/Buttons/Retry/Face/Disabled");
    EXPECT_THROW(m_game.Tap("RequestFailed/Dialog/Panel/Buttons/Retry"), drive::Failure);
    // The two waits bracket the ten seconds: at 9 the button is still disabled, and at 9 + 1.5 =
    // 10.5 it is back.
    Play("wait 1.5\nexpect RequestFailed/Dialog/Panel/Buttons/Retry/Face/Normal");
    EXPECT_EQ(again->AttemptCount(), 2) << "nothing is sent until the player presses again";

    // Once the server is back, Retry completes the call.
    StartServer();
    ASSERT_TRUE(ServerListens());
    Play("tap RequestFailed/Dialog/Panel/Buttons/Retry");
    ASSERT_TRUE(PlayUntil([&] { return !waiting.IsRunning(); }, 20s));
    EXPECT_TRUE(again->IsSuccessful());
    EXPECT_TRUE(again->Data().User.has_value());
    EXPECT_FALSE(popup->IsVisible());
}
TEST_F(OnlineHubTest, ARefusedRequestIsTriedAgainInTheSameSessionWithoutANewLogIn) {
    StartServer();
    ASSERT_TRUE(ServerListens());
    Play("wait-ready\nwait-gone AppStart/Loading/Back");
    auto online = ManagerCollection::Get<OnlineServiceManager>();
    ASSERT_TRUE(PlayUntil(LoggedInToBoth, 20s));
    // The placeholder avoids reading through a null user and differs from a real session, so a
    // log-out would show in the comparisons below.
    const auto session = [&] {
        const auto* user = online->CurrentTessixUser();
        return user ? user->SessionID() : std::string("(nobody)");
    };
    const std::string before = session();

    // The server refuses a cool-down below zero, however often it is asked.
    const auto call = online->GetEventService()->OpenChest(0, -1);
    const engine::RoutineHandle waiting =
        online->StartRoutine(AppServer::BasicAsyncOperation::RetryableWait(call, true));
    RequestFailedPopup* popup = RequestFailedPopup::Instance();
    ASSERT_TRUE(popup);
    ASSERT_TRUE(PlayUntil([&] { return popup->IsVisible(); }, 20s));
    EXPECT_EQ(call->GetRequest()->Status()->Error, AppServer::Error::BadRequest);
    bool loggedOut = false;
    Play("tap RequestFailed/Dialog/Panel/Buttons/Retry");
    ASSERT_TRUE(PlayUntil(
        [&] {
            // Checked on every poll and kept once true, because a log-out followed by a quick
            // log-in would leave no trace by the time the call completes.
            loggedOut = loggedOut || !LoggedInToBoth();
            return call->AttemptCount() == 2 && call->IsComplete();
        },
        20s));
    EXPECT_FALSE(loggedOut) << "a refused request does not log the player out";
    EXPECT_EQ(session(), before);
    // Compares the session that the retried request itself carried, not just the one the game
    // holds now.
    EXPECT_EQ(call->GetRequest()->User()->SessionID(), before);

    // The server would refuse this call each time, so giving it up is the way to end the routine.
    Play("tap RequestFailed/Dialog/Panel/Buttons/Back");
    ASSERT_TRUE(PlayUntil([&] { return !waiting.IsRunning(); }, 20s));
    EXPECT_FALSE(call->IsSuccessful());
}

} // namespace
} // namespace vusk::game

namespace vusk::game {
namespace {

TEST_F(OnlineHubTest, BothLogInsRunAtStartAndAnExpiredSessionComesBackWithoutAPopup) {
    StartServer();
    ASSERT_TRUE(ServerListens());
    Play("wait-ready");
    auto online = ManagerCollection::Get<OnlineServiceManager>();
    ASSERT_TRUE(PlayUntil([&] { return online->IsDedicatedServerConnected(); }, 20s));
    auto* users = online->GetService<AppServer::UserService>();
    ASSERT_TRUE(users->User());
    EXPECT_EQ(users->User()->TessixID, CurrentAccount());

    ASSERT_EQ(Admin({"expire-session", std::to_string(CurrentAccount())}), 0);
    // Taken before the call that meets the expiry, so that the session the game gets afterwards
    // can be told from it.
    const std::string oldSession = online->CurrentTessixUser()->SessionID();
    const auto call = users->SendLogin();
    const engine::RoutineHandle waiting =
        online->StartRoutine(AppServer::BasicAsyncOperation::RetryableWait(call, false));
    bool asked = false;
    ASSERT_TRUE(PlayUntil(
        [&] {
            // The popup may not exist yet, hence the null check. The flag keeps a popup that shows
            // for a moment and goes again before the routine ends.
            asked = asked || (RequestFailedPopup::Instance() && RequestFailedPopup::Instance()->IsVisible());
            return !waiting.IsRunning();
        },
        30s));
    EXPECT_FALSE(asked);
    EXPECT_TRUE(call->IsSuccessful());
    // Together with the next check this shows that the call was sent again under the new session:
    // its request's session equals the current one, which is no longer the old one.
    EXPECT_EQ(call->GetRequest()->User()->SessionID(), online->CurrentTessixUser()->SessionID());
    EXPECT_NE(online->CurrentTessixUser()->SessionID(), oldSession);
    EXPECT_TRUE(online->IsDedicatedServerConnected());
}

} // namespace
} // namespace vusk::game
