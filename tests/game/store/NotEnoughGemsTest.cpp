#include "base/Json.h"
#include "desktop/services/LocalAnalytics.h"
#include "game/app/App.h"
#include "game/economy/energy/EnergyManager.h"
#include "game/profile/Profile.h"
#include "game/store/NotEnoughGemsPopup.h"
#include "game/store/StorePopup.h"
#include "game/ui/SceneTransitionManager.h"
#include "game/ui/scroll/SproingyScrollRect.h"
#include "support/GameTest.h"

#include <fstream>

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

    /// The calls to action of this popup's impression that the engine's analytics service was told of, as name and
    /// kind.
    std::vector<std::string> CallsToAction(std::string_view impression) const {
        std::vector<std::string> events;
        std::ifstream file(m_dataFolder.Path() + "/" + std::string(desktop::LocalEngineAnalytics::FILE_NAME));
        for (std::string line; std::getline(file, line);) {
            const JsonValue record = JSON::Deserialise(line);
            const JsonValue& values = record["parameters"];
            if (record["name"].AsString() == "CTA Event" &&
                values["ImpressionName"].AsString().value_or("").starts_with(impression)) {
                events.push_back(values["ImpressionName"].AsString().value_or("") + " " +
                                 values["CountType"].AsString().value_or(""));
            }
        }
        return events;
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
    // Seen, taken, and the store it led to seen in turn.
    EXPECT_EQ(CallsToAction("Wheel_Not_Enough_Gems"),
              (std::vector<std::string>{"Wheel_Not_Enough_Gems Impression", "Wheel_Not_Enough_Gems Conversion",
                                        "Wheel_Not_Enough_Gems_Store Impression"}));
}

} // namespace
} // namespace vusk::game
