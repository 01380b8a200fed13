#include "OnlinePvPTest.h"
#include "base/Json.h"
#include "game/app/format/NumberFormatter.h"
#include "game/collectables/characters/Character.h"
#include "game/collectables/characters/CharacterDefinition.h"
#include "game/collectables/spellcards/SpellCard.h"
#include "game/dungeon/sprites/OnDemandAnimator.h"
#include "game/economy/energy/EnergyManager.h"
#include "game/economy/level/PlayerLevel.h"
#include "game/events/LeaderboardEventManager.h"
#include "game/events/TopEmployeeEvent.h"
#include "game/events/views/PrizeTierPopulator.h"
#include "game/events/views/TopEmployeeEventResultPopup.h"
#include "game/events/views/TopEmployeeListPopulator.h"
#include "game/gameserver/EventService.h"
#include "game/gameserver/OnlineServiceRefresher.h"
#include "game/pvp/PVPAttackRaidManager.h"
#include "game/pvp/PVPHubPopupNew.h"
#include "game/pvp/PVPRaidUI.h"
#include "game/pvp/factions/FactionsManager.h"
#include "game/pvp/factions/SchoolRankManager.h"
#include "game/pvp/hub/PVPHubSchoolRank.h"
#include "game/pvp/hub/PVPHubTournamentTabs.h"
#include "game/pvp/views/RaiderPicker.h"
#include "game/raids/AuditManager.h"
#include "game/raids/RaidManager.h"
#include "game/rewards/chests/ChestRewardManager.h"
#include "game/rewards/missions/MissionManager.h"
#include "game/store/PurchaseManager.h"
#include "game/tutorial/TutorialFactories.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialTypes.h"
#include "game/ui/InputManager.h"
#include "game/ui/SceneTransitionManager.h"
#include "game/ui/UserInterfaceManager.h"
#include "game/ui/localisation/LocalisationStrings.h"
#include "game/ui/scroll/SproingyScrollRect.h"
#include "programs/drive/Targets.h"
#include "vorlan/localisation/Localisation.h"
#include "vorlan/ui/text/SmartText.h"

#include "engine/canvas/widgets/Slider.h"

#include <fstream>

#include "desktop/services/LocalAnalytics.h"
#include "desktop/services/LocalNetworkConnectivity.h"
#include "engine/device/IPreferences.h"
#include "vorlan/core/NetworkState.h"

namespace vusk::game {
namespace {

using Page = PVPHubPopupNew::PageType;

/// Whether the tutorial's condition on the school's place in the tournament's results holds for that place.
bool SchoolPlaced(int place) {
    const std::array<std::string, 1> parameters = {std::to_string(place)};
    return TutorialConditionFactory::CreateCondition(static_cast<int>(TutorialConditionTypes::SchoolRankPlacement),
                                                     parameters)
        ->IsConditionMet();
}
using Tab = PVPHubPopupNew::TabType;

/// The hub against the real server: its tournament, the player's row among the bots, and the schools' standings.
class PvPHubOnlineTest : public test::OnlinePvPTest {
protected:
    PVPHubPopupNew* Hub() {
        return ManagerCollection::Get<SceneTransitionManager>()->GetCurrentPopup<PVPHubPopupNew>();
    }
    static LeaderboardEventManager& Tournaments() { return *ManagerCollection::Get<LeaderboardEventManager>(); }

    /// The schools' scores as the server has them now.
    void FetchStandings() {
        bool fetched = false;
        SchoolRankManager::Instance()->GetEventFactionScores([&fetched] { fetched = true; });
        ASSERT_TRUE(PlayUntil([&] { return fetched; }));
    }

