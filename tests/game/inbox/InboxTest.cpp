/*
 * Plays the whole inbox through the running game: arrival from a real server, claiming, chests,
 * commands, links, expiry and what survives a kill or restart. A start handler gives the game its
 * online service each time it starts, so a test that needs the server calls StartServer before
 * Begin. Messages come either from the server through Post and Refresh, or straight from the
 * device through AddClientOnlyMessage. Tests read balances before the claim and compare
 * differences, because a gift may be paid at once, after its chest, or at the next start.
 */
#include "game/inbox/InboxManager.h"

#include "base/Format.h"
#include "base/Json.h"
#include "desktop/services/CurlHttp.h"
#include "desktop/services/LocalOnlineServer.h"
#include "desktop/services/LocalWebBrowser.h"
#include "engine/Engine.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/app/time/ZVKTime.h"
#include "game/collectables/artifacts/Artifact.h"
#include "game/collectables/artifacts/ArtifactManager.h"
#include "game/dungeon/areas/GameAreaManager.h"
#include "game/economy/level/PlayerLevel.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "game/gameserver/OnlineServiceRefresher.h"
#include "game/gameserver/TessixLoginRequest.h"
#include "game/inbox/InboxManagerHelpers.h"
#include "game/offers/MonthlyCardManager.h"
#include "game/profile/Profile.h"
#include "game/profile/Wallet.h"
#include "server/ServerProcess.h"
#include "server/ServerTesting.h"
#include "support/GameTest.h"
#include "vorlan/storage/DictionaryValue.h"
#include "vorlan/storage/KeyValueStorage.h"
#include "vorlan/tessix/services/User.h"

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

namespace vusk::game {
namespace {

using namespace std::chrono_literals;
using Ext = IInboxMessageExtentions;

// A file that cannot be opened gives an empty text, so callers need no check of their own.
std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

/// The device's HTTP, except that a call to one path waits to be sent until the test lets it go, as over a network
/// that is slow for that call alone.
class HoldingHttp final : public platform::IHttp {
public:
    // The path is compared with the end of the URL, so the held call is recognised whatever
    // address the server has.
    explicit HoldingHttp(std::string heldPath) : m_heldPath(std::move(heldPath)) {}

    // Sets a flag and sends nothing by itself; the waiting calls go out at the next Poll.
    void Release() { m_released = true; }

    std::shared_ptr<platform::IHttpTransfer> Post(const std::string& url, const platform::HttpHeaders& headers,
                                                  std::string body) override {
        if (m_released || !url.ends_with(m_heldPath)) {
            return m_http.Post(url, headers, std::move(body));
        }
        // The caller and the list share the same object, so the caller's handle follows the real
        // transfer once Poll fills in sent.
        return m_held.emplace_back(std::make_shared<Held>(url, headers, std::move(body)));
    }
    std::shared_ptr<platform::IHttpTransfer> Get(const std::string& url, const platform::HttpHeaders& headers,
                                                 double stallTimeoutSeconds) override {
        return m_http.Get(url, headers, stallTimeoutSeconds);
    }
    void Poll() override {
        if (m_released) {
            // The list is emptied before the calls are posted, so no later Poll sends them a
            // second time.
            for (const auto& held : std::exchange(m_held, {})) {
                held->sent = m_http.Post(held->url, held->headers, held->body);
            }
        }
        m_http.Poll();
    }
    // A held call counts as busy although the real HTTP has not seen it yet.
    bool IsBusy() const override { return !m_held.empty() || m_http.IsBusy(); }

private:
    // Stands for the transfer until it is sent. From then on every query is passed to the real
    // one.
    struct Held final : platform::IHttpTransfer {
        Held(std::string url, platform::HttpHeaders headers, std::string body)
            : url(std::move(url)), headers(std::move(headers)), body(std::move(body)) {}

        bool IsDone() const override { return sent ? sent->IsDone() : aborted; }
        // Before the call is sent there is an error only if it was aborted; otherwise the text is
        // empty.
        const std::string& Error() const override { return sent ? sent->Error() : aborted ? ABORTED : NONE; }
        const std::string& Text() const override { return sent ? sent->Text() : NONE; }
        const std::map<std::string, std::string>& Headers() const override {
            // The method returns a reference, so the empty map has to outlive the call.
            static const std::map<std::string, std::string> none;
            return sent ? sent->Headers() : none;
        }
        // The cast gives both branches the type void, as the conditional expression requires.
        void Abort() override { sent ? sent->Abort() : void(aborted = true); }

        inline static const std::string NONE;
        inline static const std::string ABORTED = "Aborted";
        std::string url;
        platform::HttpHeaders headers;
        std::string body;
        // Null until Poll has posted the call, which is how the methods above tell the two phases
        // apart.
        std::shared_ptr<platform::IHttpTransfer> sent;
        bool aborted = false;
    };

    desktop::CurlHttp m_http;
    std::string m_heldPath;
    std::vector<std::shared_ptr<Held>> m_held;
    bool m_released = false;
};

/// The game on a fresh data folder, with the real server when a test starts one.
class InboxTest : public test::GameTest {
protected:
    InboxTest() {
        // This runs at every start, including restarts, and looks at m_server at that moment.
        // Without a server the game gets a loopback URL, and the tests that never call StartServer
        // play offline.
        m_game.OnStarting.Add(this, [this] {
            engine::Engine::Current().Provide<platform::IOnlineServer>(
                std::make_shared<desktop::LocalOnlineServer>(desktop::LocalOnlineServer::Options{
                    .serverUrl = m_server ? m_server->Url() : "http://127.0.0.1:9",
                    .secretsPath = server::test::WriteTestSecrets(m_serverFolder.Path()),
                }));
        });
    }

