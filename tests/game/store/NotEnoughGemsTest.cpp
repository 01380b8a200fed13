#include "base/Json.h"
#include "game/app/App.h"
#include "game/economy/energy/EnergyManager.h"
#include "game/profile/Profile.h"
#include "game/store/NotEnoughGemsPopup.h"
#include "game/store/StorePopup.h"
#include "game/ui/SceneTransitionManager.h"
#include "game/ui/scroll/SproingyScrollRect.h"
#include "support/GameTest.h"

namespace vusk::game {
namespace {

class NotEnoughGemsTest : public test::GameTest {
protected:
    static SceneTransitionManager& Scenes() { return *App::Get<SceneTransitionManager>(); }
    static double Gems() { return Profile::Instance()->GetWallet(Currency::PremiumCurrency).Value(); }

    static engine::RoutineHandle Show(std::string impressionName, std::string subcategory) {
        return Scenes().StartRoutine(NotEnoughGemsPopup::ShowRoutine(
            std::move(impressionName), NotEnoughGemsPopup::CTACategory::IAP, std::move(subcategory)));
    }
};

TEST_F(NotEnoughGemsTest, AnEnergyResetThatCostsMoreGemsThanHeldOpensItAndSpendsNothing) {
    Play("wait-ready");
    App::Get<EnergyManager>()->ParseEnergyRequest(
        JSON::Deserialise(R"({"energy": {"ts": )" + std::to_string(m_game.Clock().UnixSeconds() + 600) + "}}"));
    const double before = Gems();
    Play("open EnergyPurchase\nexpect Reset 20\ntap Panel/Buttons/Reset\nwait-for NotEnoughGems/Panel/Buttons/Ok\n"
         "expect-popups EnergyPurchase NotEnoughGems\nexpect NotEnoughGems/Panel/Ribbon/Title \"Not Enough Gems\"");
    EXPECT_EQ(Gems(), before);
    Play("tap NotEnoughGems/Panel/Buttons/Ok\nwait-gone NotEnoughGems/Panel\nexpect-popups EnergyPurchase");
}

TEST_F(NotEnoughGemsTest, TheShowRoutineHandsTheContextOverAndEndsWhenThePopupCloses) {
    Play("wait-ready");
    const engine::RoutineHandle shown = Show("Wheel_Not_Enough_Gems", "Spin");
    Play("wait-for NotEnoughGems/Panel/Buttons/Ok\nwait 1");
    const auto* popup = Scenes().GetCurrentPopup<NotEnoughGemsPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->ImpressionName(), "Wheel_Not_Enough_Gems");
    EXPECT_EQ(popup->Category(), NotEnoughGemsPopup::CTACategory::IAP);
    EXPECT_EQ(popup->Subcategory(), "Spin");
    EXPECT_TRUE(popup->HasContext());
    EXPECT_TRUE(shown.IsRunning()) << "it waits for the player";
    Play("back\nwait-gone NotEnoughGems/Panel");
    EXPECT_FALSE(shown.IsRunning());
}

TEST_F(NotEnoughGemsTest, TheShowRoutineEndsQuietlyWhenAnotherViewTakesThePlace) {
    Play("wait-ready");
    ASSERT_EQ(Scenes().ShowPopup(PopupType::Settings), SceneTransitionManager::ShowPopupResult::Shown);
    const engine::RoutineHandle shown = Show("Wheel_Not_Enough_Gems", "Spin");
    Play("wait-for Settings/Panel/Close\nwait 1\nexpect-popups Settings");
    EXPECT_FALSE(shown.IsRunning());
}

TEST_F(NotEnoughGemsTest, ItsStoreButtonOpensTheStoreScrolledToTheGems) {
    Play("wait-ready\nwait-gone AppStart/Loading/Back");
    const engine::RoutineHandle shown = Show("Wheel_Not_Enough_Gems", "Spin");
    Play("wait-for NotEnoughGems/Panel/Buttons/Store\nwait 1\ntap NotEnoughGems/Panel/Buttons/Store\n"
         "wait-for Store/Panel/Body/Scroll/Viewport/Content/GemsHeading\nwait 2");
    auto* store = Scenes().GetCurrentPopup<StorePopup>();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(PurchaseManager::QueuedPosition(), PurchaseManager::StorePosition::Top) << "used up by the scroll";
    const auto* scroll = store->GetNode().Find("Panel/Body/Scroll")->GetComponent<SproingyScrollRect>();
    EXPECT_LT(store->PositionOf(PurchaseManager::StorePosition::Gems), 1.0f) << "the gems lie below the top";
    EXPECT_NEAR(const_cast<SproingyScrollRect*>(scroll)->VerticalNormalizedPosition(),
                store->PositionOf(PurchaseManager::StorePosition::Gems), 0.02);
    EXPECT_FALSE(shown.IsRunning());
}

} // namespace
} // namespace vusk::game
