/*
 * Checks the life of a multiplier in SuperChargerManager: rolling, activating, extending, ending
 * and loading it again. Rolling and activating are separate steps, so the time can run out between
 * them, and some tests do just that. Results are read twice, from the manager and through
 * GoldMultiplier() from the generators it acts on, because the two have to agree.
 */
#include "engine/Engine.h"
#include "game/app/time/ZVKTime.h"
#include "game/economy/ProgressionTest.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/economy/supercharger/SuperChargerManager.h"

#include "base/Random.h"

namespace vusk::game {
namespace {

class SuperChargerTest : public ProgressionTest {
protected:
    static constexpr double D = 2 * 3600; // one activation, as the timer table has it
    // Six times D: one activation and five extensions reach it.
    static constexpr double M = 12 * 3600;

    void Spin(int multiplier) {
        // The forced value is used by the next roll, so it has to be set before rolling.
        m_wheel.ForceNextMultiplierValue(multiplier);
        m_wheel.RollNewMultiplierBonus();
        m_wheel.ActivateMultiplerBonus();
    }

    /// Moves the clock past the end, and ends the multiplier as the game's next frame does.
    void RunOut(double seconds) {
        m_clock->Advance(seconds);
        Frames();
        // Fails when the given seconds do not reach the end, so that a running multiplier is not
        // reset by mistake.
        ASSERT_EQ(m_wheel.MultiplierTimeRemaining(), 0);
        m_wheel.ResetMultiplier();
    }

    double GoldMultiplier() const {
        return CurrencyGeneratorManager::Instance()->ValueMultipliers().GetMultiplier(ZVKTime::UtcNowTimestamp(),
                                                                                      MultiplierTypes::AllOnline);
    }

    SuperChargerManager& m_wheel = Booted<SuperChargerManager>();
};

TEST_F(SuperChargerTest, AForcedRollComesFirstAndTheMaximumComesAfterSixMisses) {
    m_wheel.ForceNextMultiplierValue(3);
    m_wheel.RollNewMultiplierBonus();
    EXPECT_EQ(m_wheel.RolledMultiplierBonus(), 3);
    // A forced roll is not counted as a miss, although 3 is below the maximum of 4.
    EXPECT_EQ(m_wheel.NonMaximumRollCount(), 0);

    // A fixed seed makes the 2000 rolls the same in each run. The loop keeps its own count of
    // misses and holds the manager's against it; after six in a row the seventh roll has to be a
    // 4.
    engine::GameRandom().Seed(7);
    int misses = 0;
    for (int roll = 0; roll < 2000; ++roll) {
        m_wheel.RollNewMultiplierBonus();
        const int rolled = m_wheel.RolledMultiplierBonus();
        ASSERT_GE(rolled, 2);
        ASSERT_LE(rolled, 4);
        misses = rolled == 4 ? 0 : misses + 1;
        ASSERT_LE(misses, 6);
        ASSERT_EQ(m_wheel.NonMaximumRollCount(), misses);
    }
}

TEST_F(SuperChargerTest, ASpinWhileRunningKeepsTheLongerTime) {
    Spin(2);
    RunFor(100);
    // D - 100 seconds are left, less than the D of a new spin, so the time goes back up to D.
    Spin(4);
    EXPECT_NEAR(m_wheel.MultiplierTimeRemaining(), D, 0.1) << "less than one activation was left";
    EXPECT_EQ(GoldMultiplier(), 4);

    m_wheel.ExtendDuration();
    // Here 2 * D are left, more than a new spin gives, so the time stays. The multiplier is
    // replaced all the same, even by a lower one.
    Spin(3);
    EXPECT_NEAR(m_wheel.MultiplierTimeRemaining(), 2 * D, 0.1) << "time does not add up across spins";
    EXPECT_EQ(GoldMultiplier(), 3);
}

TEST_F(SuperChargerTest, ExtensionsStopAtTheCap) {
    Spin(2);
    for (int extension = 0; extension < 4; ++extension) {
        ASSERT_TRUE(m_wheel.CanExtend());
        m_wheel.ExtendDuration();
    }
    // Five times D are now on the clock, so one more extension fits exactly and a further one
    // changes nothing.
    EXPECT_TRUE(m_wheel.CanExtend());
    EXPECT_TRUE(m_wheel.NearMaxExtend());
    m_wheel.ExtendDuration();
    EXPECT_NEAR(m_wheel.MultiplierTimeRemaining(), M, 0.1);
    EXPECT_FALSE(m_wheel.CanExtend());
    m_wheel.ExtendDuration();
    EXPECT_NEAR(m_wheel.MultiplierTimeRemaining(), M, 0.1);
}

TEST_F(SuperChargerTest, ARespinPaidForJustBeforeTheEndStillApplies) {
    Spin(2);
    RunFor(10);
    // Leaves about one second, so the three seconds further down pass the end between the roll and
    // its activation.
    m_clock->Advance(D - 11);
    Frames();
    m_wheel.ForceNextMultiplierValue(4);
    m_wheel.RollNewMultiplierBonus();
    RunOut(3); // while the wheel turns
    ASSERT_EQ(m_wheel.RawMultiplierBonus(), 1);
    m_wheel.ActivateMultiplerBonus();
    EXPECT_EQ(m_wheel.RawMultiplierBonus(), 4);
    EXPECT_EQ(GoldMultiplier(), 4);
    EXPECT_NEAR(m_wheel.MultiplierTimeRemaining(), D, 0.1);
}

TEST_F(SuperChargerTest, AnExtensionWatchedForAsTheMultiplierEndedExtendsIt) {
    Spin(3);
    m_clock->Advance(D - 10);
    Frames();
    // Read while the multiplier still runs, as it falls back to 1 at the end. Handing it to
    // ExtendDuration brings it back.
    const int held = m_wheel.RawMultiplierBonus();
    RunOut(30); // while the video plays
    ASSERT_EQ(m_wheel.RawMultiplierBonus(), 1);
    m_wheel.ExtendDuration(held);
    EXPECT_EQ(GoldMultiplier(), 3);
    // The multiplier ended 20 seconds ago, and the extension counts from that end and not from
    // now, which leaves D - 20.
    EXPECT_NEAR(m_wheel.MultiplierTimeRemaining(), D - 20, 0.1);

    m_wheel.ExtendDuration(held);
    EXPECT_NEAR(m_wheel.MultiplierTimeRemaining(), 2 * D - 20, 0.1) << "a running multiplier extends as usual";
}

TEST_F(SuperChargerTest, ARunningMultiplierIsPlacedAgainAfterLoading) {
    Spin(4);
    RunFor(60);
    m_wheel.SaveProfile();
    // Takes the multiplier off the generators after saving, so the 4 found below can come only
    // from the stored profile.
    m_wheel.DebugResetWheel();
    ASSERT_EQ(GoldMultiplier(), 1);
    Load(m_wheel);
    EXPECT_EQ(m_wheel.RawMultiplierBonus(), 4);
    EXPECT_EQ(GoldMultiplier(), 4);
    EXPECT_NEAR(m_wheel.MultiplierTimeRemaining(), D - 60, 0.1);
}

} // namespace
} // namespace vusk::game