    void StartServer() {
        // The device's clock agrees with the server's, as a phone's does.
        m_game.Clock().Set(static_cast<double>(
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                .count()));
        // The handler in the constructor needs this pointer when the game starts, so the server
        // has to be up before Begin.
        m_server = std::make_unique<server::test::ServerProcess>(m_serverFolder.Path());
        ASSERT_TRUE(m_server->WaitReady()) << m_server->Log();
    }

    /// Ready to play, and logged in to the platform when there is a server.
    void Begin() {
        Play("wait-ready\nwait-gone AppStart/Loading/Back");
        if (m_server) {
            ASSERT_TRUE(PlayUntil([] { return Online().LoggedIntoTessix(); }, 20s));
        }
    }

    // Runs frames until the condition holds or the limit passes. The limit is real time, not the
    // game's clock, because the server is a separate process that needs real time to answer. A
    // condition that is never true makes this a plain wait of the given length, which some tests
    // use on purpose.
    bool PlayUntil(const std::function<bool()>& done, std::chrono::seconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done() && std::chrono::steady_clock::now() < end) {
            m_game.Frames();
            // The pause leaves processor time to the server and keeps the loop from spinning.
            std::this_thread::sleep_for(1ms);
        }
        return done();
    }

    static OnlineServiceManager& Online() { return *ManagerCollection::Get<OnlineServiceManager>(); }
    static InboxManager& Inbox() { return *ManagerCollection::Get<InboxManager>(); }
    static double Balance(Currency currency) { return Profile::Instance()->GetWallet(currency).Value(); }

    // Needs a logged-in user, so call it only after Begin has run with a server.
    std::string PlayerId() const { return std::to_string(Online().CurrentTessixUser()->TessixID()); }

    /// Posts a message as the server's operator does, for three days: one without an expiry has expired already for
    /// the game unless it says that it never expires.
    void Post(std::vector<std::string> words) {
        // Words of a player id, 300 and a JSON text become: post-message, the id, 300, the text,
        // --expires, +3d. The recipient may also be "all".
        words.insert(words.begin(), "post-message");
        words.insert(words.end(), {"--expires", "+3d"});
        std::string output;
        ASSERT_EQ(m_server->Command(words, &output), 0) << output;
    }

    /// Time passes on the server and on the device alike, with the game minimised.
    void PassTime(double seconds) {
        // The server's clock moves before the device's, so whatever the game asks on its return is
        // answered by the new time. Fractions of a second are cut off.
        std::string output;
        ASSERT_EQ(m_server->Command({"clock", Format("+{0}s", static_cast<std::int64_t>(seconds))}, &output), 0)
            << output;
        Play(Format("away {0}", static_cast<std::int64_t>(seconds)));
    }

    /// The device's clock a year behind the server's, as in a game that was never set right, and the server's time
    /// known.
    void BeginAYearBehind() {
        StartServer();
        // This has to follow StartServer, which sets the device's clock to the present, and
        // precede Begin, so that the game starts with the wrong date.
        m_game.Clock().Set(m_game.Clock().UnixSeconds() - 365 * ZVKTime::SECONDS_PER_DAY);
        Begin();
        ASSERT_TRUE(PlayUntil([] { return ZVKTime::ShouldTrustServerTime(); }, 20s));
    }

    /// One refresh of the inbox from the platform, to its end.
    void Refresh() {
        InboxManager& inbox = Inbox();
        const engine::RoutineHandle refresh = inbox.StartRoutine(inbox.RefreshMessages());
        // The handle reports the end of the routine, which includes any new log-in and second
        // request made on the way, so the messages can be checked right after.
        ASSERT_TRUE(PlayUntil([&] { return !refresh.IsRunning(); }, 20s));
    }

    // Finds the first message with this title among those the inbox shows. Null means that it is
    // not shown, though it may still be held in AllMessages, as a read one can be.
    InboxMessageRef Listed(std::string_view title) const {
        for (const InboxMessageRef& message : Inbox().GetInboxMessages()) {
            if (Ext::GetOrNull(*message, InboxFields::Title) == title) {
                return message;
            }
        }
        return nullptr;
    }

    static std::shared_ptr<ClientOnlyInboxMessage> DeviceMessage(InboxMessageType type, InboxData data,
                                                                 TimeSpan lifetime = TimeSpan::FromDays(1)) {
        auto message =
            std::make_shared<ClientOnlyInboxMessage>(InboxManagerHelpers::NewGuid(), type, -1, std::move(data));
        // The expiry is set relative to the game's own time. A negative lifetime makes a message
        // that has expired already, so one of -1 hour ended an hour ago.
        message->SetExpiryDate(ZVKTime::UtcNow() + lifetime);
        return message;
    }

    // The browser writes each opened address as a line of a log in the data folder. Reading it
    // shows what was opened over the whole test, restarts included; no log gives an empty list.
    std::vector<std::string> OpenedLinks() const {
        std::vector<std::string> lines;
        std::istringstream text(ReadFile(m_dataFolder.Path() + "/" + desktop::LocalWebBrowser::LOG_FILE));
        for (std::string line; std::getline(text, line);) {
            lines.push_back(line);
        }
        return lines;
    }

