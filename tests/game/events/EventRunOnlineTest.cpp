#include "base/Format.h"
#include "desktop/services/CurlHttp.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/render/Material.h"
#include "game/app/format/NumberFormatter.h"
#include "game/app/format/TimeFormatter.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/characters/Defender.h"
#include "game/collectables/setups/DefenseSetup.h"
#include "game/collectables/setups/DefenseSetupManager.h"
#include "game/economy/generators/CurrencyGeneratorExtensions.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/events/PVEEventRaidManager.h"
#include "game/events/SpecialLeaderboardEventManager.h"
#include "game/events/views/EventPopups.h"
#include "game/events/views/EventResultsPopup.h"
#include "game/profile/Profile.h"
#include "game/pvp/OnlinePvPTest.h"
#include "game/pvp/factions/FactionsManager.h"
#include "game/pvp/views/RaiderPicker.h"
#include "game/raids/PVPRaid.h"
#include "game/raids/RaidManager.h"
#include "game/rewards/chests/ChestRewardManager.h"
#include "game/store/PurchaseManager.h"
#include "game/ui/InputManager.h"
#include "game/ui/SceneTransitionManager.h"
#include "game/ui/scroll/SproingyScrollRect.h"
#include "game/ui/widgets/ZVKButton.h"
#include "platform/IHttp.h"
#include "programs/drive/Targets.h"
#include "vorlan/storage/KeyValueStorage.h"
#include "vorlan/ui/text/SmartText.h"

#include <algorithm>
#include <cmath>
#include <csignal>
#include <numeric>
#include <optional>
#include <set>

namespace vusk::game::test {
namespace {

using State = PVEEventRaidManager::State;

class EventRunOnlineTest : public OnlinePvPTest {
protected:
    PVEEventRaidManager& Events() { return *ManagerCollection::Get<PVEEventRaidManager>(); }
    SpecialLeaderboardEventManager& Special() { return *ManagerCollection::Get<SpecialLeaderboardEventManager>(); }
    Wallet& Keys() { return Profile::Instance()->GetWallet(Currency::RaidKeyCurrency); }

    /// Logs in and waits for the special event's board.
    void LogInToEvent() {
        LogIn();
        // The event ranks the player among a school's members, so a player has joined one first.
        Play("unlock PvPRaids");
        FactionsManager::Instance()->SetFaction(Faction::Tiger);
        // The school reaches the server with the dungeon, a few seconds later; the board of its members follows.
        Play("wait 6");
        const auto online = ManagerCollection::Get<OnlineServiceManager>();
        ASSERT_TRUE(PlayUntil([&] {
            online->RefreshServicesImmediately();
            return Special().HasEvent() && Special().HasLeaderboards() && !Special().LeaderboardEntries().empty();
        }));
    }

    /// Moves the server's clock into the last hours of the running event, where its clock counts hours and minutes
    /// (with days left it counts days and hours). The game takes the server's clock as it starts.
    void IntoTheEventsLastHours() {
        constexpr int LEFT = 5 * 3600;
        const int remaining = Special().RemainingSecondsInCurrentEvent();
        if (remaining <= LEFT) {
            return;
        }
        ASSERT_EQ(m_server->Command({"clock", "+" + std::to_string(remaining - LEFT) + "s"}), 0);
        Restart();
        LogInToEvent();
        ASSERT_LE(Special().RemainingSecondsInCurrentEvent(), LEFT + 60) << "the game's clock follows the server's";
    }

    /// Five monsters, who are enough to take the event dungeon's first rooms.
    void HireParty() {
        Play("win rare_troll\nwin common_goblin_guard\nwin common_bat\nwin common_skeleton\nwin common_mushroom");
    }

    /// The view follows the raiders from room to room, and takes no taps while it moves.
    void WaitForInput() {
        PlayUntil([] { return ManagerCollection::Get<InputManager>()->IsEnabled(); });
    }

    /// The hub's picker, reached as a player reaches it: the event hub, and the start or go-on button of its tab.
    void OpenPicker() {
        if (!drive::FindShown("EventHub/Page/AttackerPicker/Continue").empty()) {
            return;
        }
        if (drive::FindShown("EventHub/Page/Main/Raiding").empty()) {
            Play("open EventHub\nwait-for EventHub/Page/Main/Raiding");
        }
        Play("wait 1");
        Play(drive::FindShown("EventHub/Page/Main/Raiding/Scroll/Viewport/Content/Start/Ongoing").empty()
                 ? "tap EventHub/Page/Main/Raiding/Scroll/Viewport/Content/Start/New"
                 : "tap EventHub/Page/Main/Raiding/Scroll/Viewport/Content/Start/Ongoing");
        Play("wait-for EventHub/Page/AttackerPicker/Continue");
    }

    /// The start of an assault: the fallen revived for gems unless told otherwise, the party filled with the strongest
    /// who still stand and the matchup closed. Ends in the raid, with no raider sent.
    void EnterAssault(bool reviveFallen = true) {
        OpenPicker();
        if (reviveFallen && !drive::FindShown("EventHub/Page/AttackerPicker/Picker/Party/Revive").empty()) {
            Play(Format("give PremiumCurrency {0}\ntap EventHub/Page/AttackerPicker/Picker/Party/Revive",
                        Events().DetermineCostToReviveAll()));
        }
        m_pointsShown.clear();
        m_gainsShown.clear();
        Play("tap EventHub/Page/AttackerPicker/Picker/Party/Tools/Fill\ntap EventHub/Page/AttackerPicker/Continue\n"
             "wait-for PVEMatchmaking/Panel/Buttons/Go\ntap PVEMatchmaking/Panel/Buttons/Go");
        EXPECT_TRUE(PlayUntil([&] { return Events().CurrentState() == State::Raiding; }));
        // What the counter starts from, before any raider is sent.
        EXPECT_TRUE(PlayUntil([] { return !drive::FindShown("RaidUI/Top/Points/Count").empty(); }));
        SamplePoints();
    }

    /// One assault as a player plays it: entered as above, every raider is sent as soon as it may go, and the raid runs
    /// until none of them stands. Ends at the results; gives the assault's score.
    int Assault(bool reviveFallen = true) {
        EnterAssault(reviveFallen);
        return PlayOutAssault();
    }

    /// Every assault that a new run owns, each taken on from its results with Continue. Ends at the last one's
    /// results.
    void PlayEveryAssaultTheRunOwns() {
        for (Assault(); Events().AssaultsRemaining() > 0; Assault()) {
            Play("tap EventResults/Panel/Buttons/Continue");
            ASSERT_TRUE(PlayUntil([&] { return Events().CurrentState() == State::Nothing; }));
        }
    }

    /// The rest of an entered assault, as above.
    int PlayOutAssault() {
        SendRaidersToTheEnd();
        Play("wait-for EventResults/Panel/Buttons/End");
        Picture("event-results");
        return Events().CurrentRun() ? Events().CurrentRun()->assaults.back() : -1;
    }

    /// Every raider of an entered assault sent as soon as it may go, until the frame in which its results are asked
    /// for.
    void SendRaidersToTheEnd() {
        for (const char* raider : {"R1", "R2", "R3", "R4", "R5"}) {
            const std::string portrait = std::string("RaidUI/Bottom/Raiders/") + raider;
            // Each waits out the one before it.
            Play("wait 3");
            if (std::string_view(raider) == "R2") {
                Picture("event-assault");
            }
            WaitForInput();
            if (!drive::FindShown(portrait).empty() && Events().CurrentState() == State::Raiding) {
                Play("tap " + portrait);
            }
        }
        EXPECT_TRUE(PlayUntil(
            [&] {
                SamplePoints();
                return Events().CurrentState() == State::DisplayingRaidResults;
            },
            std::chrono::seconds(120)))
            << "the raid ends once no raider stands";
    }

    /// At an assault's results: the server is gone when its score is sent, and the player gives the call up. Ends with
    /// the score owed and the server back.
    void GiveUpSendingWithTheServerGone() {
        EndServer(SIGTERM);
        Play("tap EventResults/Panel/Buttons/Continue\nwait-for RequestFailed/Dialog/Panel/Buttons/Back 30\n"
             "tap RequestFailed/Dialog/Panel/Buttons/Back");
        ASSERT_TRUE(PlayUntil([&] { return Events().CurrentState() == State::Nothing; }));
        StartServer();
        ASSERT_TRUE(ServerListens()) << m_server->Log();
    }

    /// The next assault earns points, is saved as the window loses its focus, and is cut short by a kill. Ends logged
    /// in again, with the assault forfeited.
    void KillDuringAnAssaultThatEarned() {
        const int before = Events().GetAssaultPoints();
        // Points come from a room not taken before, or from the boss. How far the earlier assaults went rests on how
        // their raiders were paced, and the next room may be more than the hired party can take at all, so a stronger
        // monster leads this one.
        Play("win epic_dragon");
        EnterAssault();
        WaitForInput();
        Play("tap RaidUI/Bottom/Raiders/R1");
        ASSERT_TRUE(PlayUntil([&] { return Events().GetAssaultPoints() > before; }, std::chrono::seconds(60)));
        Play("away 0");
        KillAndRestart();
        LogInToEvent();
        ASSERT_TRUE(Events().IsForfeited());
    }

    /// What the assault's counter and its rising gains show at this frame.
    void SamplePoints() {
        for (const engine::Node* count : drive::FindShown("RaidUI/Top/Points/Count")) {
            const std::string shown = count->GetComponent<Vorlan::SmartText>()->GetText();
            if (m_pointsShown.empty() || m_pointsShown.back() != shown) {
                m_pointsShown.push_back(shown);
            }
        }
        for (const engine::Node* gain : drive::FindShown("Points/Ticks/GainTick")) {
            m_gainsShown.insert(gain->GetComponent<Vorlan::SmartText>()->GetText());
        }
    }

