#include "engine/canvas/Image.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scenes.h"
#include "game/app/App.h"
#include "game/dungeon/EnvironmentManager.h"
#include "game/dungeon/navigation/EnvironmentUnlockableUI.h"
#include "game/economy/generators/CurrencyGenerator.h"
#include "game/economy/generators/CurrencyGeneratorGroup.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/profile/Profile.h"
#include "game/ui/widgets/ZVKButton.h"
#include "support/GameTest.h"

namespace vusk::game {
namespace {

/// Moving between the locations of the whole game, by taps on the real screen.
class LocationsGameTest : public test::GameTest {
protected:
    void SetUp() override {
        m_game.Start();
        m_game.WaitUntil([] { return App::HasInitialized(); }, "the game scene");
        Play("wait-ready");
    }

    static int Shown() { return EnvironmentManager::CurrentEnvironmentIndex(); }
    static CurrencyGeneratorManager& Locations() { return *CurrencyGeneratorManager::Instance(); }
    static const ZVKButton& BuyButton() {
        return *engine::Scenes::FindComponents<EnvironmentUnlockableUI>().at(0)->PurchaseButton();
    }
    static Wallet& Gold() { return Profile::Instance()->GetWallet(Currency::SoftCurrency); }

    /// The picture of the face that the button shows now.
    static std::shared_ptr<const engine::Sprite> ShownLook(const ZVKButton& button) {
        for (const char* face : {"Face/Normal", "Face/CTA", "Face/Disabled"}) {
            if (const engine::Node* look = button.GetNode().Find(face); look && look->IsActive()) {
                return look->GetComponent<engine::Image>()->GetSprite();
            }
        }
        return nullptr;
    }
};

TEST_F(LocationsGameTest, AFullLocationOffersTheNextForItsPrice) {
    Gold().Set(1e15);
    // Every room of the first location but the roof: not yet full, so the next stays behind its sign.
    CurrencyGeneratorGroup& first = *Locations().GetCurrencyGeneratorGroup(0);
    for (int room = 0; room + 1 < static_cast<int>(first.Generators().size()); ++room) {
        first.GetGenerator(room)->Purchase(1);
    }
    Play("tap Navigation/Next\nwait 1\nexpect LocationPanel/Locked\nexpect-no LocationPanel/ForSale");
    Play("tap Navigation/Previous\nwait 1");
    first.Generators().back()->Purchase(1);

    Play("tap Navigation/Next\nwait 1\nexpect LocationPanel/ForSale\nexpect-no LocationPanel/Locked");
    const CurrencyGeneratorGroup& second = *Locations().GetCurrencyGeneratorGroup(1);
    const ZVKButton& buy = BuyButton();
    EXPECT_EQ(buy.CurrentState(), ButtonStates::CTA) << "affordable";
    // The rooms' buttons are grey while the gold falls short, and the location's looks the same then, and only then.
    const auto grey =
        engine::LoadTemplate("ui/kit/Button").Find("Face/Disabled")->GetComponent<engine::Image>()->GetSprite();
    ASSERT_TRUE(grey);
    EXPECT_NE(ShownLook(buy), grey) << "affordable";

    // Short of gold, the tap says so and buys nothing.
    const double savings = Gold().Value();
    Gold().Set(0);
    Play("wait 0.1");
    EXPECT_EQ(buy.CurrentState(), ButtonStates::Normal);
    EXPECT_EQ(ShownLook(buy), grey) << "short of gold";
    Play("tap LocationPanel/ForSale/Buy/Button\nwait 1\nexpect-popups NotEnoughGold\nback\nwait 1");
    EXPECT_FALSE(second.IsPurchased());
    Gold().Set(savings);
    const double before = Gold().Value();
    Play("tap LocationPanel/ForSale/Buy/Button\nwait 1\nexpect-no LocationPanel/ForSale");
    EXPECT_TRUE(second.IsPurchased());
    EXPECT_EQ(second.GetGenerator(0)->Count(), 1) << "the first room comes with it";
    const double price = second.Definition()->BasePrice();
    EXPECT_NEAR(before - Gold().Value(), price, price * 0.05) << "what the rooms made meanwhile aside";
    EXPECT_EQ(Locations().GeneratorGroupsUnlocked(), 2);
    // The second location brings the question how the game is going; the player puts it away.
    Play("wait-for RateGame/Panel\nback\nwait-gone RateGame/Panel");

    // The location after it is behind its sign again, since the new one is not full.
    Play("tap Navigation/Next\nwait 1\nexpect LocationPanel/Locked/Text \"Glowcap Grotto\"");
}

TEST_F(LocationsGameTest, BurstsOfTapsAdvanceAtMostOncePerSweepAndLeaveTheArrowsAlive) {
    for (const int taps : {2, 3, 5, 8}) {
        const int start = Shown();
        std::string burst;
        for (int i = 0; i < taps; ++i) {
            burst += "tap Navigation/Next\n";
        }
        Play(burst + "wait 2");
        const int moved = (Shown() - start + 5) % 5;
        EXPECT_GE(moved, 1) << taps << " taps";
        EXPECT_LE(moved, (taps + 1) / 2) << taps << " taps: the sweep takes longer than a tap";

        const int settled = Shown();
        Play("tap Navigation/Previous\nwait 1");
        EXPECT_EQ(Shown(), (settled + 4) % 5) << "after " << taps << " taps";
    }
}

} // namespace
} // namespace vusk::game
