/*
 * Runs relics in the whole game and cuts it off with a kill, to see what was stored without an
 * orderly end. One test covers ownership, levels and shards, the other the effect of relic levels
 * on the gold multipliers of the rooms. Both give the game two frames before the kill or the
 * reading, and after a restart they wait for the game and look everything up again.
 */
#include "game/app/App.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/app/time/ZVKTime.h"
#include "game/collectables/artifacts/ArtifactManager.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/economy/multipliers/MultiplierTypes.h"
#include "game/profile/Profile.h"
#include "support/GameTest.h"

namespace vusk::game {
namespace {

/// Relics in the whole game, across restarts.
class ArtifactGameTest : public test::GameTest {
protected:
    void Boot() {
        m_game.Start();
        WaitForGame();
    }
    // Separate from Boot because KillAndRestart starts the game itself, and just the waiting
    // remains to be done.
    void WaitForGame() {
        m_game.WaitUntil([] { return App::HasInitialized(); }, "the game scene");
    }
    // Looked up at each call, since a reference kept over a restart would point to the manager of
    // the ended game.
    static ArtifactManager& Relics() { return *ManagerCollection::Get<ArtifactManager>(); }
};

TEST_F(ArtifactGameTest, ConjuredRelicsAndWonShardsOutliveACrash) {
    Boot();
    // Shards that a reward hands out are saved with the next frame's save, with no full save of the profile.
    Relics().GetArtifactByID("shard_crown")->AddDuplicates(7);
    m_game.Frames(2);
    KillAndRestart();
    WaitForGame();
    EXPECT_EQ(Relics().GetArtifactByID("shard_crown")->Duplicates(), 7);

    Profile::Instance()->GetWallet(Currency::PrestigeCurrency).Add(100, EconomyTracking::Context::Debug);
    const auto conjured = Relics().PurchaseNewArtifact();
    ASSERT_NE(conjured, nullptr);
    ASSERT_TRUE(Relics().UpgradeArtifact(*conjured));
    // A copy of the id, as the relic it comes from does not outlive the restart.
    const std::string id = conjured->Id();
    m_game.Frames(2);
    KillAndRestart();
    WaitForGame();

    // The crown has shards but was never acquired, so the conjured relic is the only owned one and
    // its level 2 is the whole total.
    ASSERT_EQ(Relics().OwnedArtifacts().size(), 1u);
    EXPECT_EQ(Relics().OwnedArtifacts().front()->Id(), id);
    EXPECT_EQ(Relics().OwnedArtifacts().front()->Level(), 2);
    EXPECT_EQ(Relics().GetArtifactByID("shard_crown")->Duplicates(), 7);
    EXPECT_EQ(Relics().TotalArtifactsLevel(), 2u);
}

TEST_F(ArtifactGameTest, EachRelicLevelRaisesTheGoldItBrings) {
    Boot();
    // Asked afresh each time: a restart makes the managers anew.
    const auto multipliers = [] {
        auto& rooms = *CurrencyGeneratorManager::Instance();
        const double now = ZVKTime::UtcNowTimestamp();
        return std::pair{rooms.ValueMultipliers().GetMultiplier(now, MultiplierTypes::AllOnline),
                         rooms.SpeedMultipliers().GetMultiplier(now, MultiplierTypes::AllOnline)};
    };
    // Both references are good only up to the restart below; after it the test uses nothing but
    // the numbers.
    auto& goblet = *Relics().GetArtifactByID("gold_goblet");
    auto& hourglass = *Relics().GetArtifactByID("hourglass");
    ASSERT_TRUE(Relics().UnlockArtifact(goblet));
    ASSERT_TRUE(Relics().UnlockArtifact(hourglass));
    m_game.Frames(2);
    const auto [value1, speed1] = multipliers();
    EXPECT_FLOAT_EQ(value1, 1.25);
    EXPECT_FLOAT_EQ(speed1, 1.1);

    ASSERT_TRUE(Relics().LevelArtifact(goblet));
    ASSERT_TRUE(Relics().LevelArtifact(hourglass));
    m_game.Frames(2);
    const auto [value2, speed2] = multipliers();
    // The second level multiplies what the first gave: 1.25 * 1.2 = 1.5 for value and 1.1 * 1.1 =
    // 1.21 for speed.
    EXPECT_FLOAT_EQ(value2, 1.25 * 1.2);
    EXPECT_FLOAT_EQ(speed2, 1.1 * 1.1);

    // The level that a restart loads works as the level that was bought.
    KillAndRestart();
    WaitForGame();
    m_game.Frames(2);
    const auto [value3, speed3] = multipliers();
    // Equal to the earlier reading, which also rules out that loading applies a relic's bonus
    // twice.
    EXPECT_FLOAT_EQ(value3, value2);
    EXPECT_FLOAT_EQ(speed3, speed2);
}

} // namespace
} // namespace vusk::game
