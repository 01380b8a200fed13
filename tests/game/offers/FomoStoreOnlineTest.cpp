#include "game/events/LeaderboardEventManager.h"
#include "game/gameserver/OnlineGameTest.h"
#include "game/offers/fomo/FomoStoreManager.h"
#include "game/profile/Profile.h"
#include "game/pvp/factions/FactionsManager.h"
#include "game/pvp/hub/PVPBadging.h"

#include <cstdlib>

namespace vusk::game::test {
namespace {

class FomoStoreOnlineTest : public OnlineGameTest {
protected:
    FomoStoreOnlineTest() {
        // A server that logs every call, so that the test can count the store's.
        StartServer({"--log-requests"});
        EXPECT_TRUE(ServerListens()) << m_server->Log();
    }

    void LogIn() {
        Play("wait-ready\nwait-gone AppStart/Loading/Back");
        ASSERT_TRUE(PlayUntil([] { return LoggedInToBoth(); }));
    }

    /// With VUSK_SCREENSHOTS set, a picture of the screen in that folder, to be judged by eye.
    void Picture(const std::string& name) {
        if (const char* folder = std::getenv("VUSK_SCREENSHOTS")) {
            Play("wait 1\nscreenshot " + std::string(folder) + "/" + name + ".png");
        }
    }

    FomoStoreManager& Store() { return *ManagerCollection::Get<FomoStoreManager>(); }

