#include "game/events/LeaderboardEventManager.h"
#include "game/gameserver/OnlineGameTest.h"
#include "game/offers/fomo/FomoStoreManager.h"
#include "game/profile/Profile.h"
#include "game/pvp/hub/PVPBadging.h"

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

} // namespace
} // namespace vusk::game::test
