#include "game/app/App.h"
#include "game/app/time/ZVKTime.h"
#include "game/collectables/artifacts/ArtifactManager.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/economy/supercharger/SuperChargerManager.h"
#include "game/economy/supercharger/views/IVIWheelAnimationController.h"
#include "game/economy/supercharger/views/SuperChargerPopup.h"
#include "game/ui/InputManager.h"
#include "game/ui/SceneTransitionManager.h"
#include "support/GameTest.h"

namespace vusk::game {
namespace {

using State = SuperChargerPopup::State;

/// The wheel's popup played by taps, with the local advert stand-in.
class WheelPopupTest : public test::GameTest {
protected:
    static SuperChargerPopup& Popup() {
        return *App::Get<SceneTransitionManager>()->GetCurrentPopup<SuperChargerPopup>();
    }
    static SuperChargerManager& Wheel() { return *App::Get<SuperChargerManager>(); }

    static double Gold() {
        return CurrencyGeneratorManager::Instance()->ValueMultipliers().GetMultiplier(ZVKTime::UtcNowTimestamp(),
                                                                                      MultiplierTypes::AllOnline);
    }

    /// The multiplier of the segment under the pointer.
    static int UnderThePointer() {
        const int slot = IVIWheelAnimationController::LastSlot();
        // Slot 7 has to be tested before the parity, because it is odd too and would otherwise
        // read as 3. So slot 7 gives 4, slots 1, 3 and 5 give 3, and even slots give 2.
        return slot == 7 ? 4 : slot % 2 == 1 ? 3 : 2;
    }