    /// A counter's number without its grouping marks.
    static int Number(const std::string& shown) {
        std::string digits;
        std::ranges::copy_if(shown, std::back_inserter(digits), [](char c) { return c >= '0' && c <= '9'; });
        return digits.empty() ? -1 : std::stoi(digits);
    }

    /// How many ends of the event's assaults the analytics have been told of so far.
    int AssaultEndsReported() const {
        return static_cast<int>(std::ranges::count_if(
            AnalyticsEvents("LevelEnd"), [](const JsonValue& end) { return end["Mode"].AsString() == "RozoruRadi"; }));
    }

    /// Ends the running event by the testers' command (a day on would end it only on some days of the week), and
    /// waits for its result, with its final board.
    void EndTheEvent() {
        ASSERT_EQ(m_server->Command({"end-event"}), 0);
        const auto online = ManagerCollection::Get<OnlineServiceManager>();
        ASSERT_TRUE(PlayUntil([&] {
            online->RefreshServicesImmediately();
            return Special().HasUndisplayedEventResults();
        })) << "the ended event's result";
    }

    /// The player gives up each call that fails and asks to be tried again, until none has asked for a while.
    void GiveUpFailedCalls() {
        while (PlayUntil([] { return !drive::FindShown("RequestFailed/Dialog/Panel/Buttons/Back").empty(); },
                         std::chrono::seconds(2))) {
            Play("tap RequestFailed/Dialog/Panel/Buttons/Back\nwait-gone RequestFailed/Dialog/Panel");
        }
    }

    /// How many lines of the server's log hold the text.
    int Logged(std::string_view text) const { return m_server->Logged(text); }

    /// The first assault's score sent, which puts the player on the board, so that the event's end brings its results;
    /// then a second assault played, and a kill at its results, which leaves its decision open and its score unsent.
    /// Ends logged in again; gives the second assault's score.
    int SendOneScoreAndLeaveTheNextToAKill() {
        const int first = Assault();
        Play("tap EventResults/Panel/Buttons/Continue");
        EXPECT_TRUE(PlayUntil([&] { return Special().UserScore().score == first; }));
        EXPECT_TRUE(PlayUntil([&] { return Events().CurrentState() == State::Nothing; }));
        const int played = Assault();
        EXPECT_GT(played, 0);
        KillAndRestart();
        LogInToEvent();
        return played;
    }

    /// What the end of an earlier event left held for this one, in a save from before held scores were kept apart (one
    /// sum under one name), as the game reads it back after a restart.
    void HoldWhatAnEarlierEventLeft(int score, const std::string& name = "earlier-event-0") {
        Events().SaveProfile();
        Vorlan::KeyValueStorage::SetValue("PVEEventRaidManager.LastAssaultScore", score);
        Vorlan::KeyValueStorage::SetValue("PVEEventRaidManager.LastAssaultScoreId", name);
        Vorlan::KeyValueStorage::SetValue("PVEEventRaidManager.EventExpiredDuringAssault", true);
        Events().LoadProfile();
    }

    /// Reads the ended event's results and claims their prize, as a player does.
    void ClaimTheEventsResults() {
        Play("tap EventTournamentResults/Panel/Buttons/Continue\nwait 1\ntap "
             "EventTournamentResults/Panel/Buttons/Claim");
    }

    /// Whether, refreshing, the board of an event after the one ended comes to show the score.
    bool TheNextEventsBoardShows(int ended, int score) {
        const auto online = ManagerCollection::Get<OnlineServiceManager>();
        return PlayUntil([&] {
            online->RefreshServicesImmediately();
            return Special().HasEvent() && Special().CurrentEventID() != ended && Special().UserScore().score == score;
        });
    }

    std::vector<std::string> m_pointsShown;
    std::set<std::string> m_gainsShown;

