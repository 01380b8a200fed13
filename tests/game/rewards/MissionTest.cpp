/*
 * Feeds events to the mission tracker and checks how missions advance, pay, store themselves and
 * light the badge on the missions area. Tests give their missions as short YAML rows, which the
 * fixture loads together with the profile, then call the tracker as the game would, or change
 * wallets and rooms that missions watch. Progress is kept as a running total, and the stage is
 * worked out from it. The last tests run the content checks on broken tables and try the game's
 * own mission table.
 */
#include "game/app/data/DataLoaders.h"
#include "game/chests/ChestTest.h"
#include "game/dungeon/areas/GameAreaManager.h"
#include "game/profile/stats/LifetimeStats.h"
#include "game/raids/Raid.h"
#include "game/rewards/dailylogin/DailyLoginManager.h"
#include "game/rewards/missions/MissionManager.h"
#include "game/rewards/missions/MissionTracker.h"
#include "vorlan/storage/KeyValueStorage.h"

namespace vusk::game {
namespace {

using Type = MissionDefinition::Type;

/// A raid whose outcome the test decides.
struct FakeRaid final : Raid {
    bool PlayerIsAttacker() const override { return attacker; }
    bool IsPvP() const override { return pvp; }
    // PvE and PvP are opposites here, as are victory and defeat below, so a test sets one flag for
    // each pair and cannot build a contradictory raid.
    bool IsPvE() const override { return !pvp; }
    void Update(double /*deltaTime*/) override {}
    bool IsDefeated() const override { return defeated; }
    bool IsVictorious() const override { return !defeated; }

    // The defaults describe a PvE raid that the player did not start and whose raiders were not
    // defeated. Tests flip only the flags that matter to them.
    bool attacker = false;
    bool pvp = false;
    bool defeated = false;
};

// Adds the mission managers to the chest fixture, whose wallets, rooms, clock and frames the
// missions react to.
class MissionTest : public ChestTest {
protected:
    MissionTest() {
        m_areas = &m_managers.AddComponent<GameAreaManager>();
        m_areas->Initialise();
        m_stats = &m_managers.AddComponent<LifetimeStats>();
        m_missions = &m_managers.AddComponent<MissionManager>();
        m_tracker = &m_managers.AddComponent<MissionTracker>();
        // The tracker is handed over before Initialise, and both come before any mission table is
        // loaded through Missions().
        m_missions->UseTracker(*m_tracker);
        m_missions->Initialise();
        m_profile->Register(m_missions);
        // g5 and g7 pay different amounts of the same currency, so a change in the balance tells
        // which of them was collected.
        Rewards("- {rewardId: fallback, softCurrency: {min: 1, max: 1}}\n"
                "- {rewardId: g5, premiumCurrency: {min: 5, max: 5}}\n"
                "- {rewardId: g7, premiumCurrency: {min: 7, max: 7}}\n"
                "- {rewardId: gold, softCurrency: {min: 40, max: 40}, prestigeCurrency: {min: 2, max: 2}}\n"
                "- {rewardId: keys, raidKeys: {min: 1, max: 1}}\n");
    }
    // Runs before the base class destroys the managers, so the mission manager shuts down while
    // everything it uses still exists.
    ~MissionTest() override { m_missions->Shutdown(); }

    /// Missions of one row each, as `id: type parameter values rewards`, then a fresh profile load.
    void Missions(std::string yaml) {
        // Replaces the mission table and reloads from storage, so it also serves as a restart when
        // called again with the same rows. Tests look their missions up again afterwards and do
        // not keep a Mission reference across the call.
        m_tables.m_tables["MissionDatabase"] = std::move(yaml);
        m_missions->LoadData(m_tables);
        m_missions->LoadProfile();
        m_missions->PostLoadProfile();
    }
    // The id must belong to a row in use; the result is dereferenced unchecked, so a test unsure
    // of that asks FindMission first.
    Mission& Find(std::string_view id) { return *m_missions->FindMission(id); }
    double Progress(std::string_view id) { return Find(id).CurrentTotalProgress(); }
    // Read from the area and not from the mission manager, so it checks what the player would see.
    BadgeTypes Badge() const { return m_areas->GetArea(GameAreas::Missions).BadgeType(); }

