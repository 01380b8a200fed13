#include "engine/canvas/RectTransform.h"
#include "engine/canvas/StageView.h"
#include "engine/render/Screen.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/spellcards/SpellCard.h"
#include "game/collectables/spellcards/views/StandaloneSpellCard.h"
#include "game/inbox/InboxManager.h"
#include "game/offers/LimitedTimeOfferManager.h"
#include "game/offers/views/OfferCharacterPopulator.h"
#include "game/raids/visuals/CharacterAnimator.h"
#include "game/raids/visuals/CharacterBounds.h"
#include "game/store/BillingGameTest.h"
#include "programs/drive/Targets.h"
#include "support/StagePicture.h"

#include <chrono>
#include <cstdlib>

namespace vusk::game {
namespace {

using namespace std::chrono_literals;
using desktop::LocalBilling;

/// Offers bought from their popups and the store.
class OfferFlowTest : public BillingGameTest {
protected:
    /// Ready to play, logged in, the store open to the player and the offers' prices known.
    void Begin() {
        Play("wait-ready\nwait-gone AppStart/Loading/Back\nunlock IAPStore");
        ASSERT_TRUE(PlayUntil([] { return LoggedInToBoth(); }));
        ASSERT_TRUE(PlayUntil([] {
            const auto pack = Product("StarterPack");
            return pack && pack->ProductPurchasing().front().Pricing;
        }));
        // Past the moments after a start in which a queued offer pops up by itself.
        m_game.Wait(4);
    }

    /// With VUSK_SCREENSHOTS set, a picture of the screen in that folder, to be judged by eye.
    void Picture(const std::string& name) {
        if (const char* folder = std::getenv("VUSK_SCREENSHOTS")) {
            Play("wait 0.5\nscreenshot " + std::string(folder) + "/" + name + ".png");
        }
    }

    /// Pays on the sheet, and takes the goods as a player does: the thanks, then the chest.
    void PayAndCollect() {
        Play("wait-for LocalBillingSheet/Panel/Confirm\nwait 0.5\ntap LocalBillingSheet/Panel/Confirm");
        CollectPurchases();
    }

    /// Asks the platform for the inbox now, and waits for its answer.
    void RefreshInbox() {
        const auto inbox = ManagerCollection::Get<InboxManager>();
        const engine::RoutineHandle refresh = inbox->StartRoutine(inbox->RefreshMessages());
        ASSERT_TRUE(PlayUntil([&] { return !refresh.IsRunning(); }));
        m_game.Frames();
    }

    static LimitedTimeOfferManager& Offers() { return *ManagerCollection::Get<LimitedTimeOfferManager>(); }