    RaiderPicker& Picker() {
        return *drive::FindOne("EventHub/Page/AttackerPicker/Picker").GetComponent<RaiderPicker>();
    }
};

TEST_F(EventRunOnlineTest, TheFirstRunIsFreeEachAssaultScoresOnceAndTheRunEndsWithItsLastAssault) {
    LogInToEvent();
    IntoTheEventsLastHours();
    HireParty();
    EXPECT_EQ(Special().LastSeenEventID(), -1) << "the hub was never opened, so the event is new";

    Play("open EventHub\nwait-for EventHub/Page/Main/Raiding/Scroll/Viewport/Content/Start/New");
    EXPECT_EQ(Special().LastSeenEventID(), Special().CurrentEventID());
    // The clock that counts down the event, and the board of the player's school.
    const int remaining = Special().RemainingSecondsInCurrentEvent();
    ASSERT_GT(remaining, 60);
    const std::string shown = Play("screen");
    EXPECT_TRUE(shown.find(TimeFormatter::TimeToString(remaining)) != std::string::npos ||
                shown.find(TimeFormatter::TimeToString(remaining - 1)) != std::string::npos)
        << "the clock shows the event's time left";
    const auto clock = [] {
        return drive::FindOne("EventHub/Page/Main/Raiding/Scroll/Viewport/Content/Header/Clock/Time")
            .GetComponent<Vorlan::SmartText>()
            ->GetText();
    };
    Play("scroll-to EventHub/Page/Main/Raiding/Scroll/Viewport/Content/Header/Clock");
    const std::string before = clock();
    // It counts in hours and minutes while hours are left, so a minute shows it move.
    Play("wait 61");
    EXPECT_NE(clock(), before) << "the clock ticks";
    EXPECT_EQ(clock(), TimeFormatter::TimeToString(Special().RemainingSecondsInCurrentEvent(), 0));
    Play("tap EventHub/Page/Main/Tabs/Tabs/Leaderboard\nexpect EventHub/Page/Main/Leaderboard/Podium/First/Rank #1\n"
         "tap EventHub/Page/Main/Tabs/Tabs/Ladder\nexpect EventHub/Page/Main/Ladder/Next/Counter 0/6\n"
         "tap EventHub/Page/Main/Tabs/Tabs/Raiding");
    EXPECT_EQ(Events().DetermineCostToEntry(), 0) << "the first run of the day is free";
    Play("expect EventHub/Page/Main/Raiding/Scroll/Viewport/Content/Start/New/Free");
    const double keys = Keys().Value();
    Play("tap EventHub/Page/Main/Raiding/Scroll/Viewport/Content/Start/New\nwait-for "
         "EventHub/Page/AttackerPicker/Continue");
    ASSERT_TRUE(Events().HasRun());
    EXPECT_EQ(Keys().Value(), keys);
    EXPECT_GT(Events().DetermineCostToEntry(), 0) << "the next run costs raid keys";
    EXPECT_EQ(Events().AssaultsRemaining(), 3);

    const int first = Assault();
    ASSERT_GT(first, 0) << "the party took a room at least";
    // The counter over the raid shows the run's points as they come, each gain rising from it as a "+".
    ASSERT_FALSE(m_pointsShown.empty());
    EXPECT_EQ(m_pointsShown.back(), NumberFormatter::CurrencyToString(first, 0));
    for (std::size_t i = 1; i < m_pointsShown.size(); ++i) {
        EXPECT_LT(Number(m_pointsShown[i - 1]), Number(m_pointsShown[i])) << "the points only grow";
    }
    ASSERT_FALSE(m_gainsShown.empty());
    for (const std::string& gain : m_gainsShown) {
        EXPECT_TRUE(gain.starts_with("+") && std::stoi(gain.substr(1)) > 0) << gain;
    }
    Play(Format("expect-exactly EventResults/Panel/Body/Scores/Assault1/Score {0}", first));
    EXPECT_EQ(AssaultEndsReported(), 0) << "an assault's end waits for its score";
    Play("tap EventResults/Panel/Buttons/Continue");
    ASSERT_TRUE(PlayUntil([&] { return Special().UserScore().score == first; }));
    EXPECT_GT(Special().UserScore().rank, 0) << "the board ranks the player";
    EXPECT_EQ(AssaultEndsReported(), 1) << "the score has gone, and the assault's end with it";
    EXPECT_EQ(Events().GetTotalPoints(), first);
    ASSERT_TRUE(PlayUntil([&] { return Events().CurrentState() == State::Nothing; }));

    // The second assault adds its own score to the board; the first is not sent again. Its counter goes on from
    // the points that the run holds already.
    const int second = Assault();
    ASSERT_FALSE(m_pointsShown.empty());
    EXPECT_EQ(Number(m_pointsShown.front()), first);
    EXPECT_EQ(m_pointsShown.back(), NumberFormatter::CurrencyToString(first + second, 0));
    Play(Format("expect-exactly EventResults/Panel/Body/Scores/Assault1/Score {0}\n"
                "expect-exactly EventResults/Panel/Body/Scores/Assault2/Score {1}",
                first, second));
    Play("tap EventResults/Panel/Buttons/End");
    ASSERT_TRUE(PlayUntil([&] { return Special().UserScore().score == first + second; }));
    EXPECT_EQ(Events().CurrentRun()->submittedAssaults, 2);
    EXPECT_EQ(Events().GetTotalPoints(), first + second);
    EXPECT_EQ(AssaultEndsReported(), 2);
}

// A player who leaves the game as an assault ends and comes back an hour later finds the welcome back over its
// results, which came up in the same frame. Once it is put away, the results still take the decision.
TEST_F(EventRunOnlineTest, ResultsThatTheWelcomeBackCoveredAsTheyCameUpStillTakeTheDecision) {
    LogInToEvent();
    HireParty();
    // Rooms that earn while the player is away, who is then welcomed back.
    CurrencyGeneratorExtensions::Multibuy(*CurrencyGeneratorManager::Instance()->GetGenerator(0, 0));
    EnterAssault();
    SendRaidersToTheEnd();
    m_game.Away(3600);
    Play("wait-for WelcomeBackMessage/Panel/Buttons/Video/Double");
    const auto screens = ManagerCollection::Get<SceneTransitionManager>();
    EXPECT_THAT(screens->PopupStack(), testing::ElementsAre("EventResults", "WelcomeBackMessage"));
    Play("back\nwait-for EventResults/Panel/Buttons/End\ntap EventResults/Panel/Buttons/End");
    EXPECT_TRUE(PlayUntil([&] { return !Events().CurrentRun() || !Events().CurrentRun()->isPendingDecision; }))
        << "the results took the tap and did nothing";
    EXPECT_TRUE(PlayUntil([&] { return !screens->GetStackedPopup<EventResultsPopup>(); }));
}

TEST_F(EventRunOnlineTest, TheSchoolsBoardShowsWhenItsTabOpensWithNoRefreshForcedAfterJoining) {
    LogIn();
    Play("unlock PvPRaids");
    FactionsManager::Instance()->SetFaction(Faction::Tiger);
    // Long enough for the school to reach the server with the dungeon, far short of the regular refresh.
    Play("wait 8");
    ASSERT_TRUE(PlayUntil([&] { return Special().HasEvent(); }));
    Play("open EventHub\nwait-for EventHub/Page/Main/Tabs/Tabs/Leaderboard\ntap "
         "EventHub/Page/Main/Tabs/Tabs/Leaderboard\n"
         "wait-for EventHub/Page/Main/Leaderboard/Podium/First 15\n"
         "expect EventHub/Page/Main/Leaderboard/Podium/First/Rank #1");
    EXPECT_FALSE(Special().LeaderboardEntries().empty());
}

TEST_F(EventRunOnlineTest, BelowTheRunTheTabShowsTheLevelAndTheDailyStoreAndLeadsToTheOwnDefence) {
    LogInToEvent();
    constexpr const char* column = "EventHub/Page/Main/Raiding/Scroll/Viewport/Content/";
    Play(Format("open EventHub\nwait-for {0}Start/New", column));
    // Without a run the difficulty turns round both ways, and the new one slides in.
    Play(Format("wait 1\ntap {0}Difficulty/Left\nexpect-exactly {0}Difficulty/Name Nightmare\nwait 1\n"
                "tap {0}Difficulty/Right\ntap {0}Difficulty/Right\nexpect-exactly {0}Difficulty/Name Hard",
                column));
    Play(Format("scroll-to {0}Level\nexpect {0}Level/Face/Bar/Amount", column));
    // No attack on the player is told through the special event, so its tab never offers to collect one.
    Play(Format("scroll-to {0}Store\nexpect-no {0}Defence/Collect", column));
    Picture("event-hub-foot");
    Play(Format("scroll-to {0}Defence/SetUp\ntap {0}Defence/SetUp\nwait-for DefenseSetupUI/Panel/Buttons/Done\n"
                "wait-gone EventHub",
                column));
}

TEST_F(EventRunOnlineTest, AKillDuringAnAssaultForfeitsItAndAKillAtTheResultsReturnsToTheDecision) {
    LogInToEvent();
    HireParty();
    OpenPicker();
    Play("tap EventHub/Page/AttackerPicker/Picker/Party/Tools/Fill\ntap EventHub/Page/AttackerPicker/Continue\n"
         "wait-for PVEMatchmaking/Panel/Buttons/Go\ntap PVEMatchmaking/Panel/Buttons/Go");
    ASSERT_TRUE(PlayUntil([&] { return Events().CurrentState() == State::Raiding; }));
    WaitForInput();
    // An event's assault holds on the pause button but cannot be given up there.
    Play("tap RaidUI/Top/Pause\nwait-for PvPBattlePause/Panel/Buttons/Resume\n"
         "expect-no PvPBattlePause/Panel/Buttons/Forfeit\ntap PvPBattlePause/Panel/Buttons/Resume\n"
         "wait-gone PvPBattlePause/Panel");
    EXPECT_EQ(Events().CurrentState(), State::Raiding);
    Play("tap RaidUI/Bottom/Raiders/R1\nwait 8");

    KillAndRestart();
    LogInToEvent();
    ASSERT_TRUE(Events().HasRun());
    EXPECT_TRUE(Events().IsForfeited()) << "the assault that was under way is given up, not played again";
    Play("open EventHub");
    ASSERT_TRUE(PlayUntil([&] { return !Events().IsForfeited() && Events().CurrentState() == State::Nothing; }));
    EXPECT_EQ(Events().CurrentRun()->assaults.size(), 1U) << "the forfeited assault counts as played";
    EXPECT_EQ(Events().GetTotalPoints(), 0) << "and pays nothing";
    EXPECT_EQ(Special().UserScore().score, 0);

    // At the results, a kill leaves the decision open; the hub's start button shows the results again.
    const int played = Assault();
    ASSERT_GT(played, 0);
    KillAndRestart();
    LogInToEvent();
    ASSERT_TRUE(Events().CurrentRun()->isPendingDecision);
    EXPECT_EQ(Events().GetTotalPoints(), played) << "the points were paid before the results showed";
    Play("open EventHub\nwait-for EventHub/Page/Main/Raiding/Scroll/Viewport/Content/Start/Ongoing\ntap "
         "EventHub/Page/Main/Raiding/Scroll/Viewport/Content/Start/Ongoing");
    // The results take their time, as after a raid.
    Play("wait 0.9\nexpect-no EventResults/Panel");
    Play("wait-for EventResults/Panel/Buttons/End\ntap EventResults/Panel/Buttons/End");
    ASSERT_TRUE(PlayUntil([&] { return Special().UserScore().score == played; }));
    EXPECT_EQ(Events().GetTotalPoints(), played) << "the resumed results pay nothing again";
}

TEST_F(EventRunOnlineTest, AForfeitedAssaultNeverReachesTheBoardWhileAnEarlierScoreThatFailedToSendGoesOnce) {
    LogInToEvent();
    HireParty();
    const int first = Assault();
    ASSERT_GT(first, 0);
    ASSERT_NO_FATAL_FAILURE(GiveUpSendingWithTheServerGone());
    ASSERT_EQ(Events().CurrentRun()->submittedAssaults, 0) << "the first score is still owed to the board";

    ASSERT_NO_FATAL_FAILURE(KillDuringAnAssaultThatEarned());
    const int forfeited = Events().GetAssaultPoints() - first;
    ASSERT_GT(forfeited, 0) << "the save during the assault holds its points";
    Play("open EventHub");
    ASSERT_TRUE(PlayUntil([&] { return !Events().IsForfeited() && Events().CurrentState() == State::Nothing; }));
    // What is owed, and what is not, outlives another kill.
    KillAndRestart();
    LogInToEvent();

    // The next assault sends what is owed: the first score and its own, and nothing of the forfeited one.
    const int third = Assault();
    Play("tap EventResults/Panel/Buttons/End");
    ASSERT_TRUE(PlayUntil([&] { return !Events().HasRun(); }, std::chrono::seconds(30)))
        << Events().CurrentRun()->submittedAssaults << " of " << Events().CurrentRun()->assaults.size() << " sent";
    EXPECT_EQ(Special().UserScore().score, first + third) << forfeited << " forfeited points reached the board";
    EXPECT_EQ(Events().GetTotalPoints(), first + third);
}

// The back key on the raid-key shortfall that another assault met declines it, as its close button does: the results
// come back and take the decision.
TEST_F(EventRunOnlineTest, TheBackKeyOnTheKeyShortfallOfAnotherAssaultReturnsToTheResultsDecision) {
    LogInToEvent();
    HireParty();
    ASSERT_NO_FATAL_FAILURE(PlayEveryAssaultTheRunOwns());
    Keys().SetValue(0);
    Play("tap EventResults/Panel/Buttons/Continue\nwait-for EventNotEnoughLotus/Panel/Buttons/Buy\nwait 1\nback\n"
         "wait-gone EventNotEnoughLotus/Panel\nwait-for EventResults/Panel/Buttons/End\nwait 1\n"
         "tap EventResults/Panel/Buttons/End");
    EXPECT_TRUE(PlayUntil([&] { return !Events().HasRun(); })) << "the results took the tap and did nothing";
}

// A section that opens over the results or over the raid-key shortfall that another assault met, as the store does
// from an offer that came up over them, takes every popup away unanswered. The results' end still comes: the own
// dungeon is back, and the decision waits for the run's button, which takes it up again.
TEST_F(EventRunOnlineTest, ResultsOrTheirKeyShortfallTakenAwayUnansweredLeaveTheDecisionToTheRunsButton) {
    LogInToEvent();
    HireParty();
    const auto takenAway = [&](const std::string& how, const char* answer) {
        Play(how + "open Store\nwait-gone EventResults/Panel\nexpect-popups");
        ASSERT_TRUE(PlayUntil([&] { return Events().CurrentState() == State::Nothing; }))
            << "the results' end came: " << how;
        ASSERT_TRUE(Events().HasRun());
        EXPECT_TRUE(Events().CurrentRun()->isPendingDecision);
        Play(std::string("back\nopen EventHub\nwait-for EventHub/Page/Main/Raiding\nwait 1\n"
                         "tap EventHub/Page/Main/Raiding/Scroll/Viewport/Content/Start/Ongoing\n"
                         "wait-for EventResults/Panel/Buttons/End\nwait 1\ntap ") +
             answer);
    };
    Assault();
    takenAway("", "EventResults/Panel/Buttons/Continue");
    ASSERT_TRUE(PlayUntil(
        [&] { return Events().CurrentState() == State::Nothing && !Events().CurrentRun()->isPendingDecision; }));
    ASSERT_GT(Events().AssaultsRemaining(), 0);

    ASSERT_NO_FATAL_FAILURE(PlayEveryAssaultTheRunOwns());
    Keys().SetValue(0);
    takenAway("tap EventResults/Panel/Buttons/Continue\nwait-for EventNotEnoughLotus/Panel/Buttons/Buy\nwait 1\n",
              "EventResults/Panel/Buttons/End");
    EXPECT_TRUE(PlayUntil([&] { return !Events().HasRun(); }));
}

} // namespace
} // namespace vusk::game::test