    int SeedCalls() const {
        const std::string log = m_server->Log();
        int calls = 0;
        for (std::size_t at = log.find("/store/seed"); at != std::string::npos; at = log.find("/store/seed", at + 1)) {
            ++calls;
        }
        return calls;
    }
};

TEST_F(FomoStoreOnlineTest, TheLogInBringsTheOffersAndAnEndedDayAsksForOneNewSeedAtATime) {
    LogIn();
    ASSERT_TRUE(PlayUntil([&] { return Store().Seed() != 0; }));
    const std::int64_t firstSeed = Store().Seed();
    int offered = 0;
    for (const FomoOffer& offer : Store().Offers()) {
        offered += offer.Collectable ? 1 : 0;
    }
    EXPECT_GT(offered, 0) << "the real tables and collections fill the day's slots";
    EXPECT_EQ(Store().ResetTimestamp() % 86400, 0) << "the server ends the offers at midnight";
    EXPECT_EQ(SeedCalls(), 0) << "the log-in reply carried the seed";

    // The raids button is marked while the offers are new, and no longer once the player has looked at them.
    Play("unlock PvPRaids");
    const auto tournaments = ManagerCollection::Get<LeaderboardEventManager>();
    ASSERT_TRUE(PlayUntil([&] { return tournaments->HasEvent(); }));
    EXPECT_TRUE(PVPBadging::NeedsAttention());
    Store().MarkNewOffersAsSeen();
    EXPECT_FALSE(PVPBadging::NeedsAttention());

    // A purchase at the start of the day.
    Profile::Instance()->GetWallet(Currency::RaidKeyCurrency).Set(1000);
    FomoOffer* bought = nullptr;
    for (const FomoOffer& offer : Store().Offers()) {
        if (offer.Collectable) {
            bought = const_cast<FomoOffer*>(&offer);
            break;
        }
    }
    ASSERT_TRUE(bought);
    ASSERT_TRUE(Store().PurchaseOffer(*bought, nullptr));

    // The day ends on the server. The screen asks for a new seed, and asks again while the answer is still out:
    // the asks share the one request.
    ASSERT_EQ(m_server->Command({"clock", "+1d"}), 0);
    int generated = 0;
    Store().NewOffersGenerated.Add(this, [&generated] { ++generated; });
    Store().ForceResetOffers();
    EXPECT_TRUE(Store().IsResetting());
    for (int ask = 0; ask < 5 && Store().IsResetting(); ++ask) {
        Store().ForceResetOffers();
        m_game.Frames();
    }
    ASSERT_TRUE(PlayUntil([&] { return !Store().IsResetting(); }));
    EXPECT_EQ(SeedCalls(), 1);
    EXPECT_EQ(generated, 1);
    EXPECT_NE(Store().Seed(), firstSeed);
    for (const FomoOffer& offer : Store().Offers()) {
        EXPECT_EQ(offer.PurchaseCount, 0);
    }

    // Asking again within the new day brings the same seed, and the offers stay.
    const auto offersBefore = Store().Offers();
    Store().ForceResetOffers();
    ASSERT_TRUE(PlayUntil([&] { return !Store().IsResetting(); }));
    EXPECT_EQ(SeedCalls(), 2);
    EXPECT_EQ(generated, 1);
    for (int i = 0; i < FomoStoreManager::OFFER_COUNT; ++i) {
        EXPECT_EQ(Store().Offers()[i].Id, offersBefore[i].Id);
    }
}

TEST_F(FomoStoreOnlineTest, TheRaidsHubSellsTheDaysOffersThroughItsConfirmationAtARisingPrice) {
    LogIn();
    ASSERT_TRUE(PlayUntil([&] { return Store().Seed() != 0; }));
    Play("unlock PvPRaids");
    FactionsManager::Instance()->SetFaction(Faction::Tiger);
    const auto tournaments = ManagerCollection::Get<LeaderboardEventManager>();
    ASSERT_TRUE(PlayUntil([&] { return tournaments->HasEvent(); }));
    Play("set-wallet RaidKeyCurrency 100");
    int slot = 0;
    while (slot < FomoStoreManager::OFFER_COUNT && !Store().Offers()[slot].Collectable) {
        ++slot;
    }
    ASSERT_LT(slot, FomoStoreManager::OFFER_COUNT);
    const std::string item = std::string("Store/Items/") + (slot == 0 ? "Common" : slot == 1 ? "Rare" : "Epic");
    const int price = Store().GetPriceForOffer(Store().Offers()[slot]);

    // Another slot sells nothing today: it shows its lock, and no price button.
    const int empty = (slot + 1) % FomoStoreManager::OFFER_COUNT;
    const std::string emptyItem = std::string("Store/Items/") + (empty == 0 ? "Common" : empty == 1 ? "Rare" : "Epic");
    const_cast<FomoOffer&>(Store().Offers()[empty]).Collectable = {};

    ASSERT_FALSE(Store().HasSeenNewOffers());
    Play("open PvPHub\nwait-for " + item + "/Buy");
    Play("expect " + emptyItem + "/NotLoaded\nexpect-no " + emptyItem + "/Buy");
    EXPECT_TRUE(PlayUntil([&] { return Store().HasSeenNewOffers(); }))
        << "the tab glides down to the new offers, and only then counts them seen";
    Play("expect " + item + "/Buy " + std::to_string(price));
    Picture("fomo-hub");

    Play("tap " + item + "/Buy\nwait-for ConfirmCollectablePurchase/Panel/Buttons/Buy");
    const int stock = Store().GetMaxStockForOffer(Store().Offers()[slot]);
    Play("expect ConfirmCollectablePurchase/Panel/Body/Stock \"" + std::to_string(stock) + " of " +
         std::to_string(stock) + "\"");
    Picture("fomo-confirm");
    Play("tap ConfirmCollectablePurchase/Panel/Buttons/Buy\nwait 1");
    EXPECT_EQ(Store().Offers()[slot].PurchaseCount, 1);
    Play("expect-wallet RaidKeyCurrency " + std::to_string(100 - price));
    Play("expect ConfirmCollectablePurchase/Panel/Buttons/Buy " + std::to_string(2 * price));
    Play("expect ConfirmCollectablePurchase/Panel/Body/Stock \"" + std::to_string(stock - 1) + " of\"");
    Picture("fomo-confirm-bought");

    // Back in the hub the slot asks the next price, and a restart keeps the purchase.
    Play("back\nwait-gone ConfirmCollectablePurchase\nexpect " + item + "/Buy " + std::to_string(2 * price));

    // Bought up to its stock, the slot is sold out: neither the confirmation nor the hub offers it again.
    const_cast<FomoOffer&>(Store().Offers()[slot]).PurchaseCount = stock - 1;
    Play("set-wallet RaidKeyCurrency 100000\ntap " + item +
         "/Buy\nwait-for ConfirmCollectablePurchase/Panel/Buttons/Buy\ntap "
         "ConfirmCollectablePurchase/Panel/Buttons/Buy\n"
         "wait 1");
    EXPECT_EQ(Store().Offers()[slot].PurchaseCount, stock);
    Play("expect ConfirmCollectablePurchase/Panel/Buttons/Buy/Face/Disabled\nexpect "
         "ConfirmCollectablePurchase/Panel/Body/Stock \"0 of\"\nback\nwait-gone ConfirmCollectablePurchase\nexpect " +
         item + "/Buy/Face/Disabled");
    Play("restart");
    LogIn();
    EXPECT_EQ(Store().Offers()[slot].PurchaseCount, stock);
}

} // namespace
} // namespace vusk::game::test
