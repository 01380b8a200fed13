#include "base/Json.h"
#include "game/app/App.h"
#include "game/economy/energy/EnergyManager.h"
#include "game/economy/energy/views/EnergyPurchasePopup.h"
#include "game/profile/Profile.h"
#include "game/ui/SceneTransitionManager.h"
#include "support/GameTest.h"

namespace vusk::game {
namespace {

class EnergyPopupTest : public test::GameTest {
protected:
    static Wallet& WalletOf(Currency currency) { return Profile::Instance()->GetWallet(currency); }
    static EnergyManager& Energy() { return *App::Get<EnergyManager>(); }
    static bool IsOpen(PopupType type) { return App::Get<SceneTransitionManager>()->CurrentPopupType() == type; }

    void StartPeriod(double seconds) {
        Energy().ParseEnergyRequest(
            JSON::Deserialise(R"({"energy": {"ts": )" + std::to_string(m_game.Clock().UnixSeconds() + seconds) + "}}"));
    }
};

TEST_F(EnergyPopupTest, AResetShownAsFreeIsNotRefusedForWantOfGems) {
    // Free means no gems, so no gem stands beside the word.
    Play("wait-ready\nopen EnergyPurchase\nexpect-exactly Reset/Face/Normal/Label Free");
    // The reset goes to the game server, which is out of reach here: the game offers to try again, and Back lets the
    // reset go and closes the popup without a reset.
    Play("tap Panel/Buttons/Reset\nwait-for RequestFailed/Dialog/Panel/Buttons/Back");
    EXPECT_TRUE(IsOpen(PopupType::EnergyPurchase)) << "the popup waits for the answer";
    Play("tap RequestFailed/Dialog/Panel/Buttons/Back\nwait-gone RequestFailed/Dialog\nwait 1");
    EXPECT_FALSE(IsOpen(PopupType::EnergyPurchase));
}

TEST_F(EnergyPopupTest, ARunningPeriodWantsGemsAndTurnsFreeWhenItEnds) {
    Play("wait-ready");
    StartPeriod(3);
    Play("open EnergyPurchase\nexpect Reset 20\ntap Panel/Buttons/Reset\nwait 1");
    EXPECT_TRUE(IsOpen(PopupType::NotEnoughGems)) << "too few gems";
    Play("back\nwait 3\nexpect-exactly Reset/Face/Normal/Label Free");
}

TEST_F(EnergyPopupTest, TheBonusIsPaidOnceByButtonOrBackKey) {
    Play("wait-ready");
    Energy().AddKeys(1000);
    const double before = WalletOf(Currency::RaidKeyCurrency).Value();
    Play("open EnergyBonus\nexpect Body/Amount +3\nback\nwait 1");
    EXPECT_EQ(WalletOf(Currency::RaidKeyCurrency).Value(), before + 3);
    EXPECT_TRUE(Energy().HasCollectedBonus());
    Play("open EnergyBonus\ntap Panel/Buttons/Collect\nwait 1");
    EXPECT_EQ(WalletOf(Currency::RaidKeyCurrency).Value(), before + 3);
}

} // namespace
} // namespace vusk::game
