#include "game/pvp/PVPHubPopupNew.h"

#include "base/Json.h"
#include "desktop/services/LocalNetworkConnectivity.h"
#include "engine/Engine.h"
#include "engine/device/IPreferences.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/events/LeaderboardEventManager.h"
#include "game/events/SpecialLeaderboardEventManager.h"
#include "game/events/TopEmployeeEvent.h"
#include "game/gameserver/EventData.h"
#include "game/pvp/PVPAttackRaidManager.h"
#include "game/pvp/factions/FactionsManager.h"
#include "game/pvp/factions/SchoolRankManager.h"
#include "game/pvp/factions/views/FactionToAttackSelection.h"
#include "game/pvp/hub/PVPHubSchoolRank.h"
#include "game/pvp/hub/PVPHubTournamentTabs.h"
#include "game/pvp/hub/PVPTabContent.h"
#include "game/pvp/hub/SchoolRankPopup.h"
#include "game/ui/SceneTransitionManager.h"
#include "programs/drive/Targets.h"
#include "support/GameTest.h"
#include "vorlan/core/NetworkState.h"
#include "vorlan/localisation/Localisation.h"
#include "vorlan/ui/text/SmartText.h"

#include <limits>

namespace vusk::game {
namespace {

using Page = PVPHubPopupNew::PageType;
using Tab = PVPHubPopupNew::TabType;
using Flag = PVPHubPopupNew::DarkenatorState;

TEST(PvPHubShareTest, SharesRoundToWholePerCentsAndTheLeaderTakesThePointThatIsShortOfAHundred) {
    EXPECT_FLOAT_EQ(PVPHubSchoolRank::ComputedPercentage(5, 11), 45);
    EXPECT_FLOAT_EQ(PVPHubSchoolRank::ComputedPercentage(4, 11), 36);
    EXPECT_FLOAT_EQ(PVPHubSchoolRank::ComputedPercentage(2, 11), 18);
    EXPECT_TRUE(PVPHubSchoolRank::NeedsForcing({5, 4, 2}));
    EXPECT_FLOAT_EQ(PVPHubSchoolRank::ComputedPercentage(20, 60), 33);
    EXPECT_FALSE(PVPHubSchoolRank::NeedsForcing({30, 20, 10}));
    EXPECT_FLOAT_EQ(PVPHubSchoolRank::ComputedPercentage(0, 0), 0);
    // A share that lies halfway rounds to the even hundredth: an eighth is 0.125, which makes 12.
    EXPECT_FLOAT_EQ(PVPHubSchoolRank::ComputedPercentage(1, 8), 12);

    EXPECT_FLOAT_EQ(PVPHubPayGradesTab::ScrollTarget(1, 5), 1);
    EXPECT_FLOAT_EQ(PVPHubPayGradesTab::ScrollTarget(5, 5), 0.2F);
    EXPECT_FLOAT_EQ(PVPHubPayGradesTab::ScrollTarget(-1, 5), 1) << "no tier yet keeps the top in view";
    EXPECT_EQ(PVPHubSchoolRank::PrizeChestOf(5), "");
}

/// The hub of the real game, opened from the bottom bar.
class PvPHubTest : public test::GameTest {
protected:
    PVPHubPopupNew& OpenHub() {
        Play("wait-ready\nwait-gone AppStart/Loading/Back\nunlock PvPRaids\ntap Buttons/Raids\nwait-for PvPHub/Page");
        PVPHubPopupNew* hub = ManagerCollection::Get<SceneTransitionManager>()->GetCurrentPopup<PVPHubPopupNew>();
        EXPECT_NE(hub, nullptr);
        return *hub;
    }

    static bool Shows(const PVPHubPopupNew& hub, Tab tab) {
        const PVPHubPopupNew::Tab* record = hub.GetTab(tab);
        return record && record->Content && record->Content->IsVisible();
    }

    /// The hub on its main page, past the choice of a school that greets its first visit.
    PVPHubPopupNew& OpenMainPage() {
        PVPHubPopupNew& hub = OpenHub();
        Play("wait-for FactionSelect/Panel/Stage\nback\nwait-gone FactionSelect\nwait 1");
        // With no tournament the hub shows a page that says so; the tabs lie on the main page.
        hub.OpenPage(Page::Main);
        return hub;
    }