    /// Matchmakes once and reports a win over the first opponent offered, as the attack flow does.
    void WinAnAttack(int rooms) {
        EventService& events = *ManagerCollection::Get<OnlineServiceManager>()->GetEventService();
        const int eventId = Tournaments().CurrentEventID();
        const auto match = events.GetOpponents(eventId, 0, static_cast<int>(Faction::Crane),
                                               static_cast<int>(Faction::Tiger), false, false, false, 100);
        ASSERT_TRUE(PlayUntil([&] { return match->IsComplete(); }));
        ASSERT_TRUE(match->IsSuccessful());
        ASSERT_FALSE(match->Data().Matches.empty());
        const std::int64_t opponent = match->Data().Matches.front().id;
        const int before = Tournaments().UserScore().score;
        Tournaments().SubmitAttackResult(eventId, opponent, rooms, 100, 100, 0, 2, 5, 2, 0, "", true, 0, 0);
        ASSERT_TRUE(PlayUntil([&] { return Tournaments().UserScore().score > before; }));
    }
};

TEST_F(PvPHubOnlineTest, AWinPutsThePlayerAmongTheBotsAndMovesTheSchoolsBars) {
    LogIn();
    // Joining a school sends the dungeon with it, once raids are open; the server counts the player's points for it.
    Play("unlock PvPRaids");
    FactionsManager::Instance()->SetFaction(Faction::Crane);
    Play("wait 2\ntap Buttons/Raids\nwait-for PvPHub/Page");
    ASSERT_NE(Hub(), nullptr);
    ASSERT_TRUE(PlayUntil([&] { return Hub()->CurrentPageType() == Page::Main; })) << "a tournament always runs";
    EXPECT_EQ(Hub()->CurrentTabType(), Tab::Raiding);
    Play("expect PvPHub/Page/Main/Raiding/Scroll/Viewport/Content/Player/Rank/Tier \"Attack to compete\"");
    Picture("hub-raiding");

    // The board holds bots, and the player is not on it before a scored attack.
    const auto& rows = Tournaments().LeaderboardEntries();
    ASSERT_GT(rows.size(), 3u);
    EXPECT_LE(Tournaments().UserScore().rank, 0);

    SchoolRankManager& standings = *SchoolRankManager::Instance();
    FetchStandings();
    const int craneBefore = standings.GetFactionScore(Faction::Crane);
    WinAnAttack(5);
    const LeaderboardEntry& own = Tournaments().UserScore();
    EXPECT_GT(own.rank, 0) << "a scored attack ranks the player";
    EXPECT_EQ(own.faction, Faction::Crane) << "the own row carries the school the server holds";
    bool amongBots = false;
    for (const auto& row : Tournaments().LeaderboardEntries()) {
        amongBots = amongBots || row->bot_type != BotType::NoType;
    }
    EXPECT_TRUE(amongBots);
    // The tab has glided down to the day's new offers by now; the standing is at the top of the column.
    Play("scroll-to Raiding/Scroll/Viewport/Content/Player/Rank");
    const std::string rank = "PvPHub/Page/Main/Raiding/Scroll/Viewport/Content/Player/Rank/";
    Play(Format("expect-exactly {0}Ranked/Number \"#{1}\"", rank, NumberFormatter::ToStringStandard(own.rank)));
    // The tier's name and its ranks, from the tier that the row's rank falls in.
    const auto expectTierLine = [&] {
        const auto tier = LeaderboardEventManagerUtilities::GetTierFromLeaderboardEntry(Tournaments().UserScore());
        ASSERT_TRUE(tier);
        Play(Format("expect-exactly {0}Tier \"{1} #{2} - #{3}\"", rank,
                    Vorlan::Localisation::Translate(LocalisationStrings::GetTournamentTierName(tier->ID)),
                    NumberFormatter::ToStringStandard(tier->MinRank),
                    NumberFormatter::ToStringStandard(tier->MaxRank)));
    };
    expectTierLine();

    // The server counts the win for the school that the player's dungeon carries, and the bots' points only grow.
    FetchStandings();
    EXPECT_GE(standings.GetFactionScore(Faction::Crane), craneBefore + 5);
    // The open hub fetches the standings again every five minutes, and its school-rank tab reads them.
    Play("wait 301");
    Hub()->_TabPressed(3);
    const auto* tab = dynamic_cast<PVPHubSchoolRank*>(Hub()->GetTab(Tab::SchoolRank)->Content.Get());
    ASSERT_NE(tab, nullptr);
    const auto craneBar = [&] {
        for (const auto& line : tab->Lines()) {
            if (line.faction == Faction::Crane) {
                return line.progressBar->Value();
            }
        }
        return -1.0F;
    };
    ASSERT_TRUE(PlayUntil([&] { return craneBar() > 0; }));
    Play("wait 3");
    const int total = standings.TotalFactionScores();
    EXPECT_NEAR(craneBar(),
                PVPHubSchoolRank::ComputedPercentage(standings.GetFactionScore(Faction::Crane), total) +
                    (standings.GetUppercatState(Faction::Crane) &&
                             PVPHubSchoolRank::NeedsForcing({standings.GetFactionScore(Faction::Tiger),
                                                             standings.GetFactionScore(Faction::Crane),
                                                             standings.GetFactionScore(Faction::Monkey)})
                         ? 1
                         : 0),
                0.02);
    Picture("hub-schools");
    // The leaderboard shows the best three on the podium and the player's row among the rest; the prizes mark the
    // player's tier alone.
    Hub()->_TabPressed(1);
    Play("wait 1\nexpect PvPHub/Page/Main/Leaderboard/Podium/First/Rank \"#1\"");
    if (own.rank >= 4) {
        // Brought into view wherever on the board the player stands, just below the podium too.
        Play("expect PvPHub/Page/Main/Leaderboard/List/Viewport/Content/Own/Rank \"#" + std::to_string(own.rank) +
             "\"");
    }
    Picture("hub-leaderboard");
    // The round button opens the whole board, which brings the player's own row into view among its few rows.
    // A refresh of the board may land while it is open, and brings more rows early in a tournament: it holds every row
    // of the board as it was when opened, or as it is now.
    const std::size_t rowsAtOpening = Tournaments().LeaderboardEntries().size();
    Play("tap PvPHub/Page/Main/Leaderboard/WholeBoard\nwait-for TopEmployees/Panel/Body/List\nwait 1");
    const auto* whole = drive::FindOne("TopEmployees/Panel/Body/List").GetComponent<TopEmployeeListPopulator>();
    ASSERT_NE(whole, nullptr);
    EXPECT_THAT(whole->Rows().size(), testing::AnyOf(rowsAtOpening, Tournaments().LeaderboardEntries().size()));
    std::string shownOwnRank;
    for (const engine::Node* row : drive::FindOne("TopEmployees/Panel/Body/List/Viewport/Content").Children()) {
        if (row->IsActive() && row->Find("Own")->IsActive()) {
            shownOwnRank = row->Find("Rank")->GetComponent<Vorlan::SmartText>()->GetText();
        }
    }
    EXPECT_EQ(shownOwnRank, "#" + std::to_string(own.rank));
    Picture("hub-whole-board");
    Play("back\nwait-gone TopEmployees/Panel");
    Hub()->_TabPressed(2);
    const auto* grades = dynamic_cast<PVPHubPayGradesTab*>(Hub()->GetTab(Tab::PayGrades)->Content.Get());
    ASSERT_NE(grades, nullptr);
    ASSERT_FALSE(grades->Rows().empty());
    int marked = 0;
    for (const auto& row : grades->Rows()) {
        marked += row->IsCurrentTier() ? 1 : 0;
    }
    EXPECT_EQ(marked, 1);
    Play("expect PvPHub/Page/Main/PayGrades/Heading/Rank \"#" + std::to_string(own.rank) + "\"");
    Picture("hub-paygrades");

    // The tier stays beside the rank when the raiding tab comes back, and in the hub of the next start.
    Hub()->_TabPressed(0);
    Play("wait 1");
    expectTierLine();
    Restart();
    Play("wait-ready\nwait-gone AppStart/Loading/Back\nwait 2\ntap Buttons/Raids\nwait-for PvPHub/Page");
    ASSERT_TRUE(
        PlayUntil([&] { return Hub()->CurrentPageType() == Page::Main && Tournaments().UserScore().rank > 0; }));
    Play("wait 1\nscroll-to Raiding/Scroll/Viewport/Content/Player/Rank");
    expectTierLine();
}

TEST_F(PvPHubOnlineTest, AnAttackGoesFromTheClashOfSwordsThroughThePartyAndTheSchoolToTheAttackFlow) {
    LogIn();
    Play("unlock PvPRaids");
    FactionsManager::Instance()->SetFaction(Faction::Tiger);
    Play("win common_goblin_guard 1\nwait 1\ntap Buttons/Raids\nwait-for PvPHub/Page");
    ASSERT_TRUE(PlayUntil([&] { return Hub()->CurrentPageType() == Page::Main; }));
    Play("tap Raiding/Scroll/Viewport/Content/Attack\nwait-for PvPHub/Page/AttackerPicker/Continue");
    EXPECT_EQ(Hub()->CurrentPageType(), Page::AttackerPicker);
    Play("tap AttackerPicker/Picker/Party/Tools/Fill");
    Picture("hub-picker");
    Play("tap PvPHub/Page/AttackerPicker/Continue\nwait-for PvPHub/Page/FactionToAttack/Left");
    EXPECT_EQ(Hub()->CurrentPageType(), Page::FactionToAttack);
    Play("expect FactionToAttack/Left/Pictures/Crane\nexpect FactionToAttack/Right/Pictures/Monkey");
    Picture("hub-faction-to-attack");
    Play("tap FactionToAttack/Left\ntap FactionToAttack/Left/Attack");
    EXPECT_EQ(FactionsManager::Instance()->GetRaidFaction(), Faction::Crane);
    // Back from the attack's steps leads to the main page again.
    if (Hub() && Hub()->CurrentPageType() == Page::FactionToAttack) {
        EXPECT_TRUE(Hub()->BackPressed());
        EXPECT_TRUE(Hub()->BackPressed());
        EXPECT_EQ(Hub()->CurrentPageType(), Page::Main);
    }
}

TEST_F(PvPHubOnlineTest, FiveRaidersAndThreeCardsPickedByTapsAreTheOnesThatTheAttackSends) {
    LogIn();
    Play("win rare_troll\nwin common_goblin_guard\nwin common_bat\nwin common_skeleton\nwin common_mushroom\n"
         "win epic_dragon\nwin-card card_meteor\nwin-card card_war_cry\nwin-card card_haste\nunlock PvPRaids");
    FactionsManager::Instance()->SetFaction(Faction::Tiger);
    Play("wait 1\ntap Buttons/Raids\nwait-for PvPHub/Page");
    ASSERT_TRUE(PlayUntil([&] { return Hub()->CurrentPageType() == Page::Main; }));
    Play("tap Raiding/Scroll/Viewport/Content/Attack\nwait-for PvPHub/Page/AttackerPicker/Continue");
    auto* picker = drive::FindOne("PvPHub/Page/AttackerPicker/Picker").GetComponent<RaiderPicker>();
    ASSERT_NE(picker, nullptr);
    picker->Clear();

    // Six monsters to choose from: the first five tapped go, and the sixth finds no place.
    const std::string lists = "AttackerPicker/Picker/Lists/Viewport/Content/";
    for (int entry = 1; entry <= 6; ++entry) {
        Play("tap " + lists + "Staff/Raider#" + std::to_string(entry));
    }
    Play("tap AttackerPicker/Picker/Tabs/Tabs/Spells\nwait 1");
    for (int entry = 1; entry <= 3; ++entry) {
        Play("tap " + lists + "Spells/Spell#" + std::to_string(entry));
    }
    std::vector<std::string> raiders;
    for (const auto& raider : picker->PickedRaiders()) {
        raiders.push_back(raider->Definition().ID());
    }
    std::vector<std::string> cards;
    for (const auto& card : picker->PickedSpellCards()) {
        cards.push_back(card->Id());
    }
    ASSERT_EQ(raiders.size(), 5u);
    ASSERT_EQ(cards.size(), 3u);

    Play("tap PvPHub/Page/AttackerPicker/Continue\nwait-for PvPHub/Page/FactionToAttack/Left\n"
         "tap FactionToAttack/Left\ntap FactionToAttack/Left/Attack\n"
         "wait-for PvPMatchmaking/Panel/Body/Matchup/Go 60\ntap PvPMatchmaking/Panel/Body/Matchup/Go");
    ASSERT_TRUE(PlayUntil(
        [] { return PVPAttackRaidManager::Instance()->CurrentState() == PVPAttackRaidManager::State::Raiding; }));
    const PVPRaidUI& screen = *UserInterfaceManager::Instance()->GetPvPRaidUI();
    std::vector<std::string> queued;
    for (const auto& place : screen.RaiderQueue()) {
        queued.push_back(place->Item() ? place->Item()->Definition().ID() : "");
    }
    EXPECT_EQ(queued, raiders) << "each raider waits in the place where it was picked";
    std::vector<std::string> queuedCards;
    for (const auto& place : screen.SpellCardQueue()) {
        queuedCards.push_back(place->Item() ? place->Item()->Id() : "");
    }
    EXPECT_EQ(queuedCards, cards);
}

TEST_F(PvPHubOnlineTest, ThePlainPartyChoiceSendsTheMonstersTappedThereStraightIntoAnAttack) {
    LogIn();
    Play("win common_goblin_guard\nwin common_bat\nunlock PvPRaids");
    FactionsManager::Instance()->SetFaction(Faction::Tiger);
    Play("wait 1\nopen RaiderSelect\nwait 1");
    const std::string entries = "RaiderSelect/Panel/Body/List/Entry/Owned/";
    Play("expect " + entries + "Name#1 common_goblin_guard\nexpect " + entries + "Name#2 common_bat");
    // The bat is taken along first, then the guard; a third tap on the bat leaves it behind and a fourth takes it
    // along again, behind the guard.
    for (const char* entry : {"Select#2", "Select#1", "Select#2", "Select#2"}) {
        Play("tap " + entries + entry);
    }
    Play("expect " + entries +
         "Select#1 UNSELECT\ntap RaiderSelect/Panel/Buttons/Raid\nwait-gone RaiderSelect\n"
         "wait-for PvPMatchmaking/Panel/Body/Matchup/Go 60\ntap PvPMatchmaking/Panel/Body/Matchup/Go");
    ASSERT_TRUE(PlayUntil(
        [] { return PVPAttackRaidManager::Instance()->CurrentState() == PVPAttackRaidManager::State::Raiding; }));
    std::vector<std::string> queued;
    for (const auto& place : UserInterfaceManager::Instance()->GetPvPRaidUI()->RaiderQueue()) {
        if (place->Item()) {
            queued.push_back(place->Item()->Definition().ID());
        }
    }
    EXPECT_EQ(queued, (std::vector<std::string>{"common_goblin_guard", "common_bat"}));
}

TEST_F(PvPHubOnlineTest, AQueuedPlaceForTheKeysScrollsTheRaidingTabToItsFootOnceAndThenTheTopHoldsAgain) {
    LogIn();
    Play("unlock PvPRaids");
    FactionsManager::Instance()->SetFaction(Faction::Tiger);
    PurchaseManager::SetQueuePvpScoreState(PurchaseManager::PVPHubPosition::Keys);
    Play("wait 1\ntap Buttons/Raids\nwait-for PvPHub/Page");
    ASSERT_TRUE(PlayUntil([&] { return Hub()->CurrentPageType() == Page::Main; }));
    const PVPHubPopupNew::Tab* raiding = Hub()->GetTab(Tab::Raiding);
    ASSERT_TRUE(raiding && raiding->Content);
    engine::Node* node = raiding->Content->GetNode().Find("Scroll");
    ASSERT_NE(node, nullptr);
    auto* scroll = node->GetComponent<SproingyScrollRect>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_TRUE(PlayUntil([&] {
        return PurchaseManager::QueuedPvpStoreState() == PurchaseManager::PVPHubPosition::Top;
    })) << "once at the foot, the tab forgets the queued place";
    EXPECT_LT(scroll->VerticalNormalizedPosition(), 0.05F) << "the tab glides down to the subscription's offer of keys";
    Play("expect PvPHub/Page/Main/Raiding/Scroll/Viewport/Content/Carrot/Button");

    // The offer leads to the store, which counts the visit as one from the raids' subscription offer.
    Play("tap PvPHub/Page/Main/Raiding/Scroll/Viewport/Content/Carrot/Button\nwait-for Store/Panel\nwait 1");
    std::vector<std::string> visits;
    std::ifstream file(m_dataFolder.Path() + "/" + std::string(desktop::LocalEngineAnalytics::FILE_NAME));
    for (std::string line; std::getline(file, line);) {
        const JsonValue record = JSON::Deserialise(line);
        const JsonValue& values = record["parameters"];
        if (record["name"].AsString() == "CTA Event" && values["ImpressionName"].AsString() == "Subscription") {
            visits.push_back(values["CountType"].AsString().value_or("") + " " +
                             values["CTA_Category"].AsString().value_or("") + " " +
                             values["CTA_SubCategory"].AsString().value_or(""));
        }
    }
    // The store counts its own offer of a subscription as well, under its own category.
    EXPECT_EQ(std::ranges::count(visits, "Impression PVP ROW"), 1);
}

TEST_F(PvPHubOnlineTest, AtTheKeyLimitOnlyGoingOnStartsTheAttackAndAClashThatNeverEndsFreesTheInputInASecond) {
    LogIn();
    Play("unlock PvPRaids");
    FactionsManager::Instance()->SetFaction(Faction::Crane);
    Play("wait 1\ntap Buttons/Raids\nwait-for PvPHub/Page");
    ASSERT_TRUE(PlayUntil([&] { return Hub()->CurrentPageType() == Page::Main; }));

    // No more keys can be earned: the energy question comes first, and Back starts nothing.
    auto& energy = *ManagerCollection::Get<EnergyManager>();
    energy.AddKeys(energy.KeysRemaining());
    ASSERT_FALSE(energy.CanEarnMoreKeys());
    Play("tap Raiding/Scroll/Viewport/Content/Attack\nwait-for EnergyPurchase/Panel/Buttons/Continue\nback\nwait-gone "
         "EnergyPurchase\nwait 2");
    EXPECT_EQ(Hub()->CurrentPageType(), Page::Main);
    Play("tap Raiding/Scroll/Viewport/Content/Attack\nwait-for EnergyPurchase/Panel/Buttons/Continue\ntap "
         "EnergyPurchase/Panel/Buttons/Continue\n"
         "wait-for PvPHub/Page/AttackerPicker/Continue");
    EXPECT_EQ(Hub()->CurrentPageType(), Page::AttackerPicker);
    EXPECT_TRUE(Hub()->BackPressed());

    // The clash's end never comes: the input is free again a second later, and the picker stays shut.
    auto& input = *ManagerCollection::Get<InputManager>();
    energy.ResetEnergy(false);
    ASSERT_TRUE(energy.CanEarnMoreKeys());
    Play("tap Raiding/Scroll/Viewport/Content/Attack");
    Hub()->GetTab(Tab::Raiding)->Content->GetComponent<OnDemandAnimator>()->DisableAnimator();
    Play("wait 0.5");
    EXPECT_FALSE(input.IsEnabled()) << "the clash holds the input";
    Play("wait 1");
    EXPECT_TRUE(input.IsEnabled());
    EXPECT_EQ(Hub()->CurrentPageType(), Page::Main);
}

TEST_F(PvPHubOnlineTest, DuringAnAuditTheConflictQuestionDecidesWhetherTheAttackStarts) {
    LogIn();
    Play("tap Room_0/2D/RoomUnpurchased/Sign/Buy/Button\nunlock PvPRaids");
    FactionsManager::Instance()->SetFaction(Faction::Monkey);
    auto& audits = *ManagerCollection::Get<AuditManager>();
    ASSERT_TRUE(audits.StartAuditAtEnvironment(0));
    auto& raids = *ManagerCollection::Get<RaidManager>();
    ASSERT_EQ(raids.ActiveRaidsCount(), 1);
    Play("tap Buttons/Raids\nwait-for PvPHub/Page");
    ASSERT_TRUE(PlayUntil([&] { return Hub()->CurrentPageType() == Page::Main; }));

    // Back keeps the audit and starts nothing.
    Play("tap Raiding/Scroll/Viewport/Content/Attack\nwait-for PvPConflict/Panel/Buttons/Back\ntap "
         "PvPConflict/Panel/Buttons/Back\n"
         "wait-gone PvPConflict\nwait 2");
    EXPECT_EQ(raids.ActiveRaidsCount(), 1) << "the audit goes on";
    EXPECT_EQ(Hub()->CurrentPageType(), Page::Main);

    // Going on puts the audit off and leads to the party.
    Play("tap Raiding/Scroll/Viewport/Content/Attack\nwait-for PvPConflict/Panel/Buttons/Continue\ntap "
         "PvPConflict/Panel/Buttons/Continue\n"
         "wait-for PvPHub/Page/AttackerPicker/Continue");
    EXPECT_EQ(raids.ActiveRaidsCount(), 0);
    EXPECT_EQ(Hub()->CurrentPageType(), Page::AttackerPicker);
}

TEST_F(PvPHubOnlineTest, ABarredAccountMeetsTheBannedPageAndALostConnectionTheOfflinePage) {
    LogIn();
    Play("unlock PvPRaids");
    FactionsManager::Instance()->SetFaction(Faction::Monkey);
    const auto* user = ManagerCollection::Get<OnlineServiceManager>()->CurrentTessixUser();
    ASSERT_NE(user, nullptr);
    std::string output;
    ASSERT_EQ(m_server->Command({"ban", std::to_string(user->TessixID())}, &output), 0) << output;

    // The ban is known at the next log-in.
    Restart();
    Play("wait-ready\nwait-gone AppStart/Loading/Back");
    const auto online = ManagerCollection::Get<OnlineServiceManager>();
    ASSERT_TRUE(PlayUntil([&] { return online->IsBanned(); }));
    Play("tap Buttons/Raids\nwait-for PvPHub/Page/Banned/Card/Title");
    EXPECT_EQ(Hub()->CurrentPageType(), Page::Banned);
    Play("expect PvPHub/Page/Banned/Card/Title \"Barred\"\nexpect-no PvPHub/Page/Main/Tabs");
    Picture("hub-banned");

    // Without a connection the offline page wins over the ban.
    engine::Service<engine::IPreferences>().SetInt(desktop::LocalNetworkConnectivity::OFFLINE_PREFERENCE, 1);
    Vorlan::NetworkState::Instance().ForceRefreshNetworkState();
    Play("wait-for PvPHub/Page/Offline/Card/Title");
    EXPECT_EQ(Hub()->CurrentPageType(), Page::Offline);
    Picture("hub-offline");
    Play("language German");
    Picture("hub-offline-de");
}

TEST_F(PvPHubOnlineTest, AnEndedTournamentShowsTheSchoolsFirstAndPaysTheTierAndSchoolChestsOnceAcrossAKill) {
    LogIn();
    Play("unlock PvPRaids");
    FactionsManager::Instance()->SetFaction(Faction::Tiger);
    Play("wait 2\ntap Buttons/Raids\nwait-for PvPHub/Page");
    ASSERT_TRUE(PlayUntil([&] { return Hub() && Hub()->CurrentPageType() == Page::Main; }));
    WinAnAttack(6);
    const int ended = Tournaments().CurrentEventID();
    // The tournament ends while the player looks at a screen over the hub.
    Play("open SchoolRankRewards\nexpect-popups SchoolRankRewards");

    // A tournament runs three or four days.
    ASSERT_EQ(Admin({"clock", "+4d"}), 0);
    const auto online = ManagerCollection::Get<OnlineServiceManager>();
    ASSERT_TRUE(PlayUntil([&] {
        online->RefreshServicesImmediately();
        return Tournaments().HasUndisplayedEventResults();
    })) << "the ended tournament's result, with its final board";
    // The results wait for that screen to close rather than pile on top of it.
    Play("wait 3\nexpect-popups SchoolRankRewards");
    EXPECT_EQ(Tournaments().PendingEventResults().front()->Event->ID, ended);
    const int place = SchoolRankManager::Instance()->GetFactionRank(Faction::Tiger);
    ASSERT_GT(place, 0);
    EXPECT_FALSE(SchoolPlaced(place)) << "no school's place counts before the results have shown the standings";

    // The schools' page comes first: each school's share of the points, which come to a hundred, and the chest of
    // the player's school by its place.
    const auto flow = ManagerCollection::Get<ChestRewardManager>();
    const int owed = flow->PendingRewardCount();
    Play("back\nwait-for PvPTournamentResults/Panel/Buttons/StandingsContinue\nwait 2");
    auto* results = ManagerCollection::Get<SceneTransitionManager>()->GetCurrentPopup<TopEmployeeEventResultPopup>();
    ASSERT_NE(results, nullptr);
    EXPECT_TRUE(TopEmployeeEventResultPopup::HasUpdatedScores());
    const SchoolRankManager& standings = *SchoolRankManager::Instance();
    EXPECT_TRUE(SchoolPlaced(place));
    EXPECT_FALSE(SchoolPlaced(place % 3 + 1)) << "only the school's own place";

    // While the results show, a tutorial step that names them counts as a tutorial completed for the missions.
    MissionDatabase table;
    table.ReadRows("MissionDatabase",
                   engine::ContentValue::Parse("- {missionId: placed, isUsed: true, type: VuskCustomConditions, "
                                               "typeParameter: TutorialCompleted, values: [5], rewardIds: [g]}\n",
                                               "MissionDatabase"));
    auto& missions = *ManagerCollection::Get<MissionManager>();
    missions.UseTable(table);
    auto& tutorials = *ManagerCollection::Get<TutorialManager>();
    tutorials.CallTutorialCodeCallbacks("Another_Code");
    tutorials.CallTutorialCodeCallbacks("Tournament_Placer");
    EXPECT_EQ(missions.FindMission("placed")->CurrentTotalProgress(), 1);
    EXPECT_EQ(results->FactionChestId(),
              TopEmployeeEventResultPopup::FactionChestForRanking(standings.GetFactionRank(Faction::Tiger)));
    int shares = 0;
    for (const char* line : {"First", "Second", "Third"}) {
        const std::string share =
            drive::FindOne(std::string("PvPTournamentResults/Panel/Body/Standings/") + line + "/Share")
                .GetComponent<Vorlan::SmartText>()
                ->GetText();
        ASSERT_FALSE(share.empty()) << line;
        shares += std::stoi(share);
    }
    // Shares rounded each on its own may come to more than a hundred, but never to less: the leader takes the point.
    EXPECT_GE(shares, 100);
    EXPECT_LE(shares, 101);
    const std::array<const char*, 4> names = {"", "Tiger", "Crane", "Monkey"};
    Play(std::string("expect-exactly PvPTournamentResults/Panel/Body/Standings/First/Name ") +
         names[static_cast<std::size_t>(results->WinningFaction())]);
    Picture("tournament-schools");
    Play("tap PvPTournamentResults/Panel/Buttons/StandingsContinue\n"
         "wait-for PvPTournamentResults/Panel/Buttons/StandingsClaim");
    // Moving on from the schools reports the tournament's end, with the place of the player's school.
    const std::vector<JsonValue> ends = AnalyticsEvents("LTEEnd");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0]["PrizeTier"].AsString(), std::to_string(standings.GetFactionRank(Faction::Tiger)));
    Picture("tournament-school-chest");
    Play("tap PvPTournamentResults/Panel/Buttons/StandingsClaim");
    ASSERT_TRUE(PlayUntil([&] { return flow->PendingRewardCount() == owed + 1; })) << "the school's chest is owed";