    static constexpr double STARTER_GEMS = 300;
};

TEST_F(OfferFlowTest, TheStarterOfferPopsUpStandsInTheIconsAndTheStoreAndOnceBoughtIsGoneForGood) {
    Begin();
    const double before = Gems();
    Play("start-offer first-time\nwait-for LimitedTimeOffer/Panel/Body/OfferPopupVisuals/Buy\nwait 0.5\n"
         "expect LimitedTimeOffer/Panel/Body/OfferPopupVisuals/Header \"Starter Pack\"\n"
         "expect LimitedTimeOffer/Panel/Body/OfferPopupVisuals/Buy \"$1.99\"\n"
         "expect LimitedTimeOffer/Panel/Body/OfferPopupVisuals/Character/Card/Name \"Hexel\"");
    // Beside the time left, what its chest brings at least of each rarity: five commons, and no row for a rarity that
    // it does not promise.
    Play("expect-exactly LimitedTimeOffer/Panel/Body/OfferPopupVisuals/Rarities/Common/Count 5+\n"
         "expect-no LimitedTimeOffer/Panel/Body/OfferPopupVisuals/Rarities/Epic");
    Picture("offer-popup");
    // Put away, it waits in the row of icons and in the store. The game's clock follows the server's to the second, so
    // an offer just begun can read its whole three days for a moment.
    Play("tap LimitedTimeOffer/Panel/Close\nwait-gone LimitedTimeOffer/Panel\nwait 2\n"
         "expect TopBar/Offers/StarterPack/Icon/Timer/Time \"2d 23h\"");
    Picture("offer-icon");
    Play("tap BottomBar/Content/Buttons/Store\nwait-for Store/Panel/Body/Scroll/Viewport/Content/StarterPack/Buy\n"
         "wait 0.5\nexpect Store/Panel/Body/Scroll/Viewport/Content/StarterPack/Buy \"$1.99\"");
    Picture("offer-store");
    Play("back\nwait-gone Store/Panel");

    // The icon opens the popup again, whose button buys the offer through the sheet.
    Play("tap TopBar/Offers/StarterPack/Icon\nwait-for LimitedTimeOffer/Panel/Body/OfferPopupVisuals/Buy\nwait 0.5\n"
         "tap LimitedTimeOffer/Panel/Body/OfferPopupVisuals/Buy\n"
         "wait-for LocalBillingSheet/Panel/Price\nexpect LocalBillingSheet/Panel/Price \"$1.99\"");
    PayAndCollect();
    EXPECT_EQ(Gems(), before + STARTER_GEMS);
    EXPECT_TRUE(Offers().IsFirstTimeOfferExpired()) << "a bought first-time offer leaves at once";
    EXPECT_TRUE(Offers().GetTodaysOffers().empty());
    ASSERT_TRUE(PlayUntil([] { return Consumed() == 1; }));
    Play("expect-no TopBar/Offers/StarterPack/Icon\nexpect-no LimitedTimeOffer/Panel");

    // Its purchase is reported with its event and how it was priced.
    const std::vector<JsonValue> purchases = PurchaseEvents();
    ASSERT_EQ(purchases.size(), 1u);
    EXPECT_EQ(purchases[0]["PreviousUI"].AsString(), "Base");
    EXPECT_EQ(purchases[0]["LTEID"].AsString().value_or("").rfind("FirstTimeOffer;", 0), 0u)
        << JSON::Serialise(purchases[0]);
    EXPECT_EQ(purchases[0]["Details"].AsString(), "FirstTimeOffer_iap_starter");

    // Gone after a restart, and not made again: the game's own offer comes once.
    Restart();
    Begin();
    CollectPurchases();
    EXPECT_EQ(Gems(), before + STARTER_GEMS) << "granted once";
    Play("expect-no TopBar/Offers/StarterPack/Icon\ntap BottomBar/Content/Buttons/Store\n"
         "wait-for Store/Panel/Body/Scroll/Viewport/Content/FeaturedSale\nwait 0.5\n"
         "expect-no Store/Panel/Body/Scroll/Viewport/Content/StarterPack");
}

// The offered collectable stands in its card as its animated figure, on a stage of its own since the popup's canvas
// draws no figures; a tap that lands on the figure makes it strike, and one beside it does not.
TEST_F(OfferFlowTest, TheOfferedCharacterStandsInItsCardAndStrikesOnlyWhenTheTapLandsOnIt) {
    Begin();
    const std::string card = "LimitedTimeOffer/Panel/Body/OfferPopupVisuals/Character/Card/Backdrop";
    Play("start-offer first-time\nwait-for LimitedTimeOffer/Panel/Body/OfferPopupVisuals/Buy\nwait 0.5\n"
         "expect-no " +
         card + "/Portrait");
    Picture("offer-figure");
    auto& stage = *drive::FindOne(card + "/Figure").GetComponent<engine::StageView>();
    const engine::Ref<CharacterAnimator> figure = stage.Content().GetComponentInChildren<CharacterAnimator>();
    const auto* bounds = stage.Content().GetComponentInChildren<CharacterBounds>();
    ASSERT_TRUE(figure);
    ASSERT_NE(bounds, nullptr);
    EXPECT_GT(vusk::test::DrawnShareOf(stage), 0.05) << "the figure is drawn";

    // The taps, in pixels from the top left: the card's top left corner, and its middle.
    const engine::Rect area = engine::RectTransform::Of(drive::FindOne(card + "/Poke")).ScreenBounds(nullptr);
    const engine::Vec2 corner{area.min.x + 3, area.max.y - 3};
    const engine::Vec2 middle = area.Centre();
    const auto lands = [&](engine::Vec2 at) { return bounds->GetBounds().Contains(stage.ScreenToWorld(at)->XY()); };
    ASSERT_FALSE(lands(corner));
    ASSERT_TRUE(lands(middle));
    const auto tap = [&](engine::Vec2 at) {
        Play("tap " + std::to_string(static_cast<int>(at.x)) + " " +
             std::to_string(engine::Screen::Height() - static_cast<int>(at.y)) + "\nwait 0.1");
    };
    tap(corner);
    EXPECT_FALSE(figure->IsCurrentState("Attack")) << "a tap beside the figure";
    tap(middle);
    EXPECT_TRUE(figure->IsCurrentState("Attack")) << "a tap on the figure";
}

// Beneath its card the offered monster shows one skill at a time, its passive one first; a tap on the skill turns to
// the other.
TEST_F(OfferFlowTest, TheOfferedMonstersSkillsStandBeneathItsCardAndATapTurnsToTheOther) {
    Begin();
    const std::string skills = "LimitedTimeOffer/Panel/Body/OfferPopupVisuals/Character/Skills";
    Play("start-offer first-time\nwait-for LimitedTimeOffer/Panel/Body/OfferPopupVisuals/Buy\nwait 0.5\n"
         "expect-exactly " +
         skills + "/First/Name \"Warm Cauldron\"\nexpect " + skills + "/First/Description gold\nexpect-no " + skills +
         "/Second\nexpect " + skills + "/Turn");
    Play("tap " + skills + "\nwait 0.1\nexpect-exactly " + skills + "/Second/Name \"Red Tape\"\nexpect-no " + skills +
         "/First");
    Play("tap " + skills + "\nwait 0.1\nexpect " + skills + "/First\nexpect-no " + skills + "/Second");
}

// A spell card has no figure: the card itself stands in the offer in place of the card face, with the copies that the
// offer brings over it and the card's spell beneath.
TEST_F(OfferFlowTest, ASpellCardOfferShowsTheCardItselfWithItsSpell) {
    Begin();
    ASSERT_EQ(Admin({"post-message", "all", "12", R"({"EventID": "SpellCardLadder", "ProductID": "EventOffer"})",
                     "--expires", "+3d"}),
              0);
    RefreshInbox();
    ASSERT_TRUE(Offers().GetOfferByProductID("EventOffer"));
    const std::string panel = "Store/Panel/Body/Scroll/Viewport/Content/EventOffer/Character";
    Play("tap BottomBar/Content/Buttons/Store\nwait-for " + panel + "\nwait 0.5\nscroll-to " + panel + "\nwait 0.5");
    Picture("spell-offer-store");
    auto& populator = *drive::FindOne(panel).GetComponent<OfferCharacterPopulator>();
    const StandaloneSpellCard* card = populator.ShownSpellCard();
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(card->ShownCard());
    EXPECT_EQ(card->ShownCard()->Id(), "card_meteor");
    EXPECT_LT(card->GetNode().SiblingIndex(), drive::FindOne(panel + "/Count").SiblingIndex())
        << "the copies are drawn over the card";
    Play("expect-no " + panel + "/Card\nexpect " + panel + "/" + card->GetNode().Name() +
         "/Name \"Falling Rock\"\nexpect " + panel + "/Count x2\nexpect-exactly " + panel +
         "/Skills/First/Name \"Falling Rock\"\nexpect-no " + panel + "/Skills/Turn");
    auto* stage = populator.GetNode().GetComponentInChildren<engine::StageView>(engine::Search::All);
    ASSERT_NE(stage, nullptr);
    EXPECT_TRUE(stage->Content().Children().empty()) << "no figure";

    // The same panel given a monster takes the card away again and shows the face with its figure.
    populator.ShowCollectable(ManagerCollection::Get<CharacterManager>()->GetDefenderByStringId("rare_witch"));
    m_game.Frames();
    EXPECT_EQ(populator.ShownSpellCard(), nullptr);
    Play("expect " + panel + "/Card/Name Hexel\nexpect-exactly " + panel + "/Skills/First/Name \"Warm Cauldron\"");
}

TEST_F(OfferFlowTest, KilledAfterPayingForTheStarterOfferItArrivesOnceAndTheOfferIsGone) {
    Begin();
    const double before = Gems();
    Play("start-offer first-time\nwait-for LimitedTimeOffer/Panel/Body/OfferPopupVisuals/Buy\nwait 0.5\n"
         "tap LimitedTimeOffer/Panel/Body/OfferPopupVisuals/Buy\nwait-for LocalBillingSheet/Panel/Confirm\nwait 0.5");
    ASSERT_TRUE(Billing().ConfirmSheet());
    KillAndRestart();
    Begin();
    CollectPurchases();
    EXPECT_EQ(Gems(), before + STARTER_GEMS);
    EXPECT_TRUE(Offers().IsFirstTimeOfferExpired());
    ASSERT_TRUE(PlayUntil([] { return Consumed() == 1; }));
    Restart();
    Begin();
    CollectPurchases();
    EXPECT_EQ(Gems(), before + STARTER_GEMS);
    EXPECT_TRUE(Offers().IsFirstTimeOfferExpired());
}

TEST_F(OfferFlowTest, AServerLadderOfferStepsUpWithEachPurchaseThenExpires) {
    Begin();
    ASSERT_EQ(Admin({"post-message", "all", "12", R"({"EventID": "MonsterLadder", "ProductID": "EventOffer"})",
                     "--expires", "+3d"}),
              0);
    RefreshInbox();
    ASSERT_TRUE(Offers().GetOfferByProductID("EventOffer"));
    const auto bundle = [] {
        const auto offer = Offers().GetOfferByProductID("EventOffer");
        return offer && offer->BundleName() ? *offer->BundleName() : std::string("none");
    };
    EXPECT_EQ(bundle(), "tier1");
    const std::string item = "Store/Panel/Body/Scroll/Viewport/Content/EventOffer/Buy";
    Play("tap BottomBar/Content/Buttons/Store\nwait-for " + item + "\nwait 0.5\nexpect " + item + " \"$1.99\"");
    Picture("ladder-store");
    for (const char* next : {"tier2", "tier3", "tier3"}) {
        Play("tap " + item);
        PayAndCollect();
        EXPECT_EQ(bundle(), next);
        Play("wait-for " + item + "\nwait 0.5\nexpect " + item +
             (std::string(next) == "tier2" ? " \"$4.99\"" : " \"$9.99\""));
    }
    Play("back\nwait-gone Store/Panel");
    EXPECT_EQ(Consumed(), 3u);

    // The message ends on the server's clock, and the offer with it.
    ASSERT_EQ(Admin({"clock", "+4d"}), 0);
    const auto online = ManagerCollection::Get<OnlineServiceManager>();
    ASSERT_TRUE(PlayUntil([&] {
        online->RefreshServicesImmediately();
        return !Offers().GetOfferByProductID("EventOffer");
    }));
    RefreshInbox();
    EXPECT_FALSE(Offers().GetOfferByProductID("EventOffer"));
    Play("expect-no TopBar/Offers/EventOffer/Icon");
}

TEST_F(OfferFlowTest, ABoughtOneTimeServerOfferLeavesTheOpenStoreAndALateDeliveryIsThankedForWithoutItsBundle) {
    Begin();
    ASSERT_EQ(Admin({"post-message", "all", "12", R"({"EventID": "LoyaltyPack", "ProductID": "LoyaltyPack"})",
                     "--expires", "+5d"}),
              0);
    RefreshInbox();
    ASSERT_TRUE(Offers().GetOfferByProductID("LoyaltyPack"));
    const double before = Gems();
    const std::string item = "Store/Panel/Body/Scroll/Viewport/Content/LoyaltyPack/Buy";
    Play("tap BottomBar/Content/Buttons/Store\nwait-for " + item + "\nwait 0.5\nexpect " + item + " \"$9.99\"");

    // Billing says no, then hands the purchase over after all: the offer is rebuilt from the purchase's record,
    // without the bundle that the live offer had.
    Switch("LocalBilling.LateDelivery", true);
    Play("tap " + item +
         "\nwait-for LocalBillingSheet/Panel/Confirm\nwait 0.5\ntap LocalBillingSheet/Panel/Confirm\n"
         "wait-gone LocalBillingSheet/Panel");
    ASSERT_TRUE(PlayUntil([] { return !Purchases().IsProcessingTransaction(); }));
    EXPECT_EQ(Gems(), before) << "reported as failed";
    Switch("LocalBilling.LateDelivery", false);
    Vorlan::StoreManager::Instance()->RestorePurchases();
    ASSERT_TRUE(PlayUntil([] { return Scenes().CurrentPopupType() == PopupType::ThankYou; }));
    Play("wait-for ThankYou/Panel/Body/Loyalty/Chest/Name\n"
         "expect ThankYou/Panel/Body/Loyalty/Bonuses/Gems/Amount 1,000");
    Picture("loyalty-thank-you");
    CollectPurchases();
    EXPECT_EQ(Gems(), before + 1000);
    ASSERT_TRUE(PlayUntil([] { return Consumed() == 1; }));

    // The server's message stays, but the bought offer has nothing more to sell: the open store drops its item, and
    // neither icon nor popup shows it.
    Play("wait 0.5\nexpect Store/Panel/Body/Scroll/Viewport/Content/FeaturedSale\n"
         "expect-no Store/Panel/Body/Scroll/Viewport/Content/LoyaltyPack\nback\nwait-gone Store/Panel");
    const auto offer = Offers().GetOfferByProductID("LoyaltyPack");
    ASSERT_TRUE(offer);
    EXPECT_FALSE(offer->BundleData());
    m_game.AllowError("No BundleData for offer with product ID");
    Offers().ShowOfferPopupForProductID("LoyaltyPack", LimitedTimeOfferManager::Origin::icon);
    m_game.Wait(1);
    Play("expect-no LimitedTimeOffer/Panel\nexpect-no TopBar/Offers/LoyaltyPack/Icon");
}

} // namespace
} // namespace vusk::game