namespace vusk::game::test {
namespace {

/// The device's HTTP as it is, for a test's own HTTP to change one call of.
class DeviceHttp : public platform::IHttp {
public:
    std::shared_ptr<platform::IHttpTransfer> Post(const std::string& url, const platform::HttpHeaders& headers,
                                                  std::string body) override {
        return m_http.Post(url, headers, std::move(body));
    }
    std::shared_ptr<platform::IHttpTransfer> Get(const std::string& url, const platform::HttpHeaders& headers,
                                                 double stallTimeoutSeconds) override {
        return m_http.Get(url, headers, stallTimeoutSeconds);
    }
    void Poll() override { m_http.Poll(); }
    bool IsBusy() const override { return m_http.IsBusy(); }

protected:
    static const std::map<std::string, std::string>& NoHeaders() {
        static const std::map<std::string, std::string> none;
        return none;
    }

    desktop::CurlHttp m_http;
};

/// The device's HTTP, except that once cut, one call to a path reaches the server but its answer never reaches the
/// game, as when the game is killed between the two.
class CuttingHttp final : public DeviceHttp {
public:
    explicit CuttingHttp(std::string path) : m_path(std::move(path)) {}

    void Cut() { m_cut = true; }
    /// The server has answered the call whose answer was cut off, and that answer was no error.
    bool ServerTookIt() const {
        return m_lost && m_lost->IsDone() && m_lost->Error().empty() && !m_lost->Text().empty() &&
               !JSON::Deserialise(m_lost->Text()).Find("error");
    }

    std::shared_ptr<platform::IHttpTransfer> Post(const std::string& url, const platform::HttpHeaders& headers,
                                                  std::string body) override {
        if (!m_cut || m_lost || !url.ends_with(m_path)) {
            return m_http.Post(url, headers, std::move(body));
        }
        m_lost = m_http.Post(url, headers, std::move(body));
        return std::make_shared<Unanswered>();
    }

private:
    struct Unanswered final : platform::IHttpTransfer {
        bool IsDone() const override { return aborted; }
        const std::string& Error() const override { return aborted ? ABORTED : NONE; }
        const std::string& Text() const override { return NONE; }
        const std::map<std::string, std::string>& Headers() const override { return NoHeaders(); }
        void Abort() override { aborted = true; }

        inline static const std::string NONE;
        inline static const std::string ABORTED = "Aborted";
        bool aborted = false;
    };

    std::string m_path;
    bool m_cut = false;
    std::shared_ptr<platform::IHttpTransfer> m_lost;
};

/// A score that the server counted but whose answer a kill cut off is owed still, and goes again with the next: the
/// server tells the copy by the assault's name, and the board holds the score once.
TEST_F(EventRunOnlineTest, AScoreThatCountedButWhoseAnswerAKillCutOffReachesTheBoardOnce) {
    auto http = std::make_shared<CuttingHttp>("/4/event/update_pve_score");
    m_game.OnStarting.Add(this, [http] { engine::Engine::Current().Provide<platform::IHttp>(http); });
    LogInToEvent();
    HireParty();
    const int first = Assault();
    ASSERT_GT(first, 0);
    http->Cut();
    Play("tap EventResults/Panel/Buttons/Continue");
    ASSERT_TRUE(PlayUntil([&] { return http->ServerTookIt(); })) << "the server counted the score";
    ASSERT_EQ(Events().CurrentRun()->submittedAssaults, 0) << "the game never heard so";
    KillAndRestart();
    LogInToEvent();
    ASSERT_EQ(Events().CurrentRun()->submittedAssaults, 0) << "the score is owed still";

    const int second = Assault();
    ASSERT_GT(second, 0);
    Play("tap EventResults/Panel/Buttons/End");
    ASSERT_TRUE(PlayUntil([&] { return Events().CurrentRun() && Events().CurrentRun()->submittedAssaults == 2; },
                          std::chrono::seconds(30)))
        << "both scores went";
    EXPECT_EQ(Special().UserScore().score, first + second)
        << "the first assault scored " << first << " and the second " << second;
}

/// A kill in the run's last assault forfeits it and so ends the run: a score that an earlier assault still owed the
/// board goes before the run is put away, not with it.
TEST_F(EventRunOnlineTest, AForfeitedLastAssaultStillSendsTheScoreThatAnEarlierOneOwed) {
    LogInToEvent();
    HireParty();
    const int first = Assault();
    ASSERT_GT(first, 0);
    Play("tap EventResults/Panel/Buttons/Continue");
    ASSERT_TRUE(PlayUntil([&] { return Special().UserScore().score == first; }, std::chrono::seconds(30)));
    ASSERT_TRUE(PlayUntil([&] { return Events().CurrentState() == State::Nothing; }));
    const int second = Assault();
    ASSERT_GT(second, 0);
    ASSERT_NO_FATAL_FAILURE(GiveUpSendingWithTheServerGone());
    ASSERT_EQ(Events().CurrentRun()->submittedAssaults, 1) << "the second score is still owed to the board";

    ASSERT_NO_FATAL_FAILURE(KillDuringAnAssaultThatEarned());
    Play("open EventHub");
    ASSERT_TRUE(PlayUntil([&] { return !Events().HasRun(); }, std::chrono::seconds(30)))
        << "the forfeited assault is the run's last";
    EXPECT_TRUE(PlayUntil([&] { return Special().UserScore().score == first + second; }, std::chrono::seconds(30)))
        << Special().UserScore().score << " on the board, where the two assaults played scored " << first + second;
}

TEST_F(EventRunOnlineTest, PastTheEndTheResultsShowThePrizePaysOnceEvenAcrossAKillAndTheNextEventStartsAfresh) {
    LogInToEvent();
    HireParty();
    const int played = Assault();
    ASSERT_GT(played, 0);
    Play("tap EventResults/Panel/Buttons/End");
    ASSERT_TRUE(PlayUntil([&] { return Special().UserScore().score == played; }));
    const int ended = Special().CurrentEventID();

    EndTheEvent();
    const auto result = Special().PendingEventResults().front();
    EXPECT_EQ(result->Event->ID, ended);
    EXPECT_GT(result->UserScore.rank, 0);
    EXPECT_EQ(result->UserScore.score, played);

    const auto flow = ManagerCollection::Get<ChestRewardManager>();
    const int owed = flow->PendingRewardCount();
    Play("open EventHub\nwait-for EventTournamentResults/Panel/Buttons/Claim");
    EXPECT_EQ(Events().GetTotalPoints(), 0) << "the next event starts from no points";
    Play("tap EventTournamentResults/Panel/Buttons/Continue\nexpect "
         "EventTournamentResults/Panel/Body/Results/Prize/Tier");
    Play("tap EventTournamentResults/Panel/Buttons/Claim");
    ASSERT_TRUE(PlayUntil([&] { return Special().PendingEventResults().empty(); }));
    EXPECT_EQ(flow->PendingRewardCount(), owed + 1) << "the tier's chest is owed once";

    KillAndRestart();
    LogInToEvent();
    ASSERT_TRUE(PlayUntil([&] { return Special().HasEvent() && Special().CurrentEventID() != ended; }));
    EXPECT_FALSE(Special().HasUndisplayedEventResults()) << "a claimed prize does not come back";
    EXPECT_TRUE(Special().PendingEventResults().empty());
    EXPECT_LE(Special().UserScore().score, 0) << "the next event's board starts afresh";
}

// A kill at an assault's results leaves its decision open and its score unsent. Should the event end before the player
// comes back to decide, the score goes to the next event, as one that the end overtook during the assault does.
TEST_F(EventRunOnlineTest, AScoreWhoseDecisionAKillLeftOpenPastTheEventsEndGoesToTheNextEvent) {
    LogInToEvent();
    HireParty();
    const int played = SendOneScoreAndLeaveTheNextToAKill();
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(Events().CurrentRun()->isPendingDecision);
    const int ended = Special().CurrentEventID();

    EndTheEvent();
    Play("open EventHub\nwait-for EventTournamentResults/Panel/Buttons/Claim");
    EXPECT_EQ(Events().GetTotalPoints(), played) << "the next event starts from the score held for it";
    ClaimTheEventsResults();
    ASSERT_TRUE(PlayUntil([&] { return Special().PendingEventResults().empty(); }));
    ASSERT_TRUE(TheNextEventsBoardShows(ended, played))
        << "the next event's board has the score; it shows " << Special().UserScore().score;
    EXPECT_FALSE(Events().HasRun());
}

// While the ended event's results are on screen, refreshes come one after another and rebuild its result each time.
// The score held for the next event waits for it with no failed call before the player's eyes, though the ended
// event stays in front and its board comes in. The claim takes every copy of the result with it, since a copy left
// behind would keep the ended event in front for good. The prize pays once and the result shows once.
TEST_F(EventRunOnlineTest, RefreshesWhileTheResultsShowNeitherKeepTheClaimedResultNorSendTheHeldScoreToTheEndedEvent) {
    LogInToEvent();
    HireParty();
    const int played = SendOneScoreAndLeaveTheNextToAKill();
    ASSERT_FALSE(HasFailure());
    const int ended = Special().CurrentEventID();

    EndTheEvent();
    const auto online = ManagerCollection::Get<OnlineServiceManager>();
    const auto flow = ManagerCollection::Get<ChestRewardManager>();
    const int owed = flow->PendingRewardCount();
    Play("open EventHub\nwait-for EventTournamentResults/Panel/Buttons/Claim");
    ASSERT_TRUE(Events().EventExpiredDuringAssault()) << "the score is held for the next event";
    const auto shown = Special().PendingEventResults().front();
    ASSERT_TRUE(shown->Displayed);
    // Until the next event loads, the ended one stays in front, and its board may come in before a rebuilt result is
    // ready to hold the late send back.
    ASSERT_EQ(Special().CurrentEventID(), ended);
    Special().CurrentEventFullyLoaded.Raise();

    // The player reads the results for a while, and the game refreshes all along.
    int failures = 0;
    bool rebuilt = false;
    const auto reading = std::chrono::steady_clock::now() + std::chrono::seconds(8);
    PlayUntil(
        [&] {
            online->RefreshServicesImmediately();
            const auto& pending = Special().PendingEventResults();
            rebuilt = rebuilt || (!pending.empty() && pending.front() != shown && pending.front()->IsReady());
            if (!drive::FindShown("RequestFailed/Dialog/Panel/Buttons/Back").empty()) {
                ++failures;
                Play("tap RequestFailed/Dialog/Panel/Buttons/Back\nwait-gone RequestFailed/Dialog/Panel");
            }
            return rebuilt && std::chrono::steady_clock::now() > reading;
        },
        std::chrono::seconds(30));
    ASSERT_TRUE(rebuilt) << "the refreshes rebuilt the result";
    EXPECT_EQ(failures, 0) << "a call failed before the player's eyes";
    EXPECT_EQ(Logged("/4/event/update_pve_score failed"), 0) << m_server->Log();

    ClaimTheEventsResults();
    EXPECT_TRUE(PlayUntil([&] { return Special().PendingEventResults().empty(); })) << "the claimed result stays";
    EXPECT_FALSE(
        PlayUntil([] { return !drive::FindShown("EventTournamentResults/Panel").empty(); }, std::chrono::seconds(5)))
        << "the claimed result shows again";
    // Whatever shows again is claimed again, as a player would.
    while (!drive::FindShown("EventTournamentResults/Panel/Buttons/Continue").empty()) {
        Play("tap EventTournamentResults/Panel/Buttons/Continue\nwait 1\ntap EventTournamentResults/Panel/Buttons/Claim"
             "\nwait 2");
    }
    EXPECT_EQ(flow->PendingRewardCount(), owed + 1) << "the tier's chest is owed once";
    EXPECT_TRUE(TheNextEventsBoardShows(ended, played))
        << "the next event's board has the held score; it shows " << Special().UserScore().score;
    EXPECT_FALSE(Events().EventExpiredDuringAssault());
    EXPECT_EQ(Logged("/4/event/update_pve_score failed"), 0) << m_server->Log();
}

/// The device's HTTP, except that while held, every call to a path fails at once, as it would with no network.
class HoldingHttp final : public DeviceHttp {
public:
    explicit HoldingHttp(std::string path) : m_path(std::move(path)) {}

