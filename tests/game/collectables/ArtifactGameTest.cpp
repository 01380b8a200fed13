#include "game/app/App.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/artifacts/ArtifactManager.h"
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
    void WaitForGame() {
        m_game.WaitUntil([] { return App::HasInitialized(); }, "the game scene");
    }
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
    const std::string id = conjured->Id();
    m_game.Frames(2);
    KillAndRestart();
    WaitForGame();

    ASSERT_EQ(Relics().OwnedArtifacts().size(), 1u);
    EXPECT_EQ(Relics().OwnedArtifacts().front()->Id(), id);
    EXPECT_EQ(Relics().OwnedArtifacts().front()->Level(), 2);
    EXPECT_EQ(Relics().GetArtifactByID("shard_crown")->Duplicates(), 7);
    EXPECT_EQ(Relics().TotalArtifactsLevel(), 2u);
}

} // namespace
} // namespace vusk::game