    static void SetOffline(bool offline) {
        engine::Service<engine::IPreferences>().SetInt(desktop::LocalNetworkConnectivity::OFFLINE_PREFERENCE,
                                                       offline ? 1 : 0);
        Vorlan::NetworkState::Instance().ForceRefreshNetworkState();
    }
};

TEST_F(PvPHubTest, TheConnectionDecidesThePageUntilAnAttackIsBeingPrepared) {
    PVPHubPopupNew& hub = OpenHub();
    EXPECT_EQ(hub.CurrentPageType(), Page::NoEvent) << "no tournament runs";
    Play("expect PvPHub/Page/NoEvent/Card/Title \"No tournament\"");

    SetOffline(true);
    m_game.Frames(2);
    EXPECT_EQ(hub.CurrentPageType(), Page::Offline);
    Play("expect PvPHub/Page/Offline/Card/Title\nexpect-no PvPHub/Page/NoEvent/Card");

    // While the party is being chosen, losing and finding the connection leave the page alone.
    hub.OpenPage(Page::AttackerPicker);
    SetOffline(false);
    m_game.Frames(2);
    EXPECT_EQ(hub.CurrentPageType(), Page::AttackerPicker);
    hub.OpenPage(Page::FactionToAttack);
    hub.Refresh();
    EXPECT_EQ(hub.CurrentPageType(), Page::FactionToAttack);

    // Back walks the attack's steps backwards, then the hub decides again at its next refresh.
    EXPECT_TRUE(hub.BackPressed());
    EXPECT_EQ(hub.CurrentPageType(), Page::AttackerPicker);
    EXPECT_TRUE(hub.BackPressed());
    EXPECT_EQ(hub.CurrentPageType(), Page::Main);
    hub.Refresh();
    EXPECT_EQ(hub.CurrentPageType(), Page::NoEvent);
}

TEST_F(PvPHubTest, ARankThatNoTierHoldsStandsWithoutTheInvitationToCompete) {
    PVPHubPopupNew& hub = OpenHub();
    hub.OpenPage(Page::Main);
    const std::string rank = "PvPHub/Page/Main/Raiding/Scroll/Viewport/Content/Player/Rank/";
    Play("expect " + rank + "Tier \"Attack to compete\"");

    // A tournament whose one partition names no tier, and the board's row that ranks the player in it.
    auto& tournaments = *ManagerCollection::Get<LeaderboardEventManager>();
    auto event = std::make_shared<TopEmployeeEvent>();
    event->ID = 77;
    event->EndTimestamp = std::numeric_limits<std::int32_t>::max();
    event->Partitions.push_back(std::make_shared<TopEmployeePartition>(TopEmployeePartition{.ID = 1}));
    tournaments.SetCurrentEvent(event);
    LeaderboardEntry own(tournaments.UserScore().id, 40, "", 1234, 1);
    own.EventID = event->ID;
    EventData board;
    board.id = event->ID;
    board.lb = std::vector<LeaderboardEntry>{own};
    tournaments.ParseEventData({board}, nullptr);

    Play("expect-exactly " + rank + "Ranked/Number \"#1,234\"");
    EXPECT_EQ(drive::FindOne(rank + "Tier").GetComponent<Vorlan::SmartText>()->GetText(), "");
}

TEST_F(PvPHubTest, TheEventsPayGradesKeepTheBareRankWhenTheTabComesBackOrTheLanguageChanges) {
    Play("wait-ready\nwait-gone AppStart/Loading/Back\nopen EventHub\nwait-for EventHub/Page");
    auto* hub = ManagerCollection::Get<SceneTransitionManager>()->GetCurrentPopup<PVPHubPopupNew>();
    ASSERT_NE(hub, nullptr);

    // A special event with one partition, and the board's row that ranks the player in it.
    auto& events = *ManagerCollection::Get<SpecialLeaderboardEventManager>();
    auto event = std::make_shared<TopEmployeeEvent>();
    event->ID = 78;
    event->EventType = "special";
    event->EndTimestamp = std::numeric_limits<std::int32_t>::max();
    event->Partitions.push_back(std::make_shared<TopEmployeePartition>(TopEmployeePartition{.ID = 1}));
    events.SetCurrentEvent(event);
    const auto rankOnTheBoard = [&](int rank) {
        LeaderboardEntry own(events.UserScore().id, 40, "", rank, 1);
        own.EventID = event->ID;
        EventData board;
        board.id = event->ID;
        board.lb = std::vector<LeaderboardEntry>{own};
        events.ParseEventData({board}, nullptr);
    };
    rankOnTheBoard(1234);
    const auto shown = [] {
        return drive::FindOne("EventHub/Page/Main/PayGrades/Heading/Rank").GetComponent<Vorlan::SmartText>()->GetText();
    };

    hub->OpenPage(Page::Main);
    hub->_TabPressed(2);
    Play("wait 0.2");
    EXPECT_EQ(shown(), "1,234");
    hub->_TabPressed(0);
    hub->_TabPressed(2);
    Play("wait 0.2");
    EXPECT_EQ(shown(), "1,234") << "the tab came back";
    Vorlan::Localisation::SetLanguage("German");
    Play("wait 0.2");
    EXPECT_EQ(shown(), "1,234") << "the language changed";

    // Without a rank the line's own words come back, and follow the language again.
    rankOnTheBoard(0);
    hub->_TabPressed(0);
    hub->_TabPressed(2);
    Play("wait 0.2");
    EXPECT_EQ(shown(), "Noch kein Rang");
    Vorlan::Localisation::SetLanguage("English");
    Play("wait 0.2");
    EXPECT_EQ(shown(), "No rank yet");
}

TEST_F(PvPHubTest, TabsComeBackAsTheyWereLeftAndBackReturnsToRaidingFromTheTournamentTabs) {
    PVPHubPopupNew& hub = OpenHub();
    hub.OpenPage(Page::Main);
    EXPECT_EQ(hub.CurrentTabType(), Tab::Raiding);
    EXPECT_TRUE(Shows(hub, Tab::Raiding));

    hub._TabPressed(1);
    EXPECT_EQ(hub.CurrentTabType(), Tab::Leaderboard);
    EXPECT_FALSE(Shows(hub, Tab::Raiding));
    Play("expect PvPHub/Page/Main/Tabs/Tabs/Leaderboard/Face/Look/On\nexpect-no Tabs/Tabs/Raiding/Face/Look/On");
    EXPECT_TRUE(hub.BackPressed());
    EXPECT_EQ(hub.CurrentTabType(), Tab::Raiding);

    hub._TabPressed(2);
    EXPECT_TRUE(hub.BackPressed());
    EXPECT_EQ(hub.CurrentTabType(), Tab::Raiding);

    hub._TabPressed(3);
    EXPECT_FALSE(hub.BackPressed()) << "back on the school rank closes the hub";
    hub._TabPressed(7);
    EXPECT_EQ(hub.CurrentTabType(), Tab::SchoolRank) << "a tab that is not there changes nothing";

    // Another page hides the tab; the main page brings back the one that was left.
    hub.OpenPage(Page::Offline);
    EXPECT_FALSE(Shows(hub, Tab::SchoolRank));
    hub.OpenPage(Page::Main);
    EXPECT_EQ(hub.CurrentTabType(), Tab::SchoolRank);
    EXPECT_TRUE(Shows(hub, Tab::SchoolRank));
    EXPECT_FALSE(Shows(hub, Tab::Raiding));

    // The question mark of a place names its prize in a popup of its own.
    Play("wait-for FactionSelect/Panel/Stage\nback\nwait-gone FactionSelect\nwait 1\ntap "
         "SchoolRank/Lines/Crane/Prize/Second/Info\nwait-for SchoolRankRewards/Panel/Ribbon/Title\n"
         "expect-exactly SchoolRankRewards/Panel/Ribbon/Title \"2nd Place\"\nback");
    EXPECT_EQ(SchoolRankPopup::PlaceText(4), "4th Place");
}

TEST_F(PvPHubTest, TheOverlayHoldsBackThePickerAndALoadThatNoRefreshFinishesLetsGo) {
    PVPHubPopupNew& hub = OpenHub();
    hub.OpenPage(Page::Main);
    hub.Darkenate(true, Flag::TournamentResults);
    Play("expect PvPHub/Page/Darkenator");
    hub.OpenPage(Page::AttackerPicker);
    EXPECT_EQ(hub.CurrentPageType(), Page::Main) << "no attack while results show";

    hub.Darkenate(true, Flag::TournamentResultsReward);
    hub.Darkenate(false, Flag::TournamentResults);
    Play("expect PvPHub/Page/Darkenator");
    hub.Darkenate(false, Flag::TournamentResultsReward);
    Play("expect-no PvPHub/Page/Darkenator");
    hub.OpenPage(Page::AttackerPicker);
    EXPECT_EQ(hub.CurrentPageType(), Page::AttackerPicker);
    EXPECT_TRUE(hub.BackPressed());

    // A load that was waiting for a refresh which stopped early would darken the hub for good.
    hub.Darkenate(true, Flag::LoadingEvent);
    m_game.Frames(2);
    EXPECT_FALSE(hub.IsDarkened(Flag::LoadingEvent));
    Play("expect-no PvPHub/Page/Darkenator");
    hub.OpenPage(Page::Main);
    hub.OpenPage(Page::AttackerPicker);
    EXPECT_EQ(hub.CurrentPageType(), Page::AttackerPicker);
}

TEST_F(PvPHubTest, TheStarMarksTheLeadingCandidateAndDuringTheIntroductoryBotsARandomOne) {
    PVPHubPopupNew& hub = OpenHub();
    Play("wait-for FactionSelect/Panel/Stage\nback\nwait-gone FactionSelect");
    auto& page = dynamic_cast<FactionToAttackSelection&>(*hub.GetPage(Page::FactionToAttack)->Content);
    const auto open = [&](Faction own, const char* scores) {
        FactionsManager::Instance()->SetFaction(own);
        SchoolRankManager::Instance()->ApplyFactionScores(JSON::Deserialise(scores).AsObject());
        hub.OpenPage(Page::Main);
        hub.OpenPage(Page::FactionToAttack);
    };
    EXPECT_EQ(FactionToAttackSelection::Candidates(Faction::Tiger), std::pair(Faction::Crane, Faction::Monkey));
    EXPECT_EQ(FactionToAttackSelection::Candidates(Faction::Monkey), std::pair(Faction::Tiger, Faction::Crane));

    open(Faction::Crane, R"({"1": 30, "2": 20, "3": 10})");
    Play("expect FactionToAttack/Left/Pictures/Tiger\nexpect FactionToAttack/Right/Pictures/Monkey\n"
         "expect-no FactionToAttack/Left/Pictures/Crane");
    EXPECT_TRUE(page.LeftStarShown());
    EXPECT_FALSE(page.RightStarShown());
    Play("expect FactionToAttack/Oracle");

    // The player's own school leads: during the introductory bots one side has the star at random, after them none.
    open(Faction::Tiger, R"({"1": 30, "2": 20, "3": 10})");
    EXPECT_NE(page.LeftStarShown(), page.RightStarShown());
    PVPAttackRaidManager::Instance()->SkipBots();
    open(Faction::Tiger, R"({"1": 30, "2": 20, "3": 10})");
    EXPECT_FALSE(page.LeftStarShown() || page.RightStarShown());
    Play("expect-no FactionToAttack/Oracle");
    open(Faction::Crane, R"({"1": 0, "2": 0, "3": 0})");
    EXPECT_FALSE(page.LeftStarShown() || page.RightStarShown()) << "no school leads while every score is zero";

    // A tap lights one side and shows its attack button alone; attacking makes the raid's school the chosen one.
    Play("tap FactionToAttack/Right\nexpect FactionToAttack/Right/Attack\nexpect-no FactionToAttack/Left/Attack\n"
         "tap FactionToAttack/Right/Attack");
    EXPECT_EQ(FactionsManager::Instance()->GetRaidFaction(), Faction::Monkey);
}

// Without a server the daily offers, once ended, cannot be renewed, and the store asks again every few seconds. The
// request-failed question comes with the first failure; a player who puts it away is not asked again at each later
// try, which would bring it back for as long as the tab shows, but only when the store is shown anew.
TEST_F(PvPHubTest, TheDailyStoresFailedRequestStaysPutAwayUntilTheStoreIsShownAgain) {
    PVPHubPopupNew& hub = OpenMainPage();
    const std::string back = "RequestFailed/Dialog/Panel/Buttons/Back";
    Play("wait-for " + back + "\ntap " + back + "\nwait-gone RequestFailed/Dialog");
    for (int second = 0; second < 12; ++second) {
        Play("wait 1\nexpect-no RequestFailed/Dialog");
    }

    hub._TabPressed(1);
    hub._TabPressed(0);
    Play("wait-for " + back + "\ntap " + back + "\nwait-gone RequestFailed/Dialog");
}

} // namespace
} // namespace vusk::game