    void Hold(bool held) { m_held = held; }
    /// The next call to the path reaches the server, but the network goes as its answer comes back: the game hears
    /// of a failure, and the calls after it are held.
    void DropAfterNext() { m_dropNext = true; }
    /// The server has answered the dropped call, and that answer was no error.
    bool ServerTookIt() const {
        return m_dropped && m_dropped->IsDone() && m_dropped->Error().empty() && !m_dropped->Text().empty() &&
               !JSON::Deserialise(m_dropped->Text()).Find("error");
    }

    std::shared_ptr<platform::IHttpTransfer> Post(const std::string& url, const platform::HttpHeaders& headers,
                                                  std::string body) override {
        if (m_dropNext && url.ends_with(m_path)) {
            m_dropNext = false;
            m_held = true;
            m_dropped = m_http.Post(url, headers, std::move(body));
            return std::make_shared<Dropped>(m_dropped);
        }
        if (m_held && url.ends_with(m_path)) {
            return std::make_shared<Failed>();
        }
        return m_http.Post(url, headers, std::move(body));
    }

private:
    struct Failed final : platform::IHttpTransfer {
        bool IsDone() const override { return true; }
        const std::string& Error() const override { return UNREACHABLE; }
        const std::string& Text() const override { return NONE; }
        const std::map<std::string, std::string>& Headers() const override { return NoHeaders(); }
        void Abort() override {}

        inline static const std::string NONE;
        inline static const std::string UNREACHABLE = "Could not connect to server";
    };
    /// A call that went, whose answer is lost as it comes.
    struct Dropped final : platform::IHttpTransfer {
        explicit Dropped(std::shared_ptr<platform::IHttpTransfer> sent) : sent(std::move(sent)) {}
        bool IsDone() const override { return aborted || sent->IsDone(); }
        const std::string& Error() const override { return IsDone() ? RESET : NONE; }
        const std::string& Text() const override { return NONE; }
        const std::map<std::string, std::string>& Headers() const override { return NoHeaders(); }
        void Abort() override { aborted = true; }

        inline static const std::string NONE;
        inline static const std::string RESET = "Connection reset by peer";
        std::shared_ptr<platform::IHttpTransfer> sent;
        bool aborted = false;
    };