    void Open() {
        Play("wait-ready\ntap TopBar/Wheel/Content\nwait 2");
        ASSERT_EQ(Popup().CurrentChargerState(), State::WatchToSpin);
    }
};

TEST_F(WheelPopupTest, AWatchedAdvertSpinsTheWheelOntoTheMultiplierThatIsApplied) {
    Open();
    Play("tap States/WatchToSpin\nwait 1\nexpect LocalAdvert/Panel/Title \"local stand-in\"\ntap "
         "LocalAdvert/Panel/Finish");
    // Both moving states are ruled out, because the wheel has not come to rest in either of them.
    m_game.WaitUntil(
        [] {
            return Popup().CurrentChargerState() != State::PoweringUp &&
                   Popup().CurrentChargerState() != State::Spinning;
        },
        "the wheel to stop", 30);
    EXPECT_GE(Wheel().RawMultiplierBonus(), 2);
    // The manager's bonus, the segment where the wheel stopped and the gold multiplier have to
    // agree. If the wheel stops on slot 3, all of them are 3 and the popup reads 3x.
    EXPECT_EQ(Wheel().RawMultiplierBonus(), UnderThePointer());
    EXPECT_EQ(Gold(), Wheel().RawMultiplierBonus());
    Play("expect Info/Active " + std::to_string(Wheel().RawMultiplierBonus()) + "x");
}

TEST_F(WheelPopupTest, ASkippedAdvertSpinsNothing) {
    Open();
    // The long wait after the skip gives a spin that should not happen time to show itself.
    Play("tap States/WatchToSpin\nwait 1\ntap LocalAdvert/Panel/Skip\nwait 5");
    EXPECT_EQ(Popup().CurrentChargerState(), State::WatchToSpin);
    EXPECT_EQ(Wheel().RawMultiplierBonus(), 1);
    EXPECT_EQ(Gold(), 1);
}

// A popup's routines stop when its node goes, whatever they were waiting for.
TEST_F(WheelPopupTest, ThePopupLeavesNoTapsOffWhenItGoesDuringTheAdvertOrTheSpin) {
    for (const bool spinning : {false, true}) {
        SCOPED_TRACE(spinning ? "spin" : "advert");
        Open();
        Play("tap States/WatchToSpin\nwait 1");
        if (spinning) {
            Play("tap LocalAdvert/Panel/Finish");
            m_game.WaitUntil([] { return Popup().CurrentChargerState() == State::Spinning; }, "the spin");
        }
        // Taps have to be off at this point, or finding them on again below would prove nothing.
        ASSERT_FALSE(App::Get<InputManager>()->IsEnabled());
        // Switching the node off stands in for the popup going away in mid-routine. The frames
        // that follow let the game react before the taps are checked.
        Popup().GetNode().SetActive(false);
        m_game.Frames();
        EXPECT_TRUE(App::Get<InputManager>()->IsEnabled());
        Popup().GetNode().SetActive(true);
        // The restart gives the second pass a popup that asks for an advert again, as Open
        // requires.
        Restart();
    }
}

TEST_F(WheelPopupTest, ARunningMultiplierExtendsForAnotherAdvertAndThenRunsOut) {
    Open();
    Play("tap States/WatchToSpin\nwait 1\ntap LocalAdvert/Panel/Finish\nwait 15");
    const int won = Wheel().RawMultiplierBonus();
    const double before = Wheel().MultiplierTimeRemaining();
    Play("tap Active/Extend/CanExtend\nwait 1\ntap LocalAdvert/Panel/Finish\nwait 3");
    // The script waits 1 + 3 seconds after the first reading, and the advert adds two hours. With
    // 3580 seconds left before, 3580 - 4 + 7200 = 10776 is expected, within 2.
    EXPECT_NEAR(Wheel().MultiplierTimeRemaining(), before - 4 + 2 * 3600, 2);
    Play("expect Info/Extended/Timer 3h");

    // The cast drops the fraction, so 5 seconds are added to land past the end: with 10776.8 left,
    // the player is away for 10781.
    Play("away " + std::to_string(static_cast<int>(Wheel().MultiplierTimeRemaining()) + 5) + "\nwait 1");
    EXPECT_EQ(Wheel().RawMultiplierBonus(), 1) << won << "x ran on";
    EXPECT_EQ(Gold(), 1);
    EXPECT_EQ(Popup().CurrentChargerState(), State::WatchToSpin);
}

TEST_F(WheelPopupTest, TheLookFollowsAFreeSpinAndTheRunningMultiplier) {
    Play("wait-ready");
    for (const auto& [won, look] :
         {std::pair{2, State::WatchToRespinCTA}, {3, State::WatchToRespin}, {4, State::RespinMaxed}}) {
        // The value is forced before the roll that uses it, so each look is tested against a known
        // win without an advert or a spin.
        Wheel().ForceNextMultiplierValue(won);
        Wheel().RollNewMultiplierBonus();
        Wheel().ActivateMultiplerBonus();
        Play("open SuperCharger\nwait 2");
        EXPECT_EQ(Popup().CurrentChargerState(), look) << won;
        Play("expect Info/Active/Times" + std::to_string(won) + " " + std::to_string(won) + "x\nback\nwait 1");
    }
    // The 4x from the last pass was just activated, so the free spin is offered although the popup
    // showed RespinMaxed a moment ago.
    Wheel().AwardFreeSpin();
    Play("open SuperCharger\nwait 2\ntap States/SpinAvailable\nwait 15");
    EXPECT_FALSE(Wheel().HasFreeSpin());
    EXPECT_EQ(Gold(), Wheel().RawMultiplierBonus());
}

/// A relic raises a 4x win to a 5x or a 7x, which the wheel's segments do not show: the popup names the raised
/// multiplier on the segment that was won.
TEST_F(WheelPopupTest, ARaisedWinIsNamedOnTheSegmentThatWasWon) {
    Play("wait-ready");
    auto& relics = *App::Get<ArtifactManager>();
    auto& dice = *relics.GetArtifactByID("lucky_dice");
    ASSERT_TRUE(relics.UnlockArtifact(dice));
    for (const auto& [level, raised] : {std::pair{3, 5}, {9, 7}}) {
        // The relic keeps its level between passes, so the second pass only climbs from 3 to 9.
        while (dice.Level() < level) {
            ASSERT_TRUE(relics.LevelArtifact(dice));
        }
        // Each pass spends a free spin, so each needs its own.
        Wheel().AwardFreeSpin();
        Wheel().ForceNextMultiplierValue(4);
        Play("open SuperCharger\nwait 2\ntap States/SpinAvailable");
        m_game.WaitUntil(
            [] { return Wheel().IsMultiplierBonusActive() && Popup().CurrentChargerState() != State::Spinning; },
            "the wheel to stop", 30);
        EXPECT_EQ(Wheel().MultiplierBonus(), raised) << level;
        EXPECT_DOUBLE_EQ(Gold(), Wheel().AppliedMultiplier()) << level;
        // The path keeps the segment that was won, Times4, while the text carries the raised
        // value: 5x in the first pass and 7x in the second.
        Play("expect Info/Active/Times4 " + std::to_string(raised) + "x\nwait 2\nback\nwait 1");
    }
}

} // namespace
} // namespace vusk::game
