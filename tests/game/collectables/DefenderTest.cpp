/*
 * Follows a single Defender through adoption, levelling, saving, death, revival and rage, and then
 * a CharacterCollection filled with an opponent's monsters. Monsters are built from a one-line row
 * together with the shared m_tables, whose level table stops at level 2, where a base health of
 * 100 becomes 150. Storage lives in memory, so a restart is played by saving one defender and
 * loading its record into another. Time moves only when a test runs the engine or calls the
 * defender's update methods.
 */
#include "game/collectables/characters/Defender.h"
#include "engine/device/MemoryPreferences.h"
#include "game/collectables/CharacterTest.h"
#include "game/collectables/characters/CharacterCollection.h"
#include "support/MemoryFileSystem.h"
#include "vorlan/storage/DictionaryValue.h"
#include "vorlan/storage/KeyValueStorage.h"

namespace vusk::game {
namespace {

using Vorlan::KeyValueStorage;

class DefenderTest : public CharacterTest {
protected:
    DefenderTest() {
        // The member initialisers at the end of the class have already run when this body starts,
        // so both stores exist here.
        m_engine->Provide<engine::IFileSystem>(m_disk);
        m_engine->Provide<engine::IPreferences>(m_preferences);
    }

    // With the default row a monster has 100 health at level 1, 150 at level 2, and needs 10
    // seconds to revive.
    std::shared_ptr<Defender> Monster(std::string_view row = "{monsterId: common_grunt, rarity: Common, maxLevel: 5, "
                                                             "baseHealth: 100, baseReviveTimeSeconds: 10}") {
        return Character::Make<Defender>(m_tables, Row(row), 1);
    }

    /// Saves one defender and loads its record into a fresh one of the same row.
    std::shared_ptr<Defender> Reloaded(Defender& saved) {
        saved.SaveProfile();
        auto loaded = Character::Make<Defender>(m_tables, saved.SharedDefinition(), 1);
        loaded->LoadProfile();
        return loaded;
    }