    std::string m_path;
    bool m_held = false;
    bool m_dropNext = false;
    std::shared_ptr<platform::IHttpTransfer> m_dropped;
};

/// The event ends during an assault, while the player is away: that assault's score waits for the next event, and so
/// does the score of the run's next assault, which the hub still offers before the end's results have reached the
/// game, and which is played for the ended event. The ended event keeps the score sent before its end and is sent
/// neither of the others; the next event's board gets both.
TEST_F(EventRunOnlineTest, ScoresOfAssaultsPlayedPastTheEventsEndAllGoToTheNextEvent) {
    // The message that brings the end's results is held back until both assaults are over.
    auto http = std::make_shared<HoldingHttp>("/inbox/v1.1/get");
    m_game.OnStarting.Add(this, [http] { engine::Engine::Current().Provide<platform::IHttp>(http); });
    LogInToEvent();
    HireParty();
    const int ended = Special().CurrentEventID();
    const auto continueState = [] {
        return drive::FindOne("EventResults/Panel/Buttons/Continue").GetComponent<ZVKButton>()->CurrentState();
    };
    // A score sent to an event that has ended is refused, and the player is asked to try again.
    bool askedToRetry = false;
    const auto settled = [&] {
        askedToRetry = askedToRetry || !drive::FindShown("RequestFailed/Dialog/Panel").empty();
        return askedToRetry || Events().CurrentState() == State::Nothing;
    };

    // A score on the event's board, so that the end brings the player its results.
    const int before = Assault();
    ASSERT_GT(before, 0);
    Play("tap EventResults/Panel/Buttons/Continue");
    ASSERT_TRUE(PlayUntil([&] { return Special().UserScore().score == before; }));
    ASSERT_TRUE(PlayUntil([&] { return Events().CurrentState() == State::Nothing; }));
    // A bought assault, so that the run does not end with the two below.
    Keys().SetValue(Events().DetermineCostToAssault());
    ASSERT_TRUE(Events().BuyAssault());

    EnterAssault();
    http->Hold(true);
    // The player looks away until well past the event's end: the server's clock moves with the device's.
    const int past = Special().RemainingSecondsInCurrentEvent() + 600;
    ASSERT_EQ(m_server->Command({"clock", Format("+{0}s", past)}), 0);
    Play(Format("away {0}", past));
    ASSERT_TRUE(PlayUntil([&] { return Events().EventExpiredDuringAssault(); })) << "the assault heard of the end";
    // The assault held while the window was away.
    Play("wait-for PvPBattlePause/Panel/Buttons/Resume\ntap PvPBattlePause/Panel/Buttons/Resume\n"
         "wait-gone PvPBattlePause/Panel");
    const int first = PlayOutAssault();
    ASSERT_GT(first, 0);
    EXPECT_EQ(continueState(), ButtonStates::Disabled) << "an ended event sells no further assault";
    Play("tap EventResults/Panel/Buttons/End");
    ASSERT_TRUE(PlayUntil(settled, std::chrono::seconds(30)));
    EXPECT_FALSE(askedToRetry);

    // The run owns more assaults, and the picker for the next is open; the ended event is still the game's, as its
    // results have not come.
    ASSERT_EQ(Special().CurrentEventID(), ended);
    ASSERT_LE(Special().RemainingSecondsInCurrentEvent(), 0);
    const int second = Assault();
    ASSERT_GT(second, 0);
    EXPECT_EQ(continueState(), ButtonStates::Disabled);
    Play("tap EventResults/Panel/Buttons/End");
    ASSERT_TRUE(PlayUntil(settled, std::chrono::seconds(30)));
    EXPECT_FALSE(askedToRetry) << "a score was sent to the ended event";
    EXPECT_EQ(Logged("/4/event/update_pve_score failed"), 0) << m_server->Log();
    EXPECT_EQ(Events().LastAssaultScore(), first + second) << "both scores wait for the next event";

    // The ended event's results come, with the score sent before the end; the next event starts from the points
    // held for it, and once it has loaded, they reach its board.
    http->Hold(false);
    const auto online = ManagerCollection::Get<OnlineServiceManager>();
    ASSERT_TRUE(PlayUntil([&] {
        online->RefreshServicesImmediately();
        return Special().HasUndisplayedEventResults();
    }));
    EXPECT_EQ(Special().PendingEventResults().front()->UserScore.score, before);
    // Out of the picker, whose page the hub leaves alone, to the hub's own page.
    Play("back\nwait-for EventTournamentResults/Panel/Buttons/Claim");
    EXPECT_EQ(Events().GetTotalPoints(), first + second);
    Play("tap EventTournamentResults/Panel/Buttons/Continue\ntap EventTournamentResults/Panel/Buttons/Claim");
    ASSERT_TRUE(PlayUntil(
        [&] {
            online->RefreshServicesImmediately();
            return Special().CurrentEventID() != ended && !Events().EventExpiredDuringAssault();
        },
        std::chrono::seconds(60)));
    EXPECT_TRUE(PlayUntil([&] { return Special().UserScore().score == first + second; }))
        << Special().UserScore().score << " on the next event's board; the two assaults scored " << first << " and "
        << second;
    EXPECT_EQ(Logged("/4/event/update_pve_score failed"), 0);
}

/// A score held for the running event since an earlier one ended, and not sent yet, is no end of the running event:
/// the results of an assault played meanwhile still sell the next, and the assault's score goes to the board by
/// itself, under its own name, with the held score going after it under its own.
TEST_F(EventRunOnlineTest, AScoreHeldFromAnEarlierEventLeavesTheRunningEventsAssaultsAsTheyAre) {
    LogInToEvent();
    HireParty();
    EnterAssault();
    // What the end of an earlier event left for this one. It is taken in during the assault, so that no refresh of the
    // hub sends it before the assault has ended.
    constexpr int HELD = 40;
    HoldWhatAnEarlierEventLeft(HELD);
    ASSERT_TRUE(Events().EventExpiredDuringAssault());
    ASSERT_EQ(Events().CurrentState(), State::Raiding);

    const int played = PlayOutAssault();
    ASSERT_GT(played, 0);
    EXPECT_EQ(drive::FindOne("EventResults/Panel/Buttons/Continue").GetComponent<ZVKButton>()->CurrentState(),
              ButtonStates::Normal)
        << "the running event sells the next assault";
    Play("tap EventResults/Panel/Buttons/End");
    EXPECT_TRUE(PlayUntil([&] { return Special().UserScore().score == played; }, std::chrono::seconds(30)))
        << Special().UserScore().score << " on the board before the held score went; the assault scored " << played;
    const auto online = ManagerCollection::Get<OnlineServiceManager>();
    ASSERT_TRUE(PlayUntil(
        [&] {
            online->RefreshServicesImmediately();
            return !Events().EventExpiredDuringAssault();
        },
        std::chrono::seconds(60)))
        << "the held score went";
    EXPECT_TRUE(PlayUntil([&] { return Special().UserScore().score == HELD + played; }))
        << Special().UserScore().score << " on the board; the assault scored " << played << " beside " << HELD
        << " held";
    EXPECT_EQ(Logged("/4/event/update_pve_score failed"), 0) << m_server->Log();
}

/// A score held from an earlier event goes to the running one, which counts it, but the network goes as the answer
/// comes back and stays away until the event has ended. Sent again to the next event, it is answered as it was the
/// first time, with the ended event's row: the player has scored nothing in the next event, and its board shows so.
TEST_F(EventRunOnlineTest, AHeldScoreThatTheEndedEventCountedLeavesThePlayersRowInTheNextEventAlone) {
    auto http = std::make_shared<HoldingHttp>("/4/event/update_pve_score");
    m_game.OnStarting.Add(this, [http] { engine::Engine::Current().Provide<platform::IHttp>(http); });
    LogInToEvent();
    const int ended = Special().CurrentEventID();
    const auto online = ManagerCollection::Get<OnlineServiceManager>();
    constexpr int HELD = 40;
    HoldWhatAnEarlierEventLeft(HELD);
    http->DropAfterNext();
    ASSERT_TRUE(PlayUntil([&] {
        online->RefreshServicesImmediately();
        return http->ServerTookIt();
    })) << "the held score went to the running event";
    GiveUpFailedCalls();
    ASSERT_TRUE(Events().EventExpiredDuringAssault()) << "the game never heard that it counted";

    EndTheEvent();
    GiveUpFailedCalls();
    Play("open EventHub\nwait-for EventTournamentResults/Panel/Buttons/Claim");
    ASSERT_FALSE(Special().PendingEventResults().empty());
    EXPECT_EQ(Special().PendingEventResults().front()->UserScore.score, HELD) << "the ended event counted it";
    http->Hold(false);
    ClaimTheEventsResults();
    ASSERT_TRUE(PlayUntil([&] { return Special().PendingEventResults().empty(); }));
    ASSERT_TRUE(PlayUntil(
        [&] {
            online->RefreshServicesImmediately();
            return Special().CurrentEventID() != ended && !Events().EventExpiredDuringAssault();
        },
        std::chrono::seconds(60)))
        << "the held score went again";
    EXPECT_LE(Special().UserScore().score, 0) << "the ended event's row shows as the player's in the next";
    EXPECT_EQ(Logged("/4/event/update_pve_score failed"), 0) << m_server->Log();
}

/// Once the event's time has run out, it stays the game's current event until its results have come, and its board
/// still comes in. A score held for the next event waits for that one meanwhile: the ended event would refuse it, and
/// the refusal would ask the player to try again.
TEST_F(EventRunOnlineTest, AHeldScoreWaitsForTheNextEventWhileTheEndedEventsResultsHaveNotCome) {
    // The message that brings the end's results is held back until the held score has had its chances.
    auto http = std::make_shared<HoldingHttp>("/inbox/v1.1/get");
    m_game.OnStarting.Add(this, [http] { engine::Engine::Current().Provide<platform::IHttp>(http); });
    LogInToEvent();
    const int ended = Special().CurrentEventID();
    const auto online = ManagerCollection::Get<OnlineServiceManager>();
    // A score on the event's board, so that its end brings the player results.
    constexpr int EARLIER = 30;
    HoldWhatAnEarlierEventLeft(EARLIER);
    ASSERT_TRUE(PlayUntil([&] {
        online->RefreshServicesImmediately();
        return !Events().EventExpiredDuringAssault() && Special().UserScore().score == EARLIER;
    }));

    http->Hold(true);
    const int past = Special().RemainingSecondsInCurrentEvent() + 600;
    ASSERT_EQ(m_server->Command({"clock", Format("+{0}s", past)}), 0);
    m_game.Away(past);
    ASSERT_LE(Special().RemainingSecondsInCurrentEvent(), 0);
    constexpr int HELD = 40;
    HoldWhatAnEarlierEventLeft(HELD, "earlier-event-1");
    // The ended event's board comes in while the game refreshes.
    Special().CurrentEventFullyLoaded.Raise();
    int failures = 0;
    PlayUntil(
        [&] {
            online->RefreshServicesImmediately();
            if (!drive::FindShown("RequestFailed/Dialog/Panel/Buttons/Back").empty()) {
                ++failures;
                Play("tap RequestFailed/Dialog/Panel/Buttons/Back\nwait-gone RequestFailed/Dialog/Panel");
            }
            return false;
        },
        std::chrono::seconds(8));
    ASSERT_EQ(Special().CurrentEventID(), ended) << "the ended event is still the game's";
    EXPECT_EQ(failures, 0) << "a call failed before the player's eyes";
    EXPECT_EQ(Logged("/4/event/update_pve_score failed"), 0) << m_server->Log();
    EXPECT_TRUE(Events().EventExpiredDuringAssault()) << "the score is held still";

    // The results come; once they are claimed, the held score reaches the next event's board.
    http->Hold(false);
    ASSERT_TRUE(PlayUntil([&] {
        online->RefreshServicesImmediately();
        return Special().HasUndisplayedEventResults();
    }));
    Play("open EventHub\nwait-for EventTournamentResults/Panel/Buttons/Claim");
    ClaimTheEventsResults();
    ASSERT_TRUE(PlayUntil([&] { return Special().PendingEventResults().empty(); }));
    EXPECT_TRUE(TheNextEventsBoardShows(ended, HELD))
        << "the next event's board has the held score; it shows " << Special().UserScore().score;
}

/// A score held from an earlier event goes to the running one, which counts it, but the network goes as the answer
/// comes back and stays away until the event has ended. Meanwhile the score of an assault that the network kept from
/// the board joins what is held for the next event. There each goes under its own assault's name, so that the one that
/// counted already is not counted again beside the other.
TEST_F(EventRunOnlineTest, AHeldScoreWhoseAnswerWasLostCountsOnceWhenAnotherScoreIsHeldBesideIt) {
    auto http = std::make_shared<HoldingHttp>("/4/event/update_pve_score");
    m_game.OnStarting.Add(this, [http] { engine::Engine::Current().Provide<platform::IHttp>(http); });
    LogInToEvent();
    HireParty();
    const int ended = Special().CurrentEventID();
    const auto online = ManagerCollection::Get<OnlineServiceManager>();

    // An assault whose score the network keeps from the board: the run owes it still.
    const int owed = Assault();
    ASSERT_GT(owed, 0);
    http->Hold(true);
    Play("tap EventResults/Panel/Buttons/Continue\nwait-for RequestFailed/Dialog/Panel/Buttons/Back 30");
    GiveUpFailedCalls();
    ASSERT_TRUE(PlayUntil([&] { return Events().CurrentState() == State::Nothing; }));
    ASSERT_EQ(Events().CurrentRun()->submittedAssaults, 0) << "the assault's score is owed to the board";
    http->Hold(false);

    constexpr int HELD = 40;
    HoldWhatAnEarlierEventLeft(HELD);
    http->DropAfterNext();
    ASSERT_TRUE(PlayUntil([&] {
        online->RefreshServicesImmediately();
        return http->ServerTookIt();
    })) << "the held score went to the running event";
    GiveUpFailedCalls();
    ASSERT_TRUE(Events().EventExpiredDuringAssault()) << "the game never heard that it counted";

    // The event ends before the network is back; its results show that it counted the held score.
    EndTheEvent();
    GiveUpFailedCalls();
    ASSERT_FALSE(Special().PendingEventResults().empty());
    EXPECT_EQ(Special().PendingEventResults().front()->UserScore.score, HELD) << "the ended event counted it";
    // Out of the picker and the hub, which then brings the results as it opens again.
    Play("back\nwait-for EventHub/Page/Main/Raiding\nback\nwait-gone EventHub/Page\nopen EventHub\n"
         "wait-for EventTournamentResults/Panel/Buttons/Claim");
    EXPECT_EQ(Events().GetTotalPoints(), HELD + owed) << "the next event starts from both";
    // The network is back, and what is held goes once the next event has loaded.
    GiveUpFailedCalls();
    http->Hold(false);
    Play("tap EventTournamentResults/Panel/Buttons/Continue\nwait 1\ntap EventTournamentResults/Panel/Buttons/Claim");
    ASSERT_TRUE(PlayUntil([&] { return Special().PendingEventResults().empty(); }));
    ASSERT_TRUE(PlayUntil(
        [&] {
            online->RefreshServicesImmediately();
            return Special().CurrentEventID() != ended && !Events().EventExpiredDuringAssault();
        },
        std::chrono::seconds(60)))
        << "what was held went";
    EXPECT_TRUE(PlayUntil([&] {
        online->RefreshServicesImmediately();
        return Special().UserScore().score == owed;
    })) << Special().UserScore().score
        << " on the next event's board, where the owed assault scored " << owed << " and the " << HELD
        << " held counted in the ended event";
    EXPECT_EQ(Logged("/4/event/update_pve_score failed"), 0) << m_server->Log();
}

} // namespace
} // namespace vusk::game::test