    // Killed before the tier's prize is taken: the result comes back, its school's chest already paid.
    KillAndRestart();
    LogIn();
    // A chest owed at a kill is paid as the game starts again.
    const int owedAfterKill = ManagerCollection::Get<ChestRewardManager>()->PendingRewardCount();
    EXPECT_EQ(owedAfterKill, owed);
    ASSERT_TRUE(PlayUntil([&] {
        ManagerCollection::Get<OnlineServiceManager>()->RefreshServicesImmediately();
        return Tournaments().HasUndisplayedEventResults() && Tournaments().HasEvent();
    })) << "a prize not taken yet comes back";
    Play("tap Buttons/Raids\nwait-for PvPTournamentResults/Panel/Buttons/StandingsContinue\nwait 2\n"
         "tap PvPTournamentResults/Panel/Buttons/StandingsContinue\n"
         "wait-for PvPTournamentResults/Panel/Body/Results/Mine");
    Play("expect-no PvPTournamentResults/Panel/Buttons/StandingsClaim");
    Picture("tournament-results");
    Play(
        "tap PvPTournamentResults/Panel/Buttons/Continue\nwait-for PvPTournamentResults/Panel/Body/Results/Prize/Tier");
    Picture("tournament-prize");
    Play("tap PvPTournamentResults/Panel/Buttons/Claim");
    const auto flowAfterKill = ManagerCollection::Get<ChestRewardManager>();
    ASSERT_TRUE(PlayUntil([&] { return Tournaments().PendingEventResults().empty(); }));
    EXPECT_EQ(flowAfterKill->PendingRewardCount(), owedAfterKill + 1) << "the tier's chest alone is owed now";
    ASSERT_TRUE(PlayUntil([&] {
        ManagerCollection::Get<OnlineServiceManager>()->RefreshServicesImmediately();
        return Tournaments().HasEvent() && Tournaments().CurrentEventID() != ended;
    })) << "the next tournament opens "
        << Tournaments().CurrentEventID();
    EXPECT_LE(Tournaments().UserScore().rank, 0) << "with a fresh board";

