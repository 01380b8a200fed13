/*
 * Checks that the lifetime counters follow the events and actions of other managers. Each test
 * reads a counter, raises the event or does the deed, and compares the counter with the earlier
 * reading, so no test relies on a count starting at zero.
 */
#include "game/profile/stats/LifetimeStats.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/offers/advertising/AdvertisingManager.h"
#include "game/raids/Audit.h"
#include "game/raids/PVPRaid.h"
#include "game/raids/RaidManager.h"
#include "support/GameTest.h"

namespace vusk::game {
namespace {

class LifetimeStatsTest : public test::GameTest {
protected:
    // Looks the stats up afresh on every call, so a reading after a restart does not use a
    // reference from the run before.
    static const LifetimeStats& Stats() { return *ManagerCollection::Get<LifetimeStats>(); }
};

TEST_F(LifetimeStatsTest, AWatchedVideoIsCountedAndKept) {
    Play("wait-ready");
    const std::uint32_t before = Stats().LifetimeIVICompletions();
    ManagerCollection::Get<AdvertisingManager>()->OnVideoCompleted.Raise();
    ManagerCollection::Get<AdvertisingManager>()->OnVideoCompleted.Raise();

    // The restart shows that both completions were stored and not merely held in memory.
    Play("restart\nwait-ready");
    EXPECT_EQ(Stats().LifetimeIVICompletions(), before + 2);
}

TEST_F(LifetimeStatsTest, AMonstersLevelUpIsCounted) {
    Play("wait-ready\nadopt common_bat");
    const std::uint64_t before = Stats().LifetimeDefenderUpgrades();
    const auto bat = ManagerCollection::Get<CharacterManager>()->GetDefenderByStringId("common_bat");
    // Adds just the number of duplicates that the next level asks for, which the level-up depends
    // on.
    bat->AddDuplicates(bat->DuplicatesRequiredForNextLevel());
    ASSERT_TRUE(bat->CanLevelUp());
    bat->LevelUp();
    EXPECT_EQ(Stats().LifetimeDefenderUpgrades(), before + 1);
}

TEST_F(LifetimeStatsTest, EveryEndedAuditIsCountedAndAHeldOneAsWonButAttacksAreNot) {
    Play("wait-ready");
    const std::uint64_t completed = Stats().LifetimePVERaidsCompleted();
    const int won = Stats().TotalAuditRaidsWon();
    const auto raids = ManagerCollection::Get<RaidManager>();
    Audit held;
    raids->OnRaidEnded.Raise(held);
    // Goes through the same event as the audit, so the completed count must rise by 1 for the two
    // raids, not by 2.
    PVPRaid attack;
    raids->OnRaidEnded.Raise(attack);
    EXPECT_EQ(Stats().LifetimePVERaidsCompleted(), completed + 1);
    EXPECT_EQ(Stats().TotalAuditRaidsWon(), won + 1) << "no hero got through, so the player held";
}

} // namespace
} // namespace vusk::game