namespace vusk::game::test {
namespace {

/// How far the next assault's label stands above the middle of its button, as a share of the button's height.
float ContinueLabelRise() {
    const engine::Rect face =
        engine::RectTransform::Of(drive::FindOne("EventResults/Panel/Buttons/Continue/Face")).ScreenBounds(nullptr);
    // The label of whichever look the button shows.
    std::vector<engine::Node*> labels = drive::FindShown("EventResults/Panel/Buttons/Continue/Face/CTA/Label");
    if (labels.empty()) {
        labels = drive::FindShown("EventResults/Panel/Buttons/Continue/Face/Normal/Label");
    }
    EXPECT_EQ(labels.size(), 1u);
    if (labels.empty()) {
        return 0;
    }
    const engine::Rect label = engine::RectTransform::Of(*labels.front()).ScreenBounds(nullptr);
    return std::abs(label.Centre().y - face.Centre().y) / face.Height();
}

TEST_F(EventRunOnlineTest, ABoughtAssaultExtendsTheRunWhoseEndOpensItsChestsAndALadderStepClaimsOnce) {
    LogInToEvent();
    HireParty();
    const auto flow = ManagerCollection::Get<ChestRewardManager>();

    // Each room taken for the first time in the run brings its chest, which waits for the run's end.
    Assault();
    const int taken = Events().CurrentHighestClearedRoom() + 1;
    ASSERT_GT(taken, 0);
    EXPECT_EQ(Events().CurrentRun()->totalChestIDs.size(), static_cast<std::size_t>(taken));
    // An assault that the run owns costs nothing, so no price stands on the button; the ladder's next step is shown
    // with no claim button, as it is claimed on the ladder's tab.
    Play("expect-no EventResults/Panel/Buttons/Continue/Cost\nexpect EventResults/Panel/Body/Event/Rung/Points\n"
         "expect-no EventResults/Panel/Body/Event/Rung/Button");
    const float freeRise = ContinueLabelRise();
    EXPECT_LT(freeRise, 0.08f) << "with no price under it the label stands in the middle of its button";
    Play("tap EventResults/Panel/Buttons/Continue");
    ASSERT_TRUE(PlayUntil([&] { return Events().CurrentState() == State::Nothing; }));
    Assault();
    EXPECT_EQ(Events().CurrentRun()->totalChestIDs.size(),
              static_cast<std::size_t>(Events().CurrentHighestClearedRoom() + 1))
        << "rooms taken before pay no second chest";
    Play("tap EventResults/Panel/Buttons/Continue");
    ASSERT_TRUE(PlayUntil([&] { return Events().CurrentState() == State::Nothing; }));
    Assault();

    // The last owned assault: another costs raid keys, which buy a fourth.
    Play(Format("expect EventResults/Panel/Buttons/Continue/Cost \"{0} keys\"", Events().DetermineCostToAssault()));
    EXPECT_GT(ContinueLabelRise(), freeRise + 0.1f) << "the label makes room for the price under it";
    Keys().SetValue(Events().DetermineCostToAssault());
    Play("tap EventResults/Panel/Buttons/Continue");
    ASSERT_TRUE(PlayUntil([&] { return Events().TotalAssaultsOwned() == 4; }));
    EXPECT_EQ(Keys().Value(), 0);
    ASSERT_TRUE(PlayUntil([&] { return Events().CurrentState() == State::Nothing; }));

    // The run's end gives up its chests before they open, so they are paid once; chests of a kind are owed as one.
    const int owed = flow->PendingRewardCount();
    Assault();
    std::vector<std::string> kinds = Events().CurrentRun()->totalChestIDs;
    std::ranges::sort(kinds);
    const int owing = static_cast<int>(std::distance(kinds.begin(), std::unique(kinds.begin(), kinds.end())));
    Play("tap EventResults/Panel/Buttons/End");
    ASSERT_TRUE(PlayUntil([&] { return !Events().HasRun() && flow->PendingRewardCount() >= owed + owing; }));
    EXPECT_EQ(flow->PendingRewardCount(), owed + owing) << "the rooms' chests, once";
    KillAndRestart();
    LogInToEvent();
    EXPECT_FALSE(Events().HasRun());

    // The first step of the ladder pays once; the points that the assaults left short of it are given.
    const int step = Events().Ladder().front()->RequiredPoints();
    if (Events().GetTotalPoints() < step) {
        Play(Format("give PVEPointsCurrency {0}", step - Events().GetTotalPoints()));
    }
    const auto opener = ManagerCollection::Get<ChestRewardManager>();
    const int before = opener->PendingRewardCount();
    Play("open EventHub\ntap EventHub/Page/Main/Tabs/Tabs/Ladder\nwait-for Rung1/Button\ntap Rung1/Button");
    ASSERT_TRUE(PlayUntil([&] { return Events().IsClaimed(0); }));
    ASSERT_TRUE(PlayUntil([&] { return opener->PendingRewardCount() >= before + 1; }));
    EXPECT_EQ(opener->PendingRewardCount(), before + 1);
    KillAndRestart();
    LogInToEvent();
    EXPECT_TRUE(Events().IsClaimed(0)) << "the claim was stored with the chest it paid";
    Play("open EventHub\ntap EventHub/Page/Main/Tabs/Tabs/Ladder\nwait 1\nexpect-no Rung1/Button");
}

} // namespace
} // namespace vusk::game::test