    KillAndRestart();
    LogIn();
    const int owedAtLast = ManagerCollection::Get<ChestRewardManager>()->PendingRewardCount();
    EXPECT_EQ(owedAtLast, owed);
    Play("wait 5");
    ManagerCollection::Get<OnlineServiceManager>()->RefreshServicesImmediately();
    Play("wait 5");
    EXPECT_FALSE(Tournaments().HasUndisplayedEventResults()) << "a claimed prize does not come back";
    EXPECT_EQ(ManagerCollection::Get<ChestRewardManager>()->PendingRewardCount(), owedAtLast);
}

} // namespace
} // namespace vusk::game

namespace vusk::game {
namespace {

TEST_F(PvPHubOnlineTest, ALevelGainedWhileTheRaidingTabShowsIsCelebratedThereOnce) {
    LogIn();
    Play("unlock PvPRaids");
    FactionsManager::Instance()->SetFaction(Faction::Tiger);
    Play("wait 1\ntap Buttons/Raids\nwait-for PvPHub/Page");
    ASSERT_TRUE(PlayUntil([&] { return Hub()->CurrentPageType() == Page::Main; }));
    auto& level = *ManagerCollection::Get<PlayerLevel>();
    const int before = level.DetermineLevel();
    Play("gain-xp 150\nwait 0.1");
    ASSERT_GT(level.DetermineLevel(), before);
    const auto top = [] { return ManagerCollection::Get<SceneTransitionManager>()->CurrentPopupType(); };
    EXPECT_TRUE(PlayUntil([&] { return top() == PopupType::PlayerLeveledUp; })) << "the tab celebrates the level";
    EXPECT_TRUE(level.ViewedLevelUp());
    EXPECT_TRUE(PlayUntil([&] { return top() == PopupType::None; }));
    Play("wait 3");
    EXPECT_NE(top(), PopupType::PlayerLeveledUp) << "once";
}

} // namespace
} // namespace vusk::game
