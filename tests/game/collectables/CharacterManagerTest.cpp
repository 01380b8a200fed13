/*
 * Drives CharacterManager over the real monster data, together with the wallets, missions and
 * defence setups that it touches. The fixture's constructor boots the progression, adds the
 * manager from its template and loads the roster, so a test begins with no monster unlocked and
 * empty gem wallets. Tests then change the Defender objects held by the manager and look for the
 * effect elsewhere: in a wallet, a mission's progress, a stored preference or a reloaded profile.
 * The last test needs no fixture and feeds small hand-written tables to the manager's table check.
 */
#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/setups/DefenseSetupManager.h"
#include "game/economy/ProgressionTest.h"
#include "game/rewards/missions/MissionManager.h"
#include "game/rewards/missions/MissionTracker.h"
#include "vorlan/storage/KeyValueStorage.h"

namespace vusk::game {
namespace {

/// The real roster and the progression's managers, with the profile's wallets.
class CharacterManagerBootTest : public ProgressionTest {
protected:
    CharacterManagerBootTest() {
        Boot();
        // The manager comes as a component of this template, so Get<CharacterManager>() below
        // finds it only after the template is instantiated on m_managers.
        engine::Instantiate(engine::LoadTemplate("managers/CharacterManager"), &m_managers);
        ResourceDataLoader loader;
        m_characters = &Get<CharacterManager>();
        m_characters->LoadData(loader);
    }

    /// An owned monster that has just fallen.
    Defender& Fallen(std::string_view id = "common_bat") {
        // The reference points into the manager's own roster, so what a test does to it is seen by
        // the manager. The monster is unlocked and adopted before it is killed, because the
        // revival tests are about owned monsters.
        Defender& defender = *m_characters->GetDefenderByStringId(id);
        defender.Unlock();
        defender.Adopt();
        defender.Kill();
        return defender;
    }

    /// The missions with their tracker, knowing only the missions of `rows`; the test shuts them down.
    MissionManager& Missions(std::string_view rows) {
        // Call this once per test: each call adds another manager and tracker to m_managers. The
        // tracker is handed over before Initialise, and the small table replaces the mission data
        // last.
        auto& missions = m_managers.AddComponent<MissionManager>();
        auto& tracker = m_managers.AddComponent<MissionTracker>();
        missions.UseTracker(tracker);
        missions.Initialise();
        m_missionTable.ReadRows("MissionDatabase", engine::ContentValue::Parse(rows, "MissionDatabase"));
        missions.UseTable(m_missionTable);
        return missions;
    }

