#include "base/Format.h"
#include "game/app/format/TimeFormatter.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/characters/Defender.h"
#include "game/collectables/setups/DefenseSetupManager.h"
#include "game/events/EventRaidManager.h"
#include "game/events/SpecialLeaderboardEventManager.h"
#include "game/events/views/EventResultsPopup.h"
#include "game/profile/Profile.h"
#include "game/pvp/OnlinePvPTest.h"
#include "game/pvp/factions/FactionsManager.h"
#include "game/raids/PVPRaid.h"
#include "game/raids/RaidManager.h"
#include "game/rewards/chests/ChestRewardManager.h"
#include "game/ui/SceneTransitionManager.h"

#include <numeric>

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

    std::vector<std::shared_ptr<Character>> Party() {
        const auto characters = ManagerCollection::Get<CharacterManager>();
        std::vector<std::shared_ptr<Character>> party;
        for (const char* id : {"rare_troll", "common_goblin_guard"}) {
            if (auto monster = characters->GetDefenderByStringId(id)) {
                party.push_back(std::move(monster));
            }
        }
        return party;
    }

    /// One assault from the picker's hand-over to its raid, which earns `points`, takes the first `rooms` rooms and
    /// ends.
    void Assault(int points, int rooms = 0) {
        auto online = ManagerCollection::Get<OnlineServiceManager>();
        online->GoEventing(Party(), {});
        Play("wait-for PVEMatchmaking/Panel/Buttons/Go\ntap PVEMatchmaking/Panel/Buttons/Go");
        ASSERT_TRUE(PlayUntil([&] { return Events().CurrentState() == State::Raiding; }));
        Events().AddAssaultPoints(points);
        // The attack screen counts the assault's points and floats each gain up from the counter.
        Play(Format("expect Top/Points/Count {0}\nexpect Top/Points/Ticks/GainTick +{0}", points));
        const auto setups = ManagerCollection::Get<DefenseSetupManager>();
        for (const auto& defender : setups->GetDefenseSetup(DefenseSetupType::OpponentPvPDefense)->Defenders()) {
            if (defender->RoomIndex() < rooms) {
                defender->SetHealth(0);
            }
        }
        const auto raids = ManagerCollection::Get<RaidManager>();
        raids->EndRaid(*raids->GetCurrentPvPRaid());
        ASSERT_TRUE(PlayUntil([&] { return Events().CurrentState() == State::DisplayingRaidResults; }));
        Play("wait-for EventResults/Panel/Buttons/End");
    }
};

TEST_F(EventRunOnlineTest, TheFirstRunIsFreeEachAssaultScoresOnceAndTheRunEndsWithItsLastAssault) {
    LogInToEvent();
    Play("win rare_troll\nwin common_goblin_guard");
    ASSERT_EQ(Party().size(), 2U);
    EXPECT_EQ(Special().LastSeenEventID(), -1) << "the hub was never opened, so the event is new";

    Play("open EventHub\nwait-for EventHub/Page/Main/Raiding/Start/New");
    EXPECT_EQ(Special().LastSeenEventID(), Special().CurrentEventID());
    // The clock that counts down the event, and the board of the player's school.
    const int remaining = Special().RemainingSecondsInCurrentEvent();
    ASSERT_GT(remaining, 60);
    const std::string shown = Play("screen");
    EXPECT_TRUE(shown.find(TimeFormatter::TimeToString(remaining)) != std::string::npos ||
                shown.find(TimeFormatter::TimeToString(remaining - 1)) != std::string::npos)
        << "the clock shows the event's time left";
    Play("tap EventHub/Page/Main/Tabs/Tabs/Leaderboard\nexpect EventHub/Page/Main/Leaderboard/Podium/First/Rank #1\n"
         "tap EventHub/Page/Main/Tabs/Tabs/Ladder\nexpect EventHub/Page/Main/Ladder/Next/Counter 0/6\n"
         "tap EventHub/Page/Main/Tabs/Tabs/Raiding");
    EXPECT_EQ(Events().DetermineCostToEntry(), 0) << "the first run of the day is free";
    Play("expect EventHub/Page/Main/Raiding/Start/New/Free");
    const double keys = Keys().Value();
    Play("tap EventHub/Page/Main/Raiding/Start/New\nwait-for EventHub/Page/AttackerPicker/Continue");
    ASSERT_TRUE(Events().HasRun());
    EXPECT_EQ(Keys().Value(), keys);
    EXPECT_GT(Events().DetermineCostToEntry(), 0) << "the next run costs raid keys";
    EXPECT_EQ(Events().AssaultsRemaining(), 3);

    Assault(250);
    Play("expect EventResults/Panel/Body/Scores/Assault1 250");
    Play("tap EventResults/Panel/Buttons/Continue");
    ASSERT_TRUE(PlayUntil([&] { return Special().UserScore().score == 250; }));
    EXPECT_GT(Special().UserScore().rank, 0) << "the board ranks the player";
    EXPECT_EQ(Events().GetTotalPoints(), 250);
    ASSERT_TRUE(PlayUntil([&] { return Events().CurrentState() == State::Nothing; }));

    // The second assault adds its own score to the board; the first is not sent again.
    Assault(400);
    Play("expect EventResults/Panel/Body/Scores/Assault1 250\nexpect EventResults/Panel/Body/Scores/Assault2 400");
    Play("tap EventResults/Panel/Buttons/End");
    ASSERT_TRUE(PlayUntil([&] { return Special().UserScore().score == 650; }));
    EXPECT_EQ(Events().CurrentRun()->submittedAssaults, 2);
    EXPECT_EQ(Events().GetTotalPoints(), 650);
}