    // Declared before m_server so that it is destroyed after it: the process ends first, then its
    // folder goes.
    server::test::TemporaryFolder m_serverFolder;
    std::unique_ptr<server::test::ServerProcess> m_server;
};

TEST_F(InboxTest, APostedGiftRaisesTheBadgeOpensAsAChestAndPaysOnceAcrossAKillAndARestart) {
    StartServer();
    Begin();
    Post({PlayerId(), "300", R"({"title":"Sorry about the flood","text":"Fifty gems","PremiumCurrency":50})"});
    Refresh();
    ASSERT_NE(Listed("Sorry about the flood"), nullptr);
    EXPECT_EQ(Inbox().UnseenMessageCount(), 1);
    const IGameAreaState& area = ManagerCollection::Get<GameAreaManager>()->GetArea(GameAreas::Inbox);
    EXPECT_EQ(area.BadgeType(), BadgeTypes::Count);
    EXPECT_EQ(area.BadgeCount(), 1);
    Play("expect-exactly TopBar/Settings/Badge/Count/Label 1");

    // Taken before the claim, so the later checks look for exactly 50 more.
    const double gems = Balance(Currency::PremiumCurrency);
    Play(
        "open Settings\ntap Tabs/Inbox\nwait 0.5\nexpect Row0/Title \"Sorry about the flood\"\ntap Row0/Buttons/Claim\n"
        "wait-for ChestSummary");
    // The claimed message leaves the list at once, while its chest is still closed and the gems
    // are still owed.
    EXPECT_EQ(Inbox().GetInboxMessages().size(), 0u);

    // Killed before the chest was opened: the owed gift is paid at the next start, and only then.
    KillAndRestart();
    Play("wait-ready");
    EXPECT_DOUBLE_EQ(Balance(Currency::PremiumCurrency), gems + 50);
    ASSERT_TRUE(PlayUntil([] { return Online().LoggedIntoTessix(); }, 20s));
    // The platform may not have heard of the claim before the kill; the refresh tells it, and drops the copy.
    Refresh();
    EXPECT_EQ(Listed("Sorry about the flood"), nullptr);
    EXPECT_FALSE(ManagerCollection::Get<GameAreaManager>()->GetArea(GameAreas::Inbox).BadgeType() == BadgeTypes::Count);
    // Two seconds of frames let the exchange with the server finish before the next start.
    PlayUntil([] { return false; }, 2s);

    Restart();
    Play("wait-ready");
    ASSERT_TRUE(PlayUntil([] { return Online().LoggedIntoTessix(); }, 20s));
    Refresh();
    // AllMessages is searched rather than the shown list, because a read copy kept on the device
    // would not show up in Listed.
    EXPECT_EQ(std::ranges::count_if(
                  Inbox().AllMessages(),
                  [](const auto& m) { return Ext::GetOrNull(*m, InboxFields::Title) == "Sorry about the flood"; }),
              0)
        << "the server lists a read message no more";
    EXPECT_DOUBLE_EQ(Balance(Currency::PremiumCurrency), gems + 50);
}

TEST_F(InboxTest, AGlobalGiftPaysEachPlayerOnceAndAnAutoClaimedOneIsClaimedOnlyOnArrival) {
    StartServer();
    Begin();
    Post({"all", "301", R"({"title":"For everyone","PremiumCurrency":20})"});
    Post({"all", "301", R"({"title":"Straight in","PremiumCurrency":5,"AutoClaim":"Yes"})"});
    // Read before the refresh, since the auto-claimed gift is claimed during it. The total to
    // expect is 20 + 5 = 25.
    const double gems = Balance(Currency::PremiumCurrency);
    Refresh();
    EXPECT_EQ(Listed("Straight in"), nullptr) << "claimed as it arrived";
    const InboxMessageRef gift = Listed("For everyone");
    ASSERT_NE(gift, nullptr);
    EXPECT_TRUE(Inbox().ClaimMessage(gift));
    EXPECT_FALSE(Inbox().ClaimMessage(gift)) << "a read message is not claimed again";

    Restart();
    Play("wait-ready");
    EXPECT_DOUBLE_EQ(Balance(Currency::PremiumCurrency), gems + 25);
    ASSERT_TRUE(PlayUntil([] { return Online().LoggedIntoTessix(); }, 20s));
    // The second round shows that a refresh does not bring back what the first one left out.
    for (int refresh = 0; refresh < 2; ++refresh) {
        Refresh();
        EXPECT_TRUE(Inbox().GetInboxMessages().empty());
    }
    // Both gifts are remembered as read by this player, the auto-claimed one too; that record has
    // to survive the restart, or they would pay again.
    EXPECT_EQ(Inbox().GloballyReadMessages().size(), 2u);
    Play("wait 2");
    EXPECT_DOUBLE_EQ(Balance(Currency::PremiumCurrency), gems + 25);
}

TEST_F(InboxTest, NothingArrivesBeforeTheSaveHasLoadedSoThatNoClaimIsWrittenOver) {
    StartServer();
    Begin();
    Post({"all", "301", R"({"title":"For everyone","PremiumCurrency":20})"});
    Post({"all", "301", R"({"title":"Straight in","PremiumCurrency":5,"AutoClaim":"Yes"})"});
    const double gems = Balance(Currency::PremiumCurrency);
    Refresh();
    ASSERT_TRUE(Inbox().ClaimMessage(Listed("For everyone")));

    // At the next start the game's tables are slow to come, so the platform and the log-in's refresh come first.
    auto http = std::make_shared<HoldingHttp>("/app_config/get");
    // Has to be added before Restart, because the new engine takes its HTTP service while it
    // starts.
    m_game.OnStarting.Add(this, [http] { engine::Engine::Current().Provide<platform::IHttp>(http); });
    Restart();
    ASSERT_TRUE(PlayUntil(
        [] {
            // The managers may not exist yet in the first frames after the restart, hence the
            // check for null.
            const auto online = ManagerCollection::Get<OnlineServiceManager>();
            return online && online->LoggedIntoTessix() && online->Refresher()->IsRefreshing();
        },
        20s));
    PlayUntil([] { return false; }, 2s);
    // Confirms the situation under test: the player is logged in and a refresh has begun, but the
    // save is not loaded. Without this the next check could pass for the wrong reason.
    ASSERT_FALSE(Profile::Instance()->IsLoaded());
    EXPECT_TRUE(Inbox().AllMessages().empty()) << "a message taken in now would be claimed again, over the save";

    http->Release();
    Play("wait-ready");
    EXPECT_DOUBLE_EQ(Balance(Currency::PremiumCurrency), gems + 25);
    Refresh();
    EXPECT_TRUE(Inbox().GetInboxMessages().empty());
    // The two claims made before the restart are still recorded, so the save was not overwritten
    // by an emptier state.
    EXPECT_EQ(Inbox().GloballyReadMessages().size(), 2u);
    EXPECT_DOUBLE_EQ(Balance(Currency::PremiumCurrency), gems + 25);
}

TEST_F(InboxTest, ARefreshWhoseSessionHasEndedLogsInAgainAndAsksOnce) {
    StartServer();
    Begin();
    Post({PlayerId(), "300", R"({"title":"After the break","PremiumCurrency":1})"});
    const std::int64_t player = Online().CurrentTessixUser()->TessixID();
    std::string output;
    // Ends the session on the server alone; the game still believes in it until its next request
    // is refused.
    ASSERT_EQ(m_server->Command({"expire-session", std::to_string(player)}, &output), 0) << output;
    const DateTime before = ZVKTime::UtcNow();
    Refresh();
    EXPECT_GE((ZVKTime::UtcNow() - before).TotalSeconds(), 5) << "it paused after forcing the new log-in";
    EXPECT_FALSE(Inbox().IsRefreshing());
    ASSERT_NE(Listed("After the break"), nullptr) << "the second request, with the new session, got it";
    // The new log-in has to lead back to the same account, not to a new one.
    EXPECT_EQ(Online().CurrentTessixUser()->TessixID(), player);
}

TEST_F(InboxTest, TheTabListsNewestFirstWithThePinnedMessageApartAndTheTimeLeft) {
    // No server is started, so the list holds just what the test adds.
    Begin();
    Play("open Settings\ntap Tabs/Inbox\nwait 0.5\nexpect Inbox/Empty \"No letters today.\"\nscreenshot "
         "inbox-empty.png\nback");
    const auto add = [](std::string title, InboxData extra = {}, TimeSpan lifetime = TimeSpan::FromDays(1)) {
        // The title goes into the same data as the extra fields, so a caller passes only what is
        // special about its message.
        extra[std::string(InboxFields::Title)] = JsonValue(std::move(title));
        Inbox().AddClientOnlyMessage(DeviceMessage(InboxMessageType::CustomerSupport, std::move(extra), lifetime));
    };
    add("Oldest");
    add("Pinned", {{"PinnedMessage", JsonValue(1)}});
    // Only a number pins: the platform's text "1" does not.
    add("Text one", {{"PinnedMessage", JsonValue("1")}});
    // With 2 hours 30 minutes left the label is expected to contain "2h", and the half hour gives
    // room for the time that the test itself takes.
    add("Newest", {{"ShowTimer", JsonValue("Yes")}}, TimeSpan::FromHours(2) + TimeSpan::FromMinutes(30));
    EXPECT_EQ(Inbox().UnseenMessageCount(), 4);

    // Three rows remain in the list, in the reverse of the order in which they were added. The
    // pinned one has its own place and no claim button, and a row without ShowTimer has no timer.
    Play("open Settings\ntap Tabs/Inbox\nwait 0.5\nexpect-no Inbox/Empty\n"
         "expect-exactly Inbox/List/Viewport/Content/Row0/Title Newest\n"
         "expect-exactly Inbox/List/Viewport/Content/Row1/Title \"Text one\"\n"
         "expect-exactly Inbox/List/Viewport/Content/Row2/Title Oldest\n"
         "expect-exactly Inbox/Pinned/Title Pinned\n"
         "expect-no Inbox/Pinned/Buttons/Claim\n"
         "expect Inbox/List/Viewport/Content/Row0/Timer/Time 2h\n"
         "expect-no Inbox/List/Viewport/Content/Row1/Timer\n"
         "screenshot inbox-full.png");
    EXPECT_EQ(Inbox().UnseenMessageCount(), 0) << "opening the tab marks what it lists as seen";
    Play("wait 1");
    // The badge is compared after some frames have run, since it follows the unseen count.
    EXPECT_NE(ManagerCollection::Get<GameAreaManager>()->GetArea(GameAreas::Inbox).BadgeType(), BadgeTypes::Count);
}

TEST_F(InboxTest, TheTimeLeftCountsByTheServersClockOnADeviceWhoseClockIsBehind) {
    StartServer();
    // The device is now 5 days behind. A message that expires in 3 days by the server's clock is 8
    // days away by the device's, so a label of "3d 0h" shows which clock is used.
    m_game.Clock().Set(m_game.Clock().UnixSeconds() - 5 * 24 * 3600);
    Begin();
    Post({PlayerId(), "300", R"({"title":"Three days","ShowTimer":"Yes"})"});
    Refresh();
    Play("open Settings\ntap Tabs/Inbox\nwait 0.5\nexpect-exactly Inbox/List/Viewport/Content/Row0/Title \"Three "
         "days\"\n"
         "expect-exactly Inbox/List/Viewport/Content/Row0/Timer/Time \"3d 0h\"");
}

/// Opens the chest on show to its summary and continues, as a player taps through it.
constexpr const char* OPEN_CHEST = "wait-for ChestSummary/Panel/TapHint/Label\nwait 1.2\ntap ChestSummary/Backdrop\n"
                                   "wait 1.4\ntap ChestSummary/Backdrop\nwait 0.8\ntap ChestSummary/Backdrop\n"
                                   "wait 0.8\ntap ChestSummary/Backdrop\nwait 0.8\ntap ChestSummary/Backdrop\n"
                                   "wait-for Summary/Continue\nwait 0.6\ntap Summary/Continue\nwait-gone ChestSummary";

TEST_F(InboxTest, ClaimAllOpensOneGiftAfterAnotherWhereverItStartsAndRunsOnceAtATime) {
    Begin();
    const double gems = Balance(Currency::PremiumCurrency);
    // The two gifts are worth 3 and 4 gems, which gives the 7 expected at the end.
    for (const int amount : {3, 4}) {
        Inbox().AddClientOnlyMessage(
            DeviceMessage(InboxMessageType::CustomerSupport,
                          {{"title", JsonValue(Format("Gift {0}", amount))}, {"PremiumCurrency", JsonValue(amount)}}));
    }
    Inbox().AddClientOnlyMessage(InboxManagerHelpers::FakeDeepLinkMessage("https://example.invalid/"));
    // Counts by message type, so the link that was added with the gifts is left out.
    const auto gifts = [] {
        return std::ranges::count(Inbox().GetInboxMessages(), InboxMessageType::CustomerSupport,
                                  &IInboxMessage::MessageType);
    };

    // Started from the dungeon, with no settings in sight: it waits for the chest alone.
    Inbox().ClaimAllRewardMessages();
    // The second call must not start a second run beside the first; two runs would not wait for
    // each other's chests.
    Inbox().ClaimAllRewardMessages();
    EXPECT_TRUE(Inbox().IsClaimingAll());
    Play("wait 1");
    // One gift has already left the list, because a claim removes it before its chest is opened.
    EXPECT_EQ(gifts(), 1) << "the second waits for the first one's chest";
    Play(OPEN_CHEST);
    Play("wait 1");
    EXPECT_EQ(gifts(), 0);
    Play(OPEN_CHEST);
    // With no popup named, the script expects none to be open.
    Play("wait 1\nexpect-popups");
    EXPECT_FALSE(Inbox().IsClaimingAll());
    EXPECT_DOUBLE_EQ(Balance(Currency::PremiumCurrency), gems + 7);
    EXPECT_EQ(Inbox().GetInboxMessages().size(), 1u) << "a link is never claimed with the rest";
}

TEST_F(InboxTest, AMonthlyCardsDailyChestCanBeClaimedForItsWholeMonthOnADeviceWhoseClockIsAYearBehind) {
    BeginAYearBehind();
    // The card gives one chest message for each day that passes, which is what the counts below
    // follow.
    ManagerCollection::Get<MonthlyCardManager>()->AddMonthly("MonthlyCard");
    const auto chests = [] {
        std::vector<InboxMessageRef> found;
        for (const InboxMessageRef& message : Inbox().GetInboxMessages()) {
            if (Ext::IsBoolToggled(*message, InboxFields::MonthlyCardReward, false)) {
                found.push_back(message);
            }
        }
        return found;
    };
    // The extra minute puts the time clearly past the end of the first day.
    PassTime(ZVKTime::SECONDS_PER_DAY + 60);
    ASSERT_TRUE(PlayUntil([&] { return chests().size() == 1; }, 20s)) << chests().size();
    const InboxMessageRef first = chests().front();
    // Measured by the server's time: by the device's clock, a year behind, the same expiry would
    // be about 395 days away. The tolerance of 0.01 days is a little over 14 minutes.
    EXPECT_NEAR((first->ExpiryDate() - Ext::CurrentServerTime()).TotalDays(), 30, 0.01);

    // With a day of its month left, it is still there, and pays its gems.
    PassTime(28 * ZVKTime::SECONDS_PER_DAY);
    // 1 day and 28 more make 29 days and 29 chests, so the first has not expired and none was
    // skipped during the long absence.
    ASSERT_TRUE(PlayUntil([&] { return chests().size() == 29; }, 20s)) << chests().size();
    const double gems = Balance(Currency::PremiumCurrency);
    ASSERT_TRUE(Inbox().ClaimMessage(first));
    Play(OPEN_CHEST);
    EXPECT_DOUBLE_EQ(Balance(Currency::PremiumCurrency), gems + 100);
    // Claiming the first takes one of 29 and leaves the others alone.
    EXPECT_EQ(chests().size(), 28u);
}

TEST_F(InboxTest, EveryKindThatTheDeviceMakesLastsItsTimeByTheServersClockOnADeviceWhoseClockIsBehind) {
    BeginAYearBehind();
    // Pairs a message with the lifetime in days that it should have.
    struct Row {
        const char* kind;
        InboxMessageRef message;
        double days;
    };
    // The messages are made here, after the server's time is known, because each gets its expiry
    // when it is built.
    const Row rows[] = {
        {"card", InboxManagerHelpers::MonthlyCardMessage("Card", "29 days", "monthly_card_daily", 30), 30},
        {"defence", InboxManagerHelpers::FakeDefenceMessage(5), 7},
        {"daily login", InboxManagerHelpers::FakeDailyLoginMessage("Default"), 7},
        {"link", InboxManagerHelpers::FakeDeepLinkMessage("https://example.invalid/"), 7},
        {"gift", InboxManagerHelpers::FakeCustomerMessageMessage(0, 5, 0, 0, "", "", "", "", "", ""), 7},
        {"command", InboxManagerHelpers::FakeCommandMessage(0, JsonValue("0"), false, true), 7},
        {"store export", InboxManagerHelpers::FakeExportKVSLocallyMessage(), 1},
        {"production export", InboxManagerHelpers::FakeExportGeneratorInfoLocallyMessage(), 1},
    };
    for (const Row& row : rows) {
        EXPECT_FALSE(Ext::HasExpired(*row.message)) << row.kind;
        // The tolerance of 0.001 days is about 86 seconds, far less than the year between the two
        // clocks.
        EXPECT_NEAR((row.message->ExpiryDate() - Ext::CurrentServerTime()).TotalDays(), row.days, 0.001) << row.kind;
    }
}

TEST_F(InboxTest, ExpiredMessagesAndThoseForAnotherVersionCannotBeClaimed) {
    Begin();
    const double gems = Balance(Currency::PremiumCurrency);
    auto expired =
        DeviceMessage(InboxMessageType::CustomerSupport, {{"PremiumCurrency", JsonValue(9)}}, TimeSpan::FromHours(-1));
    Inbox().AddClientOnlyMessage(expired);
    // The inbox takes the expired message in, but claiming it is refused.
    EXPECT_FALSE(Inbox().ClaimMessage(expired));
    // A message that has never been given an expiry has expired too.
    auto undated = std::make_shared<ClientOnlyInboxMessage>("undated", InboxMessageType::CustomerSupport, -1,
                                                            InboxData{{"PremiumCurrency", JsonValue(9)}});
    Inbox().AddClientOnlyMessage(undated);
    EXPECT_FALSE(Inbox().ClaimMessage(undated));

    // The required version of 999.0 is far above the running one, so all three comparisons fail
    // and the message is not shown.
    for (const char* parameter : {"EqualOrGreater", "Equal", "Greater"}) {
        Inbox().AddClientOnlyMessage(
            DeviceMessage(InboxMessageType::CustomerSupport, {{"title", JsonValue(parameter)},
                                                              {"RequiredVersion", JsonValue("999.0")},
                                                              {"RequiredVersion_Parameter", JsonValue(parameter)}}));
        EXPECT_EQ(Listed(parameter), nullptr) << parameter;
    }
    Inbox().AddClientOnlyMessage(DeviceMessage(
        InboxMessageType::CustomerSupport, {{"title", JsonValue("Other edition")}, {"RequiredCountry", JsonValue(3)}}));
    EXPECT_EQ(Listed("Other edition"), nullptr);
    Inbox().AddClientOnlyMessage(
        DeviceMessage(InboxMessageType::CustomerSupport, {{"title", JsonValue("Old ones")},
                                                          {"RequiredVersion", JsonValue("999.0")},
                                                          {"RequiredVersion_Parameter", JsonValue("Lower")}}));
    // The same version with "Lower" is met, which shows that the field is compared and not simply
    // refused.
    EXPECT_NE(Listed("Old ones"), nullptr);
    // A gift could be paid a few frames after its claim, so the balance is read only after a wait.
    Play("wait 2");
    EXPECT_DOUBLE_EQ(Balance(Currency::PremiumCurrency), gems);
}

TEST_F(InboxTest, AGiftThatCannotBeGrantedChangesNothingAndStays) {
    Begin();
    const auto artifacts = ManagerCollection::Get<ArtifactManager>();
    ASSERT_FALSE(artifacts->Artifacts().empty());
    const std::shared_ptr<Artifact> relic = artifacts->Artifacts().front();
    const int level = relic->Level();
    const double gems = Balance(Currency::PremiumCurrency);
    // Each refusal logs this error, which would otherwise fail the test.
    m_game.AllowError("CanNotClaimMessageException");

    // Each gift has at least one part that cannot be granted, and several also have a part that
    // could be. A gift is all or nothing, so in the last one the 5 gems must not be paid because
    // of the unknown chest.
    const std::vector<InboxData> refused{
        // The relic comes first, then a kind that does not exist: no claim may level the relic.
        {{"PremiumCurrency", JsonValue(5)},
         {"DefenderId", JsonValue(relic->Id() + ",common_imp")},
         {"DefenderType", JsonValue("Relic|Dragon")},
         {"DefenderLevel", JsonValue("3")}},
        {{"PremiumCurrency", JsonValue(-50)}},
        // An amount that is not a whole number that fits pays nothing in its place: the gift waits instead.
        {{"PremiumCurrency", JsonValue("99999999999")}},
        {{"RaidKeyCurrency", JsonValue("two")}},
        {{"SoftCurrency", JsonValue(-3600)}},
        {{"DefenderId", JsonValue(relic->Id())},
         {"DefenderType", JsonValue("Relic")},
         {"DefenderLevel", JsonValue("99999999999")}},
        {{"DefenderId", JsonValue("common_imp")}, {"DefenderLevel", JsonValue("1.5")}},
        {{"DefenderId", JsonValue("common_imp")}, {"DefenderAssignType", JsonValue("Double")}},
        {{"PremiumCurrency", JsonValue(5)}, {"ChestId", JsonValue("gift_box, no_such_chest")}},
    };
    for (const InboxData& data : refused) {
        auto message = DeviceMessage(InboxMessageType::CustomerSupport, data);
        Inbox().AddClientOnlyMessage(message);
        // The second attempt shows that a refused claim leaves nothing behind that would let a
        // repeated one through.
        for (int attempt = 0; attempt < 2; ++attempt) {
            EXPECT_FALSE(Inbox().ClaimMessage(message)) << JSON::Serialise(JsonValue(data));
        }
        EXPECT_FALSE(message->IsRead());
    }
    Play("wait 2");
    EXPECT_EQ(relic->Level(), level);
    EXPECT_DOUBLE_EQ(Balance(Currency::PremiumCurrency), gems);
    // Every refused gift is still listed, so the player loses nothing by trying.
    EXPECT_EQ(Inbox().GetInboxMessages().size(), refused.size());

    // The same relic in a gift that can be granted is unlocked and raised, once.
    auto granted = DeviceMessage(InboxMessageType::CustomerSupport, {{"DefenderId", JsonValue(relic->Id())},
                                                                     {"DefenderType", JsonValue("relic")},
                                                                     {"DefenderLevel", JsonValue("2")},
                                                                     {"DefenderAssignType", JsonValue("Add")}});
    Inbox().AddClientOnlyMessage(granted);
    EXPECT_TRUE(Inbox().ClaimMessage(granted));
    EXPECT_FALSE(Inbox().ClaimMessage(granted));
    // "Add" raises the level by the 2 that was asked for. A second payment would show as 4. The
    // type is written in lower case here, so its case does not matter.
    EXPECT_EQ(relic->Level(), level + 2);
}

TEST_F(InboxTest, CommandsSetGoldSkipTheFirstStepsAndWriteBothExportsWhileBadNumbersChangeNothing) {
    StartServer();
    Begin();
    Post({PlayerId(), "400", R"({"title":"Gold","Command":"4","CommandParameter":"777.5"})"});
    Post({PlayerId(), "400", R"({"title":"Skip","Command":1})"});
    Post({PlayerId(), "400", R"({"title":"Store","Command":"2"})"});
    Post({PlayerId(), "400", R"({"title":"Rooms","Command":"3"})"});
    Refresh();
    // Checked before the claims, so that the area being open afterwards is the work of the "Skip"
    // command.
    ASSERT_FALSE(ManagerCollection::Get<GameAreaManager>()->GetArea(GameAreas::PvPRaids).IsAvailable());
    for (const char* title : {"Gold", "Skip", "Store", "Rooms"}) {
        const InboxMessageRef command = Listed(title);
        ASSERT_NE(command, nullptr) << title;
        EXPECT_TRUE(Inbox().ClaimMessage(command)) << title;
        EXPECT_EQ(Listed(title), nullptr) << title;
    }
    // The command sets the balance to 777.5 rather than adding to it, and the fraction is kept.
    EXPECT_DOUBLE_EQ(Balance(Currency::SoftCurrency), 777.5);
    EXPECT_TRUE(ManagerCollection::Get<GameAreaManager>()->GetArea(GameAreas::PvPRaids).IsAvailable());

    // The exports are for the owner's eyes only, and the store's copy keeps the account's log-in token back.
    const std::string kvs = m_dataFolder.Path() + "/KVS.data";
    const std::string rooms = m_dataFolder.Path() + "/GeneratorInfo.data";
    for (const std::string& path : {kvs, rooms}) {
        struct stat status{};
        ASSERT_EQ(stat(path.c_str(), &status), 0) << path;
        // The mask keeps the permission bits and drops the file type. 0600 lets the owner read and
        // write and gives others nothing.
        EXPECT_EQ(status.st_mode & 0777, 0600u) << path;
    }
    const auto user = Vorlan::KeyValueStorage::TryGetKeyValue<Vorlan::DictionaryValue>(TessixLoginRequest::STORE_KEY);
    ASSERT_NE(user, nullptr);
    const std::string token = user->Get<std::string>("token");
    // An empty token would be found in any text and a very short one could turn up by chance, so
    // the search below needs one of some length.
    ASSERT_GE(token.size(), 8u);
    const std::string exported = ReadFile(kvs);
    EXPECT_EQ(exported.find(token), std::string::npos);
    EXPECT_NE(exported.find(user->Get<std::string>("guid:id")), std::string::npos) << "the rest stays";
    EXPECT_EQ(user->Get<std::string>("token"), token) << "the store itself keeps it";
    const std::optional<InboxManagerHelpers::GeneratorInfo> info =
        InboxManagerHelpers::GetSavedGeneratorInfo(InboxManagerHelpers::GENERATOR_INFO_FILE);
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->contains("DateTime Collected"));
    EXPECT_EQ(info->at("Save Path"), InboxManagerHelpers::GeneratorInfoSavePath("GeneratorInfo.data"));