    CharacterManager* m_characters = nullptr;
    MissionDatabase m_missionTable;
};

TEST_F(CharacterManagerBootTest, TheFirstLocationMakesItsMonstersAvailable) {
    m_characters->UnlockStartingDefenders(0);
    // The expected number comes from the data itself, so adding monsters to the first location
    // does not break the test. The two named monsters guard against both counts being wrong in the
    // same way.
    EXPECT_EQ(m_characters->UnlockedDefendersCount(), m_characters->CountUnlockedAt("L000"));
    EXPECT_TRUE(m_characters->GetDefenderByStringId("nuf_common_slime")->IsUnlocked());
    EXPECT_FALSE(m_characters->GetDefenderByStringId("rare_troll")->IsUnlocked());
    // Index 99 lies far past the starting locations; the call must leave the count as it was.
    m_characters->UnlockStartingDefenders(99);
    EXPECT_EQ(m_characters->UnlockedDefendersCount(), m_characters->CountUnlockedAt("L000"));
}

TEST_F(CharacterManagerBootTest, AFallenMonsterRevivesWithTheClockButNotWithTimeAway) {
    Defender& bat = Fallen();
    const int wait = bat.DetermineTimeToRevive();
    ASSERT_GT(wait, 0);
    // Time away is longer than the whole wait and still must not revive the bat.
    m_characters->AddTime(wait + 60);
    EXPECT_FALSE(bat.IsAlive());
    // The two runs add up to wait + 1: with a wait of 600 the first check comes at 300 and the
    // second at 601. UpdateTime is given one STEP each time, so the waiting itself comes from
    // RunFor.
    RunFor(wait * 0.5);
    m_characters->UpdateTime(STEP);
    EXPECT_FALSE(bat.IsAlive());
    RunFor(wait * 0.5 + 1);
    m_characters->UpdateTime(STEP);
    EXPECT_EQ(bat.Health(), bat.MaxHealth());
}

TEST_F(CharacterManagerBootTest, APaidReviveSpendsGems) {
    Defender& bat = Fallen("epic_dragon");
    const int cost = bat.DetermineCostToReviveNow();
    ASSERT_GT(cost, 0);
    // The wallet starts at zero, so paying exactly the cost must leave the 5 extra gems. A cost
    // charged twice or not at all would show in that remainder.
    WalletOf(Currency::PremiumCurrency).Add(cost + 5, EconomyTracking::Context::Missions);

    m_characters->ReviveDefender(bat, "test");
    EXPECT_TRUE(bat.IsAlive());
    EXPECT_EQ(WalletOf(Currency::PremiumCurrency).Value(), 5);
}

TEST_F(CharacterManagerBootTest, APlayerWhoCannotPayForARevivalKeepsWaiting) {
    Defender& bat = Fallen("epic_dragon");
    // With an empty wallet the revival is refused as a whole: the monster stays dead and the
    // balance stays at 0 instead of going negative.
    m_characters->ReviveDefender(bat, "test");
    EXPECT_FALSE(bat.IsAlive());
    EXPECT_EQ(WalletOf(Currency::PremiumCurrency).Value(), 0);
}

TEST_F(CharacterManagerBootTest, ARoomsReviveCountsForItsMissionOnlyWhenItIsPaidFor) {
    MissionManager& missions = Missions("- {missionId: revived, isUsed: true, type: VuskCustomConditions, "
                                        "typeParameter: MasterRevived, values: [10], rewardIds: [r]}\n");
    // Progress is looked up afresh on each call, so the same lambda serves before and after the
    // paid revival.
    const auto revived = [&missions] { return missions.FindMission("revived")->CurrentTotalProgress(); };
    auto& setups = m_managers.AddComponent<DefenseSetupManager>();
    ResourceDataLoader loader;
    setups.LoadData(loader);
    Defender& dragon = Fallen("epic_dragon");
    // The pair 0, 1 is the place that ReviveDefender(0, 1, "Room") looks up below; the dragon must
    // be assigned there for that overload to find it.
    setups.GetCurrentDefenseSetup()->AssignCharacter(&dragon, 0, 1);

    m_characters->ReviveDefender(0, 1, "Room");
    EXPECT_FALSE(dragon.IsAlive());
    EXPECT_EQ(revived(), 0) << "a revive the player could not pay for is none";

    WalletOf(Currency::PremiumCurrency).Add(dragon.DetermineCostToReviveNow() + 5, EconomyTracking::Context::Missions);
    m_characters->ReviveDefender(0, 1, "Room");
    EXPECT_TRUE(dragon.IsAlive());
    EXPECT_EQ(revived(), 1);
    missions.Shutdown();
}

TEST_F(CharacterManagerBootTest, AnAttackOnAnotherDungeonSavesNothingAndTheReturnBringsBackTheDebugSwitch) {
    m_characters->SetDefendersImmortal(true);
    Defender& bat = *m_characters->GetDefenderByStringId("common_bat");
    bat.Unlock();
    bat.Adopt();
    // The save stores the bat at level 1 and the debug switch turned on. Both are the local state
    // that the rest of the test expects to get back.
    SaveAndLoad(*m_characters);
    ASSERT_TRUE(m_characters->DefendersImmortal());

    EXPECT_TRUE(m_characters->LoadRemoteDungeon(AppServer::UserState{}));
    EXPECT_FALSE(m_characters->InOwnDungeon());
    EXPECT_FALSE(m_characters->DefendersImmortal());
    // The defence setup can be entered only from the player's own dungeon, so this call does
    // nothing here. The same call succeeds after RestoreLocalDungeon.
    m_characters->EnterPvPDefenseSetup();
    EXPECT_FALSE(m_characters->InPvPDefenseSetup());
    // The level is raised in memory and a save is tried under the manager's own storage context.
    // If that save wrote anything, the Load further down would bring back level 3 instead of 1.
    bat.SetLevel(3);
    Vorlan::KeyValueStorage::PushContext(m_characters->Id());
    m_characters->SaveProfile();
    Vorlan::KeyValueStorage::PopContext();

    m_characters->RestoreLocalDungeon();
    EXPECT_TRUE(m_characters->InOwnDungeon());
    EXPECT_TRUE(m_characters->DefendersImmortal());
    Load(*m_characters);
    EXPECT_EQ(bat.Level(), 1);

    m_characters->EnterPvPDefenseSetup();
    EXPECT_TRUE(m_characters->InPvPDefenseSetup());
    // Entering the defence setup turns immortality off even at home, where the switch had just
    // been restored.
    EXPECT_FALSE(m_characters->DefendersImmortal());
    m_characters->ExitPvPDefenseSetup();
    EXPECT_FALSE(m_characters->InPvPDefenseSetup());
}

TEST_F(CharacterManagerBootTest, AWonMonsterTellsTheBadgesAndTheAvatarFallsBackToTheLastOwned) {
    const auto& defenders = m_characters->Defenders();
    ASSERT_GE(defenders.size(), 3U);
    // Nothing is unlocked yet, so the avatar falls back to the first monster of the roster.
    EXPECT_EQ(m_characters->GetAvatarMonsterID(0), defenders.front()->Id());
    defenders[2]->Unlock();
    EXPECT_EQ(m_characters->GetAvatarMonsterID(0), defenders[2]->Id());
    EXPECT_EQ(m_characters->GetUnlockedMonsters().size(), 1U);

    int changes = 0;
    // The handler is added after defenders[2] was unlocked, so it counts only what happens to
    // defenders[1]. Unlocking and adopting that monster together must raise one change, not two.
    m_characters->OnNewStatusChanged.Add(this, [&changes] { ++changes; });
    defenders[1]->Unlock();
    defenders[1]->Adopt();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(m_characters->GetAvatarMonsterID(0), defenders[1]->Id());

    AppServer::UserState opponent;
    opponent.mon.emplace_back(defenders[1]->Id(), 2, 0, 1);
    EXPECT_TRUE(m_characters->MonstersAreValid(opponent));
    // One unknown id is enough to make the whole opponent state invalid, although the first
    // monster in it is still known.
    opponent.mon.emplace_back("no_such_monster", 2, 0, 2);
    EXPECT_FALSE(m_characters->MonstersAreValid(opponent));
}

TEST_F(CharacterManagerBootTest, EachNewMasterOfAFloorCountsOnceTowardsItsMission) {
    MissionManager& missions = Missions("- {missionId: masters, isUsed: true, type: CompletedMastersOfArea, "
                                        "typeParameter: L000, values: [10], rewardIds: [r]}\n");
    const auto progress = [&missions] { return missions.FindMission("masters")->CurrentTotalProgress(); };
    m_characters->UnlockStartingDefenders(0);

    Defender& slime = *m_characters->GetDefenderByStringId("nuf_common_slime");
    slime.Adopt();
    slime.Adopt();
    EXPECT_EQ(progress(), 1) << "adopting an owned monster again adds no master";
    m_characters->GetDefenderByStringId("common_bat")->Adopt();
    EXPECT_EQ(progress(), 2);
    EXPECT_EQ(m_preferences->GetInt("coll.L000"), 2);

    // The count seen on this device holds: masters that it has counted before do not count again.
    m_preferences->SetInt("coll.L000", 5);
    // This is the third master of L000, and 3 is below the stored 5, so progress stays at 2.
    // Progress moves only when the number owned passes the stored count.
    m_characters->GetDefenderByStringId("common_goblin_guard")->Adopt();
    EXPECT_EQ(progress(), 2);
    missions.Shutdown();
}

TEST(CharacterTablesCheckTest, AnOwnableMonsterThatWouldBreakTheGameQuietlyIsRefused) {
    const auto check = [](std::string_view unit, std::string_view unlock = "{monsterId: common_imp, "
                                                                           "locationUnlock: L000}") {
        CharacterTables tables;
        const auto read = [](auto& table, std::string_view rows) {
            // The element type is stripped of its reference and of any const, so that the table
            // can be filled before it is put into CharacterTables.
            auto filled = std::make_shared<typename std::remove_cvref_t<decltype(*table)>>();
            filled->ReadRows("rows", engine::ContentValue::Parse(rows, "rows"));
            table = filled;
        };
        read(tables.characters, "[" + std::string(unit) + "]");
        read(tables.levels, "[{monsterLevel: 1}, {monsterLevel: 2}, {monsterLevel: 3}]");
        read(tables.unlocks, "[" + std::string(unlock) + "]");
        CharacterManager::CheckTables(tables);
    };
    EXPECT_NO_THROW(check("{monsterId: common_imp, rarity: Common, maxLevel: 2, canBeOwned: true}"));
    EXPECT_NO_THROW(check("{monsterId: boss_imp, maxLevel: 3, canSelfRevive: true}")) << "not ownable";
    // In order: an ownable monster that revives itself; one with rarity None; an id without the
    // rarity prefix, which has no unlock row either; an ownable monster at the last level row; a
    // level past the table; a maximum level of 0; and a monster without an unlock row. With three
    // level rows an ownable monster may reach 2 but not 3, while boss_imp, which cannot be owned,
    // may reach 3.
    for (const std::string_view broken : {
             "{monsterId: common_imp, rarity: Common, maxLevel: 2, canBeOwned: true, canSelfRevive: true}",
             "{monsterId: common_imp, rarity: None, maxLevel: 2, canBeOwned: true}",
             "{monsterId: imp, rarity: Common, maxLevel: 2, canBeOwned: true}",
             "{monsterId: common_imp, rarity: Common, maxLevel: 3, canBeOwned: true}",
             "{monsterId: boss_imp, maxLevel: 4}",
             "{monsterId: common_imp, rarity: Common, maxLevel: 0, canBeOwned: true}",
             "{monsterId: common_elf, rarity: Common, maxLevel: 2, canBeOwned: true}",
         }) {
        EXPECT_ANY_THROW(check(broken)) << broken;
    }
    // The monster's row is the one accepted above, so only the unlock row with location L9 can
    // cause the refusal.
    EXPECT_ANY_THROW(check("{monsterId: common_imp, rarity: Common, maxLevel: 2, canBeOwned: true}",
                           "{monsterId: common_imp, locationUnlock: L9}"));
}

} // namespace
} // namespace vusk::game