    GameAreaManager* m_areas = nullptr;
    LifetimeStats* m_stats = nullptr;
    MissionManager* m_missions = nullptr;
    MissionTracker* m_tracker = nullptr;
};

TEST_F(MissionTest, ProgressReachesStagesByTotalsAndAJumpRaisesOneStageEvent) {
    // Stage values are totals, not amounts per stage, so the stage index is the number of values
    // the total has reached. With 2, 5 and 9, a total of 2 gives index 1 and a total of 12 gives
    // index 3, which means completed.
    Missions("- {missionId: chests, isUsed: true, type: TotalChestsOpened, values: [2, 5, 9], rewardIds: [g5, g7]}\n"
             "- {missionId: unused, isUsed: false, type: TotalChestsOpened, values: [1], rewardIds: [g5]}\n");
    ASSERT_EQ(m_missions->Missions().size(), 1U) << "rows not in use make no mission";
    Mission& mission = Find("chests");
    std::vector<int> stages;
    int upgrades = 0;
    mission.OnMissionStageChanged.Add(this, [&](Mission& changed) { stages.push_back(changed.CurrentStageIndex()); });
    mission.OnMissionUpgraded.Add(this, [&] { ++upgrades; });

    // Zero and negative advances are refused without raising any event, which the count of two
    // upgrades below confirms.
    EXPECT_FALSE(m_missions->UpgradeMission(mission, 0));
    EXPECT_FALSE(m_missions->UpgradeMission(mission, -3));
    EXPECT_TRUE(m_missions->UpgradeMission(mission, 2));
    EXPECT_EQ(mission.CurrentStageIndex(), 1) << "a total equal to a stage value has reached it";
    // 2 plus 10 makes 12, which passes 5 and 9 together. Listeners must therefore read the stage
    // from the mission and not count events.
    EXPECT_TRUE(m_missions->UpgradeMission(mission, 10));
    EXPECT_TRUE(mission.IsCompleted());
    EXPECT_EQ(stages, (std::vector<int>{1, 3})) << "one event for a jump over two stages";
    EXPECT_EQ(upgrades, 2);
    EXPECT_FALSE(m_missions->UpgradeMission(mission, 1)) << "a completed mission refuses advances";
    EXPECT_DOUBLE_EQ(mission.CurrentStageProgress(), 9) << "shown as the last stage once completed";

    // Three stages and two rewards: the last reward serves the third stage too.
    for (const int gems : {5, 7, 7}) {
        // Measured anew on each turn, so every payout is checked alone: 5 for the first stage,
        // then 7 twice.
        const double before = Balance(Currency::PremiumCurrency);
        EXPECT_TRUE(m_missions->CollectReward(mission));
        EXPECT_EQ(Balance(Currency::PremiumCurrency) - before, gems);
    }
    EXPECT_FALSE(m_missions->CollectReward(mission)) << "nothing waits once every stage is collected";
    EXPECT_EQ(mission.CurrentRewardId(), "g7");
}

TEST_F(MissionTest, TheDevelopersStepsStayWithinTheStages) {
    Missions("- {missionId: chests, isUsed: true, type: TotalChestsOpened, values: [2, 5, 9], rewardIds: [g5]}\n");
    Mission& mission = Find("chests");
    // One short of the first stage value of 2 leaves a total of 1.
    mission.DBG_SetAlmostCompleteStage();
    EXPECT_EQ(mission.CurrentStageIndex(), 0);
    EXPECT_DOUBLE_EQ(mission.CurrentTotalProgress(), 1) << "short of the first stage, with no stage before it to read";

    // 1 plus 4 makes 5, which reaches the values 2 and 5 and leaves the mission on its last stage,
    // index 2.
    ASSERT_TRUE(m_missions->UpgradeMission(mission, 4));
    ASSERT_EQ(mission.CurrentStageIndex(), 2);
    mission.DBG_AdjustCurrentIndex(true);
    EXPECT_TRUE(mission.IsCompleted()) << "a step on from the last stage completes the mission, and loses nothing";
}

TEST_F(MissionTest, TheBadgeShowsWhileARewardWaitsAndCollectingPaysTheRowsCurrencies) {
    // Both missions want one prestige, so a single event leaves two rewards waiting, and the badge
    // can be watched as they are collected one by one. The reward of b has no row in the reward
    // table.
    Missions("- {missionId: a, isUsed: true, type: TotalPrestiges, values: [1], rewardIds: [gold]}\n"
             "- {missionId: b, isUsed: true, type: TotalPrestiges, values: [1], rewardIds: [missing]}\n");
    EXPECT_EQ(Badge(), BadgeTypes::None);
    m_tracker->OnPrestiged();
    EXPECT_EQ(Badge(), BadgeTypes::Exclaimation);

    const double gold = Balance(Currency::SoftCurrency);
    EXPECT_TRUE(m_missions->CollectReward(Find("a")));
    // The gold row names two currencies, and one collection must pay both.
    EXPECT_DOUBLE_EQ(Balance(Currency::SoftCurrency) - gold, 40);
    EXPECT_EQ(Balance(Currency::PrestigeCurrency), 2);
    EXPECT_EQ(Badge(), BadgeTypes::Exclaimation) << "b still waits";
    // If an unknown reward were refused, its stage would wait for ever and the badge could not go
    // out.
    EXPECT_TRUE(m_missions->CollectReward(Find("b"))) << "an unknown reward pays nothing but still counts";
    EXPECT_EQ(Find("b").CollectedRewardCount(), 1);
    EXPECT_EQ(Badge(), BadgeTypes::None);
}

TEST_F(MissionTest, ProgressAndCollectedStagesSurviveARestartAndTheStageIsWorkedOutAgain) {
    const std::string table =
        "- {missionId: taps, isUsed: true, type: TapRaiders, values: [3, 6, 10], rewardIds: [g5, g7, gold]}\n";
    // Seven taps pass the values 3 and 6 but not 10, so the stage index is 2 with two rewards
    // earned. One is collected before saving, so after the reload one still waits and the badge
    // must return without a new event.
    Missions(table);
    for (int i = 0; i < 7; ++i) {
        m_tracker->OnTapRaider();
    }
    m_missions->CollectReward(Find("taps"));
    m_missions->SaveProfile();
    // Each mission is stored under its own key, made of this prefix and its id, so changing an id
    // in the table would orphan the player's progress.
    EXPECT_TRUE(Vorlan::KeyValueStorage::TryGetKeyValue<Vorlan::DictionaryValue>("MISSION-taps"));

    Missions(table);
    Mission& mission = Find("taps");
    EXPECT_DOUBLE_EQ(mission.CurrentTotalProgress(), 7);
    EXPECT_EQ(mission.CurrentStageIndex(), 2);
    EXPECT_EQ(mission.CollectedRewardCount(), 1);
    EXPECT_TRUE(mission.CanClaimReward());
    EXPECT_EQ(Badge(), BadgeTypes::Exclaimation) << "the badge follows the load";
}

TEST_F(MissionTest, TheWeeksLastDailyClaimCountsTowardsTheStreakEvenWhenTheGameStopsOnItsChest) {
    const std::string table = "- {missionId: streak, isUsed: true, type: VuskCustomConditions, "
                              "typeParameter: DailyLoginStreak, values: [1, 2], rewardIds: [g5, g7]}\n";
    Missions(table);
    // Only this test needs the daily login manager beside the missions, to check that a claim
    // reaches the tracker.
    auto& daily = m_managers.AddComponent<DailyLoginManager>();
    m_profile->Register(&daily);
    m_tables.m_tables["DailyLoginDatabase"] =
        "- {loginId: n1, cycleType: normal, chestIdDay: [wooden, wooden, wooden, wooden, wooden, wooden, golden]}\n";
    daily.LoadData(m_tables);
    daily.LoadProfile();
    // Six claims, one fewer than the calendar has days, each run to its end by the frames.
    for (int day = 1; day < DailyLoginManager::MAX_REWARD_DAYS; ++day) {
        daily.StartRoutine(daily.ClaimReward(true));
        Frames(3);
    }
    EXPECT_EQ(Progress("streak"), 0) << "only the week's last claim counts";

    // The seventh chest is still on screen when the game stops, and the stop writes what the claim queued.
    daily.StartRoutine(daily.ClaimReward(true));
    m_missions->SaveProfile();
    Missions(table);
    EXPECT_EQ(daily.NextRewardIndex(), DailyLoginManager::MAX_REWARD_DAYS);
    EXPECT_EQ(Progress("streak"), 1);
}

TEST_F(MissionTest, QueriesByTypeShareOneListThatTheNextQueryRefills) {
    Missions("- {missionId: all, isUsed: true, type: TotalAuditorRaidersDestroyed, values: [1], rewardIds: [g5]}\n"
             "- {missionId: orc, isUsed: true, type: DestroyRaiderType, typeParameter: Orc, values: [1], "
             "rewardIds: [g5]}\n"
             "- {missionId: taps, isUsed: true, type: TotalTaps, values: [1], rewardIds: [g5]}\n");
    // The types are flags, so one query can ask for several kinds. The result is a reference to
    // the manager's own list: callers must finish with it, or copy it, before anything calls
    // GetMissions again.
    const auto& both = m_missions->GetMissions(Type::TotalAuditorRaidersDestroyed | Type::DestroyRaiderType);
    ASSERT_EQ(both.size(), 2U);
    EXPECT_EQ(both[0]->Id(), "all");
    EXPECT_EQ(both[1]->Id(), "orc");
    // The return value is dropped on purpose; the call matters for what it does to the list that
    // is still held from the first query.
    m_missions->GetMissions(Type::TotalTaps);
    ASSERT_EQ(both.size(), 1U) << "the same list, refilled";
    EXPECT_EQ(both[0]->Id(), "taps");
}

TEST_F(MissionTest, EventsAdvanceTheirOwnKindsAndTheTapsThatCountEverything) {
    Missions("- {missionId: taps, isUsed: true, type: TotalTaps, values: [100], rewardIds: [g5]}\n"
             "- {missionId: raiders, isUsed: true, type: TapRaiders, values: [100], rewardIds: [g5]}\n"
             "- {missionId: chests, isUsed: true, type: TotalChestsOpened, values: [100], rewardIds: [g5]}\n"
             "- {missionId: relics, isUsed: true, type: ConjureRelics, values: [100], rewardIds: [g5]}\n"
             "- {missionId: keys, isUsed: true, type: TotalKeysCollected, values: [100], rewardIds: [g5]}\n"
             "- {missionId: streak, isUsed: true, type: VuskCustomConditions, typeParameter: DailyLoginStreak, "
             "values: [100], rewardIds: [g5]}\n"
             "- {missionId: revived, isUsed: true, type: VuskCustomConditions, typeParameter: MasterRevived, "
             "values: [100], rewardIds: [g5]}\n"
             "- {missionId: floor1, isUsed: true, type: UnlockLocation, typeParameter: '1', values: [1], "
             "rewardIds: [g5]}\n");
    // Each event is raised once, so a row at 1 heard its own event and no other. The taps row is
    // the exception, since three of these events also count as taps.
    m_tracker->OnTapRaider();
    m_tracker->OnChestOpened();
    m_tracker->OnArtifactPurchased();
    m_tracker->DailyLoginStreak();
    // The tracker is not called here: the mission hears of the keys through the wallet, and
    // advances by the amount added and not by one.
    m_profile->GetWallet(Currency::RaidKeyCurrency).Add(3, EconomyTracking::Context::Missions);
    // The row's parameter names location 1, so 2 must not count; the same event with 1 does so at
    // the end.
    m_tracker->OnLocationUnlocked(2);

    EXPECT_EQ(Progress("taps"), 3) << "a raider tap, a chest and a relic";
    EXPECT_EQ(Progress("raiders"), 1);
    EXPECT_EQ(Progress("chests"), 1);
    EXPECT_EQ(Progress("relics"), 1);
    EXPECT_EQ(Progress("keys"), 3) << "the keys that the wallet received";
    EXPECT_EQ(Progress("streak"), 1);
    EXPECT_EQ(Progress("revived"), 0) << "a condition counts only under its own name";
    EXPECT_EQ(Progress("floor1"), 0) << "another location was bought";
    m_tracker->OnLocationUnlocked(1);
    EXPECT_EQ(Progress("floor1"), 1);
}

TEST_F(MissionTest, AFinishedRaidCountsByItsOutcomeAndAConflictCountsNothing) {
    Missions("- {missionId: held, isUsed: true, type: TotalRaidLadders, values: [100], rewardIds: [g5]}\n"
             "- {missionId: lost, isUsed: true, type: TotalRaidsLost, values: [100], rewardIds: [g5]}\n"
             "- {missionId: won, isUsed: true, type: TotalRaidsWon, values: [100], rewardIds: [g5]}\n"
             "- {missionId: opponents, isUsed: true, type: TotalOpponentsRaided, values: [100], rewardIds: [g5]}\n");
    // The same PvE raid is finished twice, first with its raiders defeated, which counts as held,
    // and then not, which counts as lost.
    FakeRaid audit;
    audit.defeated = true;
    m_tracker->OnRaidFinished(audit);
    audit.defeated = false;
    m_tracker->OnRaidFinished(audit);
    // With the attacker flag left false, the player is the defender. The raiders were not
    // defeated, so the raid adds to the losses and not to the wins.
    FakeRaid defended;
    defended.pvp = true;
    m_tracker->OnRaidFinished(defended);
    // Apart from its win state this raid equals the first one, which counted as held. That held
    // stays at 1 shows that a conflict is ruled out before the outcome is looked at.
    FakeRaid cut;
    cut.SetWinCondition(Raid::WinState::Conflict);
    cut.defeated = true;
    m_tracker->OnRaidFinished(cut);

    EXPECT_EQ(Progress("held"), 1) << "the audit whose heroes were beaten";
    EXPECT_EQ(Progress("lost"), 2) << "the ransacked audit, and the PvP raid that the player only defended";
    EXPECT_EQ(Progress("won"), 0);
    EXPECT_EQ(Progress("opponents"), 1);
}

TEST_F(MissionTest, RoomsRisingInRarityAdvanceEachRarityTheyPassOnlyOnce) {
    // Silver starts at a count of 10 and Gold at 20, which the purchases below are chosen to
    // cross.
    Levels("count: 0, level: 0, rarity: Bronze\ncount: 10, level: 1, rarity: Silver\n"
           "count: 20, level: 2, rarity: Gold");
    Rooms({{1, 1, 1, 10}, {1, 1, 1, 10}});
    Boot();
    Missions("- {missionId: silver, isUsed: true, type: UpgradeRoomsTo, typeParameter: Silver, values: [5], "
             "rewardIds: [g5]}\n"
             "- {missionId: gold, isUsed: true, type: UpgradeRoomsTo, typeParameter: Gold, values: [5], "
             "rewardIds: [g5]}\n"
             "- {missionId: floor, isUsed: true, type: UpgradeLocation, typeParameter: '0', values: [1, 2], "
             "rewardIds: [g5, g7]}\n");
    // Enough gold that the price cannot stop a purchase.
    Gold().Set(1e9);
    // 25 crosses both thresholds in one purchase, so one rarity change must advance the missions
    // of both rarities passed.
    Room(0).Purchase(25);
    EXPECT_EQ(Progress("silver"), 1);
    EXPECT_EQ(Progress("gold"), 1) << "one step from Bronze to Gold counts Silver on the way";
    EXPECT_EQ(Progress("floor"), 0) << "the floor's other room is still Bronze";

    // The same rise again, from the same rarities, finds no more rooms than the stored best.
    m_tracker->OnRoomRarityChanged(Room(0), CurrencyGeneratorRarity::Bronze, CurrencyGeneratorRarity::Gold);
    EXPECT_EQ(Progress("gold"), 1);

    // 12 crosses 10 but not 20, so the second room adds to Silver alone. The floor mission follows
    // the lowest rarity among its rooms, and so moves only now, with one room Gold and the other
    // Silver.
    Room(1).Purchase(12);
    EXPECT_EQ(Progress("silver"), 2);
    EXPECT_EQ(Progress("floor"), 1) << "every room of the floor is Silver now";
}

TEST_F(MissionTest, GoldPerSecondKeepsItsBestAndStoresItWithTheNextStage) {
    Levels("count: 0, level: 0, rarity: Bronze");
    Rooms({{1, 1, 10, 1}});
    Boot();
    const std::string table =
        "- {missionId: gps, isUsed: true, type: GoldPerSecond, values: [15, 1000], rewardIds: [g5, g7]}\n";
    Missions(table);
    Gold().Set(1e9);
    Room(0).Purchase(1);
    // Output is measured at intervals and not on each purchase, so the test plays just past one
    // interval to be sure that a check has run.
    Play(GoldPerSecondMission::CHECK_FREQUENCY + 0.1);
    EXPECT_DOUBLE_EQ(Progress("gps"), 10) << "remembered below the first stage";
    EXPECT_EQ(Find("gps").CurrentStageIndex(), 0);

    // The second purchase doubles the output from 10 to 20, which passes the first stage value of
    // 15 and stays far below 1000.
    Room(0).Purchase(1);
    Play(GoldPerSecondMission::CHECK_FREQUENCY + 0.1);
    EXPECT_DOUBLE_EQ(Progress("gps"), 20);
    EXPECT_EQ(Find("gps").CurrentStageIndex(), 1);
    m_missions->SaveProfile();

    // Output falls to nothing, and a further interval has to pass so that a check really sees the
    // lower figure.
    Room(0).SetCount(0, true);
    Play(GoldPerSecondMission::CHECK_FREQUENCY + 0.1);
    EXPECT_DOUBLE_EQ(Progress("gps"), 20) << "a falling output never lowers the best";
    // The save was made before the fall, when the stage had been reached, so 20 comes back from
    // storage and not from a new measurement.
    Missions(table);
    EXPECT_DOUBLE_EQ(Progress("gps"), 20);
}

TEST_F(MissionTest, TheContentCheckRefusesStagesThatShareOrLackAReward) {
    const auto check = [&](std::string yaml) {
        // The missions are checked against the reward rows that the fixture's constructor loaded.
        m_tables.m_tables["MissionDatabase"] = std::move(yaml);
        const auto table = m_tables.Load<MissionDatabase>("Data/MissionDatabase");
        const auto rewards = m_tables.Load<RewardDatabase>("Data/RewardDatabase");
        MissionManager::CheckTables(*table, *rewards);
    };
    EXPECT_NO_THROW(check("- {missionId: a, isUsed: true, type: TotalTaps, values: [1, 2], rewardIds: [g5, g7]}"));
    // Each row breaks one rule: fewer rewards than stages, one reward used for two stages, falling
    // stage values, an unknown reward, a reward of raid keys alone, and a rarity mission without
    // its rarity. The first would still run, since a mission reuses its last reward, so the check
    // is stricter than the code that plays the table.
    for (const char* broken : {
             "- {missionId: a, isUsed: true, type: TotalTaps, values: [1, 2], rewardIds: [g5]}",
             "- {missionId: a, isUsed: true, type: TotalTaps, values: [1, 2], rewardIds: [g5, g5]}",
             "- {missionId: a, isUsed: true, type: TotalTaps, values: [2, 1], rewardIds: [g5, g7]}",
             "- {missionId: a, isUsed: true, type: TotalTaps, values: [1], rewardIds: [nowhere]}",
             "- {missionId: a, isUsed: true, type: TotalTaps, values: [1], rewardIds: [keys]}",
             "- {missionId: a, isUsed: true, type: UpgradeRoomsTo, values: [1], rewardIds: [g5]}",
         }) {
        EXPECT_ANY_THROW(check(broken)) << broken;
    }
    EXPECT_NO_THROW(m_missions->CheckContent()) << "the game's own table";
}

TEST_F(MissionTest, TheGamesOwnRowsForTheSchoolsTheTournamentAndLostAuditsAdvanceByTheirEvents) {
    // Loaded from the game's resources and not from the fixture's tables, so renaming or switching
    // off one of these rows fails the test.
    const auto table = ResourceDataLoader().Load<MissionDatabase>("Data/MissionDatabase");
    ASSERT_NE(table, nullptr);
    m_missions->UseTable(*table);
    // Pairs a mission id with the tracker method that should advance it. Only events without
    // arguments fit this type, which is why the masters event is raised separately below.
    const std::vector<std::pair<const char*, void (MissionTracker::*)()>> rows = {
        {"leaderboards", &MissionTracker::CompetedInLeaderBoard},
        {"join_faction", &MissionTracker::PlayerJoinedFaction},
        {"attack_the_leader", &MissionTracker::AttackTheLeader},
        {"faction_wins", &MissionTracker::FactionWins},
        {"tutorial", &MissionTracker::TutorialCompleted},
        {"lose_audit", &MissionTracker::PlayerLostPVE},
    };
    for (const auto& [id, event] : rows) {
        // Asserted before Progress, which would dereference null for a missing row.
        ASSERT_NE(m_missions->FindMission(id), nullptr) << id << " is in use";
        (m_tracker->*event)();
        EXPECT_EQ(Progress(id), 1) << id;
    }
    m_tracker->CompletedMastersOfArea("L000");
    EXPECT_EQ(Progress("first_floor_masters"), 1);
    // Read again once every event has been raised: an event that also advanced a neighbour's row
    // would leave that row above 1.
    for (const auto& [id, event] : rows) {
        EXPECT_EQ(Progress(id), 1) << id << " counts only its own event";
    }
}

TEST_F(MissionTest, TheContentCheckRefusesAMonsterTypeThatNoMonsterHas) {
    // The only types present are troll and hero, both in small letters. The checks below compare
    // their mission parameters with these two.
    m_tables.m_tables["CharacterDatabase"] = "- {monsterId: rare_troll, monsterType: troll}\n"
                                             "- {monsterId: hero_a, monsterType: hero}\n";
    const auto characters = m_tables.Load<CharacterDatabase>("Data/CharacterDatabase");
    // The characters are loaded once and captured, while each call replaces the mission table, so
    // the parameter and the isUsed flag are all that differ between the cases.
    const auto check = [&](std::string yaml) {
        m_tables.m_tables["MissionDatabase"] = std::move(yaml);
        MissionManager::CheckMonsterTypes(*m_tables.Load<MissionDatabase>("Data/MissionDatabase"), *characters);
    };
    EXPECT_NO_THROW(check("- {missionId: a, isUsed: true, type: DestroyRaiderType, typeParameter: troll, values: [1], "
                          "rewardIds: [g5]}"));
    // No character has the type Ogre, so it is isUsed alone that lets this row through.
    EXPECT_NO_THROW(check("- {missionId: a, isUsed: false, type: DestroyRaiderType, typeParameter: Ogre, values: [1], "
                          "rewardIds: [g5]}"))
        << "a row not in use counts nothing";
    // The type is matched as the table writes it, so a capital letter leaves the mission at nought for ever.
    EXPECT_ANY_THROW(check("- {missionId: a, isUsed: true, type: DestroyRaiderType, typeParameter: Troll, values: [1], "
                           "rewardIds: [g5]}"));
}

} // namespace
} // namespace vusk::game