namespace vusk::game::test {
namespace {

TEST_F(EventRunOnlineTest, AFallenRaiderSitsOutTheRunUntilRevivedForGemsAndAKillKeepsThePaidRevive) {
    LogInToEvent();
    HireParty();
    Assault();
    ASSERT_TRUE(!Events().DeadCharacterIDs().empty()) << "the dungeon's defenders felled a raider";
    const std::string fallen = Events().DeadCharacterIDs().front();
    Play("tap EventResults/Panel/Buttons/Continue");
    ASSERT_TRUE(PlayUntil([&] { return Events().CurrentState() == State::Nothing; }));
    OpenPicker();

    // The fallen's entry shows its price, and the party is filled without it.
    const auto& entries = Picker().RaiderEntries();
    const auto at = std::ranges::find_if(entries, [&](const auto& entry) {
        return entry && entry->Item() && entry->Item()->Definition().ID() == fallen;
    });
    ASSERT_NE(at, entries.end());
    ASSERT_TRUE((*at)->IsDead());
    const std::string entry = Format("EventHub/Page/AttackerPicker/Picker/Lists/Viewport/Content/Staff/Raider#{0}",
                                     std::distance(entries.begin(), at) + 1);
    const int cost = Events().DetermineCostToRevive(fallen);
    ASSERT_GT(cost, 0);
    Play(Format("scroll-to {0}\nexpect {0} {1}", entry, cost));
    // Its card is drawn in grey; a live raider's is not.
    const auto portraitMaterial = [](const RaiderPickerItem& item) {
        const engine::Node* portrait = item.GetNode().Find("Backdrop/Portrait");
        const auto* image = portrait ? portrait->GetComponent<engine::Image>() : nullptr;
        return image && image->GetMaterial() ? image->GetMaterial()->Name() : std::string();
    };
    for (const auto& item : entries) {
        if (item && item->Item()) {
            EXPECT_EQ(portraitMaterial(*item), item->IsDead() ? "ui/Fallen" : "") << item->Item()->Definition().ID();
        }
    }
    Picture("event-picker-fallen");
    // Its details cannot take it along either.
    (*at)->OnDetailsClicked();
    Play("wait-for Picker/RaiderDetails/Panel/Buttons/Assign");
    EXPECT_EQ(drive::FindOne("Picker/RaiderDetails/Panel/Buttons/Assign").GetComponent<ZVKButton>()->CurrentState(),
              ButtonStates::Disabled);
    Play("tap Picker/RaiderDetails/Panel/Close\nwait-gone Picker/RaiderDetails/Panel");
    Play("tap EventHub/Page/AttackerPicker/Picker/Party/Tools/Fill");
    for (const auto& raider : Picker().PickedRaiders()) {
        EXPECT_NE(raider->Definition().ID(), fallen) << "the fallen cannot join the party";
    }

    // A free revive of the whole party, given while the picker is open, shows there at once.
    const std::string revive = "EventHub/Page/AttackerPicker/Picker/Party/Revive/Face/Normal/";
    Play("expect " + revive + "Cost\nexpect-no " + revive + "Free");
    Events().GiveFreeReviveAllCoupon();
    Play("wait 0.1\nexpect " + revive + "Free\nexpect-no " + revive + "Cost");

    // A gem short, the shortfall is shown and nobody is revived.
    Play(Format("set-wallet PremiumCurrency {0}\ntap {1}\nwait-for EventNotEnoughGems/Panel/Buttons/Ok\n"
                "tap EventNotEnoughGems/Panel/Buttons/Ok\nwait-gone EventNotEnoughGems/Panel",
                cost - 1, entry));
    EXPECT_EQ(std::ranges::count(Events().DeadCharacterIDs(), fallen), 1);
    Play(Format("set-wallet PremiumCurrency {0}\ntap {1}\nexpect-wallet PremiumCurrency 0", cost, entry));
    EXPECT_EQ(std::ranges::count(Events().DeadCharacterIDs(), fallen), 0) << "paid for, the raider stands again";
    EXPECT_FALSE((*at)->IsDead());

    // The revive was saved with the gems it cost, so a kill straight after keeps both.
    KillAndRestart();
    LogInToEvent();
    ASSERT_TRUE(Events().HasRun());
    EXPECT_EQ(std::ranges::count(Events().DeadCharacterIDs(), fallen), 0);
    Play("expect-wallet PremiumCurrency 0");
}

} // namespace
} // namespace vusk::game::test

namespace vusk::game::test {
namespace {

TEST_F(EventRunOnlineTest, TheAssaultOfferBuysOneForItsKeysOrSaysThatTheKeysFallShort) {
    LogInToEvent();
    HireParty();
    OpenPicker();
    ASSERT_TRUE(Events().HasRun());
    const int owned = Events().TotalAssaultsOwned();
    const auto offer = [&] {
        Play("open EventPurchaseAssault");
        auto* popup = ManagerCollection::Get<SceneTransitionManager>()->GetCurrentPopup<EventPurchaseAssaultPopup>();
        EXPECT_TRUE(popup);
        auto pending = std::make_shared<std::optional<bool>>();
        if (popup) {
            popup->ClearPendingPurchaseAssault = [pending](bool stillPending) { *pending = stillPending; };
        }
        return pending;
    };

    const int price = static_cast<int>(Events().DetermineCostToAssault());
    Keys().SetValue(price - 1);
    auto pending = offer();
    Play(Format("expect EventPurchaseAssault/Panel/Buttons/Buy {0}\ntap EventPurchaseAssault/Panel/Buttons/Buy\n"
                "wait-for EventNotEnoughLotus/Panel/Buttons/No",
                price));
    EXPECT_EQ(*pending, std::optional<bool>(true)) << "the purchase is still to be made";
    EXPECT_EQ(Events().TotalAssaultsOwned(), owned);
    Play("tap EventNotEnoughLotus/Panel/Buttons/No\nwait-gone EventNotEnoughLotus/Panel");

    Keys().SetValue(price);
    pending = offer();
    Play("tap EventPurchaseAssault/Panel/Buttons/Buy\nwait-gone EventPurchaseAssault/Panel");
    EXPECT_EQ(*pending, std::optional<bool>(false));
    EXPECT_EQ(Events().TotalAssaultsOwned(), owned + 1);
    EXPECT_EQ(Keys().Value(), 0);

    // Ending asks first, and the offer goes once the player has said yes.
    pending = offer();
    Play("tap EventPurchaseAssault/Panel/Buttons/End\nwait-for EventEndEntry/Panel/Buttons/Yes\n"
         "tap EventEndEntry/Panel/Buttons/Yes\nwait-gone EventPurchaseAssault/Panel\nexpect-popups");
    EXPECT_EQ(Events().TotalAssaultsOwned(), owned + 1);
}

TEST_F(EventRunOnlineTest, KeysShortForAnotherAssaultLeadToTheHubsKeysWhileTheDecisionWaitsForTheReturn) {
    LogInToEvent();
    HireParty();
    ASSERT_NO_FATAL_FAILURE(PlayEveryAssaultTheRunOwns());
    const int played = static_cast<int>(Events().CurrentRun()->assaults.size());
    Keys().SetValue(0);
    Play("tap EventResults/Panel/Buttons/Continue\nwait-for EventNotEnoughLotus/Panel/Buttons/Buy\n"
         "tap EventNotEnoughLotus/Panel/Buttons/Buy\nwait-for PvPHub/Page");
    ASSERT_TRUE(PlayUntil([&] { return Events().CurrentState() == State::Nothing; }));
    ASSERT_TRUE(Events().HasRun());
    EXPECT_TRUE(Events().CurrentRun()->isPendingDecision) << "the decision waits while the player buys keys";
    EXPECT_EQ(Events().CurrentRun()->submittedAssaults, played) << "the last assault's score went meanwhile";
    // The hub's raiding tab glides down to its keys, and forgets the place once there.
    EXPECT_TRUE(PlayUntil([] {
        const auto shown = drive::FindShown("PvPHub/Page/Main/Raiding/Scroll");
        const auto* scroll = shown.empty() ? nullptr : shown.front()->GetComponent<SproingyScrollRect>();
        return scroll && const_cast<SproingyScrollRect*>(scroll)->VerticalNormalizedPosition() < 0.05F;
    })) << "the keys are in view";
    EXPECT_EQ(PurchaseManager::QueuedPvpStoreState(), PurchaseManager::PVPHubPosition::Top);

    // Back in the event's hub with the keys, the run's button takes the decision up again.
    Keys().SetValue(Events().DetermineCostToAssault());
    Play("open EventHub\nwait-for EventHub/Page/Main/Raiding\nwait 1\n"
         "tap EventHub/Page/Main/Raiding/Scroll/Viewport/Content/Start/Ongoing\n"
         "wait-for EventResults/Panel/Buttons/Continue\nwait 1\ntap EventResults/Panel/Buttons/Continue");
    ASSERT_TRUE(PlayUntil([&] { return Events().TotalAssaultsOwned() == played + 1; }));
    EXPECT_EQ(static_cast<int>(Events().CurrentRun()->assaults.size()), played) << "taken up again, it scores nothing";
    EXPECT_FALSE(Events().CurrentRun()->isPendingDecision);
    EXPECT_EQ(Keys().Value(), 0);
}

} // namespace
} // namespace vusk::game::test

namespace vusk::game::test {
namespace {

TEST_F(EventRunOnlineTest, WhileTheBossRagesTheAssaultsPointsThrobAndGlowAndSettleWhenItStandsAgain) {
    LogInToEvent();
    HireParty();
    EnterAssault();
    // No party of the test's reaches the top room, so the boss is felled where it stands, as the last blow would.
    const auto setups = ManagerCollection::Get<DefenseSetupManager>();
    DefenseSetup* dungeon = setups ? setups->GetDefenseSetup(DefenseSetupType::OpponentPvPDefense) : nullptr;
    ASSERT_NE(dungeon, nullptr);
    const auto boss = std::ranges::find_if(dungeon->Defenders(),
                                           [](const auto& defender) { return defender->Definition().CanSelfRevive(); });
    ASSERT_NE(boss, dungeon->Defenders().end());

    const engine::Node& points = drive::FindOne("RaidUI/Top/Points");
    const engine::Animator& counter = *points.GetComponent<engine::Animator>();
    const engine::Node& count = *points.Find("Count");
    const auto glowing = [&] { return !drive::FindShown("RaidUI/Top/Points/Glow").empty(); };
    EXPECT_EQ(counter.CurrentState().name, "Calm");
    EXPECT_FALSE(glowing());

    (*boss)->Kill();
    ASSERT_TRUE((*boss)->KilledButCanRevive());
    Play("wait 0.5");
    EXPECT_EQ(counter.CurrentState().name, "Raging");
    EXPECT_GT(count.LocalScale().x, 1.1F) << "the counter swells while the boss rages";
    EXPECT_TRUE(glowing());
    Picture("event-boss-rage");

    m_game.WaitUntil([&] { return !(*boss)->KilledButCanRevive(); }, "the boss to stand again by itself");
    Play("wait 0.5");
    EXPECT_EQ(counter.CurrentState().name, "Calm");
    EXPECT_EQ(count.LocalScale(), engine::Vec2(1, 1)) << "the counter is back as it was";
    EXPECT_FALSE(glowing());
}

} // namespace
} // namespace vusk::game::test