    // A number that is not finite, below zero, beyond a whole number's range or not a number at all is refused,
    // and the message stays for a better day.
    m_game.AllowError("Can not ");
    // Remembered so that the refused commands 5 and 6 can be shown to leave the player's level as
    // it was.
    const int level = ManagerCollection::Get<PlayerLevel>()->DetermineLevel();
    // 3e9 and 1e10 are finite but exceed the int maximum of 2147483647. The empty text and the
    // hexadecimal form are not accepted as numbers either.
    const std::vector<std::pair<int, const char*>> refused{
        {4, "nan"}, {4, "inf"}, {4, "-Infinity"}, {4, "-5"},  {4, "lots"}, {4, ""},
        {5, "3e9"}, {5, "-1"},  {6, "1e10"},      {6, "NaN"}, {5, "0x10"},
    };
    for (const auto& [command, parameter] : refused) {
        auto message = InboxManagerHelpers::FakeCommandMessage(command, JsonValue(parameter), false, true);
        Inbox().AddClientOnlyMessage(message);
        EXPECT_FALSE(Inbox().ClaimMessage(message)) << command << " " << parameter;
        EXPECT_FALSE(message->IsRead());
    }
    EXPECT_DOUBLE_EQ(Balance(Currency::SoftCurrency), 777.5);
    EXPECT_EQ(ManagerCollection::Get<PlayerLevel>()->DetermineLevel(), level);