TEST_F(EventRunOnlineTest, AKillDuringAnAssaultForfeitsItAndAKillAtTheResultsReturnsToTheDecision) {
    LogInToEvent();
    Play("win rare_troll\nwin common_goblin_guard");
    ASSERT_TRUE(Events().PVEStart(BotType::Easy));
    auto online = ManagerCollection::Get<OnlineServiceManager>();
    online->GoEventing(Party(), {});
    Play("wait-for PVEMatchmaking/Panel/Buttons/Go\ntap PVEMatchmaking/Panel/Buttons/Go");
    ASSERT_TRUE(PlayUntil([&] { return Events().CurrentState() == State::Raiding; }));
    Events().AddAssaultPoints(300);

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
    Play("back");
    Assault(120);
    KillAndRestart();
    LogInToEvent();
    ASSERT_TRUE(Events().CurrentRun()->isPendingDecision);
    EXPECT_EQ(Events().GetTotalPoints(), 120) << "the points were paid before the results showed";
    Play("open EventHub\nwait-for EventHub/Page/Main/Raiding/Start/Ongoing\ntap "
         "EventHub/Page/Main/Raiding/Start/Ongoing");
    Play("wait-for EventResults/Panel/Buttons/End\ntap EventResults/Panel/Buttons/End");
    ASSERT_TRUE(PlayUntil([&] { return Special().UserScore().score == 120; }));
    EXPECT_EQ(Events().GetTotalPoints(), 120) << "the resumed results pay nothing again";
}

} // namespace
} // namespace vusk::game::test

namespace vusk::game::test {
namespace {

TEST_F(EventRunOnlineTest, PastTheEndTheResultsShowThePrizePaysOnceEvenAcrossAKillAndTheNextEventStartsAfresh) {
    LogInToEvent();
    Play("win rare_troll\nwin common_goblin_guard");
    ASSERT_TRUE(Events().PVEStart(BotType::Easy));
    Assault(300);
    Play("tap EventResults/Panel/Buttons/End");
    ASSERT_TRUE(PlayUntil([&] { return Special().UserScore().score == 300; }));
    const int ended = Special().CurrentEventID();

    ASSERT_EQ(m_server->Command({"clock", "+1d"}), 0);
    const auto online = ManagerCollection::Get<OnlineServiceManager>();
    ASSERT_TRUE(PlayUntil([&] {
        online->RefreshServicesImmediately();
        return Special().HasUndisplayedEventResults();
    })) << "the ended event's result, with its final board";
    const auto result = Special().PendingEventResults().front();
    EXPECT_EQ(result->Event->ID, ended);
    EXPECT_GT(result->UserScore.rank, 0);
    EXPECT_EQ(result->UserScore.score, 300);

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

} // namespace
} // namespace vusk::game::test

namespace vusk::game::test {
namespace {

TEST_F(EventRunOnlineTest, ABoughtAssaultExtendsTheRunWhoseEndOpensItsChestsAndALadderStepClaimsOnce) {
    LogInToEvent();
    Play("win rare_troll\nwin common_goblin_guard");
    ASSERT_TRUE(Events().PVEStart(BotType::Easy));
    const auto flow = ManagerCollection::Get<ChestRewardManager>();

    // The first assault takes three rooms, and their chests wait for the run's end.
    Assault(200, 3);
    EXPECT_EQ(Events().CurrentRun()->totalChestIDs.size(), 3U);
    EXPECT_EQ(Events().CurrentHighestClearedRoom(), 2);
    Play("tap EventResults/Panel/Buttons/Continue");
    ASSERT_TRUE(PlayUntil([&] { return Events().CurrentState() == State::Nothing; }));
    Assault(200, 3);
    EXPECT_EQ(Events().CurrentRun()->totalChestIDs.size(), 3U) << "rooms taken before pay no second chest";
    Play("tap EventResults/Panel/Buttons/Continue");
    ASSERT_TRUE(PlayUntil([&] { return Events().CurrentState() == State::Nothing; }));
    Assault(200);

    // The last owned assault: another costs raid keys, which buy a fourth.
    Keys().SetValue(Events().DetermineCostToAssault());
    Play("tap EventResults/Panel/Buttons/Continue");
    ASSERT_TRUE(PlayUntil([&] { return Events().TotalAssaultsOwned() == 4; }));
    EXPECT_EQ(Keys().Value(), 0);
    ASSERT_TRUE(PlayUntil([&] { return Events().CurrentState() == State::Nothing; }));

    // The run's end gives up its chests before they open, so they are paid once.
    const int owed = flow->PendingRewardCount();
    Assault(200);
    Play("tap EventResults/Panel/Buttons/End");
    // Two wooden chests and a metallic one: the two of a kind are owed as one entry.
    ASSERT_TRUE(PlayUntil([&] { return !Events().HasRun() && flow->PendingRewardCount() >= owed + 2; }));
    EXPECT_EQ(flow->PendingRewardCount(), owed + 2) << "the three rooms' chests, once";
    KillAndRestart();
    LogInToEvent();
    EXPECT_FALSE(Events().HasRun());

    // 800 points reach the first step of the ladder, which pays once.
    ASSERT_EQ(Events().GetTotalPoints(), 800);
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