    std::shared_ptr<test::MemoryFileSystem> m_disk = std::make_shared<test::MemoryFileSystem>();
    std::shared_ptr<engine::MemoryPreferences> m_preferences = std::make_shared<engine::MemoryPreferences>();
};

TEST_F(DefenderTest, DuplicatesAdoptAnUnlockedMonsterAndAreLostOnALockedOne) {
    const auto monster = Monster();
    // Copies given to a locked monster are dropped, not kept for the time when it is unlocked.
    monster->AddDuplicates(3);
    EXPECT_FALSE(monster->IsOwned());
    EXPECT_EQ(monster->Duplicates(), 0);

    monster->Unlock();
    int news = 0;
    monster->NewStatusChanged.Add(this, [&news] { ++news; });
    // One of the 3 copies becomes the monster itself and 2 remain as duplicates. The new mark is
    // announced once for the whole batch, not per copy.
    monster->AddDuplicates(3);
    EXPECT_TRUE(monster->IsOwned());
    EXPECT_TRUE(monster->IsNew());
    EXPECT_EQ(monster->Duplicates(), 2);
    EXPECT_EQ(news, 1);

    monster->ClearNewFlag();
    EXPECT_FALSE(monster->IsNew());
    EXPECT_TRUE(monster->HasSeenInCollection());
}

TEST_F(DefenderTest, LevellingSpendsTheDuplicatesOfItsRarityAndStopsAtTheTop) {
    const auto monster = Monster();
    monster->Unlock();
    monster->AddDuplicates(2); // the first copy is the monster
    EXPECT_EQ(monster->DuplicatesRequiredForNextLevel(), 2);
    EXPECT_FALSE(monster->CanLevelUp());
    // This brings the duplicates from 1 to the 2 that level 2 costs.
    monster->AddDuplicates(1);
    monster->SetHealth(10);
    monster->LevelUp();
    EXPECT_EQ(monster->Level(), 2);
    EXPECT_EQ(monster->Duplicates(), 0);
    EXPECT_EQ(monster->Health(), 150); // a level-up heals
    // Spent duplicates still count towards the total, but the copy that became the monster does
    // not.
    EXPECT_EQ(monster->CalculateTotalDuplicatesAcquired(), 2);

    // With maxLevel 1 there is nothing to level up to, however many duplicates are held.
    const auto rare = Monster("{monsterId: rare_grunt, rarity: Rare, maxLevel: 1, baseHealth: 100}");
    rare->Unlock();
    rare->AddDuplicates(10);
    EXPECT_FALSE(rare->CanLevelUp());
}

TEST_F(DefenderTest, ARestartKeepsTheHealthOfAMonsterAboveLevelOne) {
    const auto monster = Monster();
    monster->Unlock();
    monster->AddDuplicates(3);
    monster->LevelUp();
    // 120 lies above the level 1 maximum of 100 and below the 150 of level 2. If loading capped
    // the health before it restored the level, 100 would come back.
    monster->SetHealth(120);

    const auto loaded = Reloaded(*monster);
    EXPECT_EQ(loaded->Level(), 2);
    EXPECT_EQ(loaded->MaxHealth(), 150);
    EXPECT_EQ(loaded->Health(), 120);
    EXPECT_TRUE(loaded->IsOwned());
    EXPECT_EQ(loaded->Duplicates(), 0);
}

TEST_F(DefenderTest, AnAbandonedMonsterIsUnownedAtLevelOneAfterARestart) {
    const auto monster = Monster();
    monster->Unlock();
    // One copy adopts, two pay for level 2 and one is left over, so abandoning has a level, a
    // duplicate and a new mark to take away.
    monster->AddDuplicates(4);
    monster->LevelUp();
    ASSERT_EQ(monster->Level(), 2);
    int news = 0;
    monster->NewStatusChanged.Add(this, [&news] { ++news; });
    monster->_Debug_Abandon();
    EXPECT_EQ(news, 1);
    const auto loaded = Reloaded(*monster);
    // Abandoning goes back to unlocked, not to locked, so the next duplicate can adopt the monster
    // again.
    EXPECT_EQ(loaded->GetLockState(), LockState::Unlocked);
    EXPECT_EQ(loaded->Level(), 1);
    EXPECT_EQ(loaded->Health(), 100);
    EXPECT_EQ(loaded->Duplicates(), 0);
    EXPECT_FALSE(loaded->IsNew());
}

TEST_F(DefenderTest, AMonsterPlacedAsAnAttackBeginsHasItsSpellCoolingDown) {
    // The tables are copied and swapped in before the monster is made, because Monster() builds it
    // from m_tables.
    auto tables = std::make_shared<CharacterTables>(*m_tables);
    tables->spells = Table<SpellDatabase>("SpellDatabase", R"(
        - {spellId: bash, trigger: Castable, chance: 1, cooldownSeconds: 30}
        )");
    m_tables = tables;
    const auto monster =
        Monster("{monsterId: common_grunt, rarity: Common, maxLevel: 5, baseHealth: 100, spellId: bash}");
    ASSERT_EQ(monster->ActiveSpell().Definition().ID(), "bash");
    EXPECT_EQ(monster->ActiveSpell().RemainingCooldown(), 0);
    // A newly made monster could cast at once; being placed for an attack starts the full cooldown
    // of 30 instead.
    monster->OnPvPSpawn();
    EXPECT_NEAR(monster->ActiveSpell().RemainingCooldown(), 30, 0.1);
}

TEST_F(DefenderTest, AStoredLevelOutsideTheTableIsBroughtInside) {
    const auto monster = Monster();
    // The level table has rows 1 and 2, so 99 comes down to 2 even though the monster's row allows
    // 5, while 0 and -4 come up to 1.
    for (const auto [stored, expected] : {std::pair{99, 2}, {0, 1}, {-4, 1}, {2, 2}}) {
        // Written straight into storage, so the record can hold values outside the range. The
        // health of 1000 has to be cut to the maximum of the corrected level.
        KeyValueStorage::SetDictionary(monster->ProfileKey(), {{"Level", stored}, {"Health", 1000}, {"LockState", 3}});
        monster->LoadProfile();
        EXPECT_EQ(monster->Level(), expected) << stored;
        EXPECT_EQ(monster->Health(), monster->MaxHealth()) << stored;
        EXPECT_GT(monster->MaxHealth(), 0) << stored;
    }
    KeyValueStorage::SetDictionary(monster->ProfileKey(), {{"Level", 1}, {"LockState", 42}});
    monster->LoadProfile();
    // A stored state of 42 loads as Locked instead of making the load fail.
    EXPECT_EQ(monster->GetLockState(), LockState::Locked);
}

TEST_F(DefenderTest, AFallenMonsterCountsDownAndGemsPriceTheRest) {
    const auto monster = Monster();
    monster->Kill();
    EXPECT_EQ(monster->DetermineTimeToRevive(), 10);
    EXPECT_EQ(monster->DetermineMaxReviveCost(2), 20);
    RunFor(4.5);
    // 5.5 seconds are left and the time is rounded up to 6, while the price follows the rest
    // itself: 5.5 × 2 = 11.
    EXPECT_EQ(monster->DetermineTimeToRevive(), 6);
    EXPECT_NEAR(monster->DetermineCostToReviveNow(2), 11, 1);
    // Asking too early does nothing; the monster stays down until its time has run out.
    monster->CheckRevive();
    EXPECT_FALSE(monster->IsAlive());

    RunFor(6);
    EXPECT_EQ(monster->DetermineTimeToRevive(), 0);
    EXPECT_EQ(monster->DetermineCostToReviveNow(2), 0);
    // 10.5 seconds have now passed, but the monster rises only on this call, at full health and
    // with its revive time reset.
    monster->CheckRevive();
    EXPECT_EQ(monster->Health(), 100);
    EXPECT_EQ(monster->ReviveTime(), DateTime::MinValue());
}

TEST_F(DefenderTest, AMonsterThatRisesByItselfRagesHoldsItsAttackThroughTheRiseAndCalmsAfterItsDuration) {
    const auto boss = Monster("{monsterId: epic_boss, rarity: Epic, maxLevel: 5, baseHealth: 50, canSelfRevive: true, "
                              "selfReviveTime: 2}");
    int rageStarts = 0;
    int rageEnds = 0;
    int revivals = 0;
    boss->RageStart.Add(this, [&rageStarts] { ++rageStarts; });
    boss->RageEnd.Add(this, [&rageEnds] { ++rageEnds; });
    boss->Revived.Add(this, [&revivals] { ++revivals; });

    boss->Damage(DamageInfo(80, DamageType::Raider));
    ASSERT_TRUE(boss->KilledButCanRevive());
    // Raid time alone does not bring the boss back; UpdateTime counts down the 2 seconds of its
    // selfReviveTime.
    boss->RaidUpdate(1);
    EXPECT_EQ(rageStarts, 0);
    boss->UpdateTime(2);
    EXPECT_EQ(revivals, 1);
    EXPECT_EQ(rageStarts, 1);
    EXPECT_TRUE(boss->InRageMode());
    EXPECT_EQ(boss->Health(), 50);
    // Without a rise of some length the monster is free to fight at once.
    EXPECT_FALSE(boss->InRageRevive());

    // Struck down again while it still rages: the second rise announces another start, yet no end
    // of the first rage.
    boss->Damage(DamageInfo(80, DamageType::Raider));
    boss->UpdateTime(2);
    EXPECT_EQ(rageStarts, 2);
    boss->SetRageReviveTime(2.4f);
    // The length of the rise has to be set beforehand, since this call starts the hold from it;
    // 2.5 seconds then outlast the 2.4.
    boss->OnRageRevive();
    EXPECT_TRUE(boss->InRageRevive());
    boss->UpdateTime(2.5);
    EXPECT_FALSE(boss->InRageRevive());

    // The rage is measured in raid time. The 2.5 seconds that went through UpdateTime have not
    // shortened it, so it lasts until the full duration has been handed to RaidUpdate.
    boss->RaidUpdate(Character::DEFAULT_FRENZY_DURATION - 1);
    EXPECT_EQ(rageEnds, 0);
    boss->RaidUpdate(1);
    EXPECT_EQ(rageEnds, 1);
    EXPECT_FALSE(boss->InRageMode());
}

TEST_F(DefenderTest, AnImmortalMonsterTakesNoBlows) {
    const auto monster = Monster();
    monster->SetImmortal(true);
    // The blow is five times the monster's health; false reports that it had no effect.
    EXPECT_FALSE(monster->Damage(DamageInfo(500, DamageType::Raider)));
    EXPECT_EQ(monster->Health(), 100);
}

} // namespace
} // namespace vusk::game