    // A command the game does not know counts as done and goes; one that is not a whole number runs nothing and stays.
    for (const auto& [command, done] :
         std::vector<std::pair<const char*, bool>>{{"7", true}, {"4.5", false}, {"gold", false}}) {
        auto message = DeviceMessage(InboxMessageType::CommandMessage,
                                     {{"Command", JsonValue(command)}, {"CommandParameter", JsonValue("5")}});
        Inbox().AddClientOnlyMessage(message);
        // The result of the claim and the read mark have to agree: a message that is done is read,
        // and one that was refused stays unread.
        EXPECT_EQ(Inbox().ClaimMessage(message), done) << command;
        EXPECT_EQ(message->IsRead(), done) << command;
    }
    EXPECT_DOUBLE_EQ(Balance(Currency::SoftCurrency), 777.5);
}

TEST_F(InboxTest, AClientMessageArrivesOnceWhenItsAreaUnlocks) {
    Begin();
    const auto count = [] {
        // Counts in AllMessages, so a stored message would be found even if the inbox did not show
        // it.
        return std::ranges::count(Inbox().AllMessages(), std::string("pvp_welcome"), &IInboxMessage::GUID);
    };
    EXPECT_EQ(count(), 0);
    Play("unlock PvPRaids");
    EXPECT_EQ(count(), 1);
    Restart();
    Play("wait-ready");
    EXPECT_EQ(count(), 1) << "stored, and not made again";
    Play("open Settings\ntap Tabs/Inbox\nwait 0.5\nexpect Row0/Title \"A gift for the arena\"\ntap Row0/Buttons/Claim\n"
         "wait-for ChestSummary\nwait 1.5\nscreenshot inbox-chest.png");
    // After the claim the message is gone from the store too. The check after the next restart
    // therefore relies on a separate memory that it was once sent.
    EXPECT_EQ(count(), 0);
    Restart();
    Play("wait-ready\nwait 1");
    EXPECT_EQ(count(), 0) << "a fired message never fires again";
}

