/*
 * Checks in the whole game that a won multiplier ends without any call from outside, also when its
 * time runs out while the player is away, and that a restart does not bring it back.
 */
#include "game/app/App.h"
#include "game/app/time/ZVKTime.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/economy/supercharger/SuperChargerManager.h"
#include "support/GameTest.h"

namespace vusk::game {
namespace {

using WheelInGameTest = test::GameTest;

TEST_F(WheelInGameTest, AWonMultiplierEndsOnItsOwnAlsoWhileThePlayerIsAway) {
    m_game.Start();
    m_game.WaitUntil(App::HasInitialized, "the game");
    SuperChargerManager& wheel = *App::Get<SuperChargerManager>();
    const auto gold = [] {
        return CurrencyGeneratorManager::Instance()->ValueMultipliers().GetMultiplier(ZVKTime::UtcNowTimestamp(),
                                                                                      MultiplierTypes::AllOnline);
    };
    wheel.ForceNextMultiplierValue(3);
    wheel.RollNewMultiplierBonus();
    wheel.ActivateMultiplerBonus();
    EXPECT_EQ(gold(), 3);

    // Comes back five seconds before the end, so the multiplier must still hold.
    m_game.Away(wheel.MultiplierTimeRemaining() - 5);
    EXPECT_EQ(wheel.RawMultiplierBonus(), 3);
    // Passes the end by about five seconds. The test never resets the multiplier itself, so the
    // game has to do it.
    m_game.Away(10);
    m_game.Frames();
    EXPECT_EQ(wheel.RawMultiplierBonus(), 1);
    EXPECT_EQ(gold(), 1);

    Restart();
    m_game.WaitUntil(App::HasInitialized, "the game");
    EXPECT_EQ(App::Get<SuperChargerManager>()->RawMultiplierBonus(), 1);
}

} // namespace
} // namespace vusk::game