namespace vusk::game {
namespace {

class RemoteCollectionTest : public CharacterTest {
protected:
    RemoteCollectionTest() {
        // Replaces only the character rows; the level table with its two levels is carried over by
        // the copy.
        auto tables = std::make_shared<CharacterTables>(*m_tables);
        tables->characters = Table<CharacterDatabase>(
            "Units", "[{monsterId: common_grunt, rarity: Common, maxLevel: 5, baseHealth: 100, canBeOwned: true},"
                     " {monsterId: rare_brute, rarity: Rare, maxLevel: 5, baseHealth: 40, canBeOwned: true}]");
        m_tables = tables;
    }
};

TEST_F(RemoteCollectionTest, AnOpponentsMonstersFightAtTheFullHealthOfTheirLevel) {
    CharacterCollection remote(m_tables, false);
    // A record holds id, location, room and level, and the number after the list is the defended
    // location. No health is sent, so each monster starts at the maximum of its level.
    ASSERT_TRUE(remote.LoadRemoteDungeon({{"common_grunt", 2, 0, 2}, {"rare_brute", 2, 1, 1}}, 2));
    const auto grunt = remote.GetDefenderByStringId("common_grunt");
    EXPECT_EQ(grunt->Level(), 2);
    EXPECT_EQ(grunt->MaxHealth(), 150);
    EXPECT_EQ(grunt->Health(), 150);
    EXPECT_EQ(grunt->Team(), Teams::Enemy);
    EXPECT_TRUE(grunt->ShouldAutoCastCastableSpells());
}

TEST_F(RemoteCollectionTest, AnUnknownMonsterOrOneOutsideTheDefendedLocationStopsTheLoad) {
    CharacterCollection remote(m_tables, false);
    EXPECT_FALSE(remote.LoadRemoteDungeon({{"common_grunt", 2, 0, 1}, {"rare_brute", 3, 0, 1}}, 2));
    // The load stops at the first bad record, so monsters read before it are still in the
    // collection after a false result.
    EXPECT_TRUE(remote.Contains("common_grunt"));
    EXPECT_FALSE(remote.Contains("rare_brute"));
    EXPECT_FALSE(remote.LoadRemoteDungeon({{"epic_nobody", 2, 0, 1}}, 2));
    TakeErrors();
    // The second load threw out what the first one had left before it failed on its own record.
    EXPECT_TRUE(remote.Defenders().empty());
    // A defended location of -1 lifts the restriction, so locations 0 and 4 load together.
    EXPECT_TRUE(remote.LoadRemoteDungeon({{"common_grunt", 0, 0, 1}, {"rare_brute", 4, 0, 1}}, -1));
}

TEST_F(RemoteCollectionTest, AReceivedLevelThatOurTablesLackIsHeldToTheLevelsTheyHave) {
    // The level table has rows for levels 1 and 2 only, while the monster's row allows 5.
    struct Case {
        int received;
        int level;
        int health;
    };
    for (const Case& c : {Case{-3, 1, 100}, Case{0, 1, 100}, Case{1, 1, 100}, Case{2, 2, 150}, Case{4, 2, 150}}) {
        // A new collection for each case, so no level carries over from the one before.
        CharacterCollection remote(m_tables, false);
        ASSERT_TRUE(remote.LoadRemoteDungeon({{"common_grunt", 0, 1, c.received}}, -1));
        const auto grunt = remote.GetDefenderByStringId("common_grunt");
        EXPECT_EQ(grunt->Level(), c.level) << "received " << c.received;
        EXPECT_EQ(grunt->Health(), c.health) << "received " << c.received;
        EXPECT_TRUE(grunt->IsAlive()) << "received " << c.received;
    }
}

} // namespace
} // namespace vusk::game