TEST_F(InboxTest, AWebLinkOpensOnceThroughTheBrowserAndOtherAddressesNever) {
    StartServer();
    Begin();
    for (const char* link : {"https://example.invalid/news", "file:///etc/passwd", "javascript:alert(1)"}) {
        auto message = InboxManagerHelpers::FakeDeepLinkMessage(link);
        Inbox().AddClientOnlyMessage(message);
        // The claim reports success for all three links, so its result does not say whether the
        // browser was used; the log read below does.
        EXPECT_TRUE(Inbox().ClaimMessage(message)) << link;
        EXPECT_FALSE(message->IsRead()) << "a link stays in the inbox";
    }
    // Just the web address reached the browser. The file and script addresses were dropped without
    // an entry.
    EXPECT_EQ(OpenedLinks(), std::vector<std::string>{"https://example.invalid/news"});

    // One that asks to be opened on arrival opens at the first refresh only, however often the server lists it.
    Post({PlayerId(), "402", R"({"title":"News","Deeplink":"http://example.invalid/patch","AutoClaim":"Yes"})"});
    // Two refreshes here and one after the restart list the same message three times, and a single
    // opening is expected in all.
    Refresh();
    Refresh();
    Restart();
    Play("wait-ready");
    ASSERT_TRUE(PlayUntil([] { return Online().LoggedIntoTessix(); }, 20s));
    Refresh();
    const std::vector<std::string> opened = OpenedLinks();
    // The log lies in the data folder and outlasts the restart, so this count covers both runs of
    // the game.
    EXPECT_EQ(std::ranges::count(opened, "http://example.invalid/patch"), 1) << opened.size();
    // The row offers Go for the link, and no Claim.
    Play("open Settings\ntap Tabs/Inbox\nwait 0.5\nexpect Row0/Buttons/Go\nexpect-no Row0/Buttons/Claim");
}

} // namespace
} // namespace vusk::game
