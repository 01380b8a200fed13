/*
 * Drives the advert manager through a booted game against a fake network that records what it is
 * asked and plays nothing by itself. Each test calls Start, which writes the edition's switches,
 * boots, builds the managers and initialises them. A test then raises the network's events by hand
 * and steps game time with Frames or RunFor. Results are read from the states gathered in m_seen,
 * the calls recorded by the fake, the stored preferences, the wallet, and the state of the screen
 * and sound.
 */
#include "game/audio/AudioManager.h"
#include "game/economy/ProgressionTest.h"
#include "game/offers/advertising/AdvertisingManager.h"
#include "game/ui/loading/FullScreenDarkenator.h"
#include "platform/IAdvertisingNetwork.h"
#include "vorlan/advertising/Engagement.h"
#include "vorlan/advertising/Video.h"

namespace vusk::game {
namespace {

using testing::ElementsAre;
using Availability = AdvertisingManager::VideoAvailability;
using Trigger = AdvertisingManager::AdsTrigger;

/// A network that answers when the test says so.
struct FakeNetwork final : platform::IAdvertisingNetwork {
    // The lookup uses at(), so a segment without "LastCount" throws here instead of leaving an
    // empty count behind.
    void Start(const std::string&, const std::map<std::string, std::string>& segment) override {
        started = true;
        lastCount = segment.at("LastCount");
    }
    void SetPaused(bool) override {}
    std::string Version() const override { return "fake"; }
    void SetUserId(const std::string&) override {}
    bool IsRewardedVideoAvailable() const override { return hasVideo; }
    bool IsPlacementCapped(const std::string&) const override { return false; }
    // Showing just records the placement. The video counts as playing until the test raises the
    // closed or show-failed event, so a test that raises neither leaves the watch waiting.
    void ShowRewardedVideo(const std::string& placement) override { shown.push_back(placement); }
    bool IsOfferwallAvailable() const override { return true; }
    void ShowOfferwall(const std::string&) override {}
    void RequestOfferwallCredits() override { ++creditRequests; }

    void Reward() { OnRewardedVideoRewarded.Raise("defaultrewardedvideo", "gems", 1); }

    bool started = false;
    bool hasVideo = true;
    std::string lastCount;
    std::vector<std::string> shown;
    int creditRequests = 0;
};

class AdvertisingTest : public ProgressionTest {
protected:
    // The member initialiser of m_network has run by the time this body does, so the fake is in
    // place before Start boots the game.
    AdvertisingTest() { m_engine->Provide<platform::IAdvertisingNetwork>(m_network); }

    /// Boots with the edition's switches for adverts.
    AdvertisingManager& Start(bool incentives = true, bool premiumInstead = false) {
        const auto flag = [](bool on) { return on ? std::string("true") : std::string("false"); };
        // The switches must be on disk before Boot. A test that wants another edition passes it to
        // Start and does not rewrite the file later.
        Write("data/app/RestrictionDatabase.yaml", "- {id: default, enableIncentives: " + flag(incentives) +
                                                       ", replaceIVIWithPremiumCurrency: " + flag(premiumInstead) +
                                                       "}");
        Boot();
        for (const char* name :
             {"managers/AudioManager", "managers/FullScreenDarkenator", "managers/AdvertisingManager"}) {
            engine::Instantiate(engine::LoadTemplate(name), &m_managers);
        }
        AdvertisingManager& adverts = Get<AdvertisingManager>();
        // The listener is added before Initialise, because the first state can be raised during
        // that call. Added later, m_seen would miss it and the exact lists in the tests would
        // fail.
        adverts.OnVideoAvailabilityChanged.Add(this, [this](Availability state) { m_seen.push_back(state); });
        Get<FullScreenDarkenator>().Initialise();
        adverts.Initialise();
        return adverts;
    }

    /// Watches the ready video, with `during` run once it shows, and tells whether the reward was earned.
    bool Watch(AdvertisingManager& adverts, const std::function<void()>& during, Trigger trigger = Trigger::NONE) {
        const auto watch = adverts.StartRoutine(adverts.WatchVideoRoutine(trigger));
        during();
        for (int frame = 0; frame < 30 * 10 && watch.IsRunning(); ++frame) {
            Frames();
        }
        // An ASSERT cannot be used here, since it returns without a value and this method returns
        // bool.
        EXPECT_FALSE(watch.IsRunning());
        return adverts.IsEntitledToReward();
    }

    std::shared_ptr<FakeNetwork> m_network = std::make_shared<FakeNetwork>();
    std::vector<Availability> m_seen;
};

TEST_F(AdvertisingTest, WithIncentivesOffNothingIsFetchedAndNothingPays) {
    AdvertisingManager& adverts = Start(false);
    Frames(60);
    EXPECT_THAT(m_seen, ElementsAre(Availability::NoVideos));
    EXPECT_FALSE(Watch(adverts, [] {}));
    EXPECT_TRUE(m_network->shown.empty());
}

TEST_F(AdvertisingTest, InAnEditionThatPaysGemsInsteadTheRewardComesAtOnce) {
    AdvertisingManager& adverts = Start(true, true);
    // No frame has been stepped since Start, so the ready state has to come from Initialise
    // itself, with no fetching state before it.
    EXPECT_THAT(m_seen, ElementsAre(Availability::VideoReady));
    EXPECT_TRUE(Watch(adverts, [] {}));
    EXPECT_EQ(m_preferences->GetInt("Ecount"), 0) << "only the courier counts towards engagement here";
    EXPECT_TRUE(Watch(adverts, [] {}, Trigger::Courier));
    EXPECT_EQ(m_preferences->GetInt("Ecount"), 1);
    EXPECT_TRUE(m_network->shown.empty());
}

TEST_F(AdvertisingTest, AVideoPaysWhenItsRewardComesBeforeOrSoonAfterItCloses) {
    struct Case {
        double rewardAfterClose; ///< seconds, or negative for a reward before the close
        bool paid;
    };
    AdvertisingManager& adverts = Start();
    for (const Case c : {Case{-1, true}, Case{2, true}, Case{3.5, false}, Case{1e9, false}}) {
        // A finished watch leaves no cached video, as the last check of the loop confirms, so
        // every round has to fetch a new one.
        adverts.CacheVideo(false);
        Frames(2);
        ASSERT_TRUE(adverts.IsVideoReady());
        const bool paid = Watch(adverts, [&] {
            RunFor(1);
            EXPECT_TRUE(Get<FullScreenDarkenator>().IsDarkenatorEnabled());
            EXPECT_TRUE(Get<AudioManager>().IsMuted());
            if (c.rewardAfterClose < 0) {
                m_network->Reward();
            }
            m_network->OnRewardedVideoClosed.Raise();
            if (c.rewardAfterClose >= 0 && c.rewardAfterClose < 5) {
                RunFor(c.rewardAfterClose);
                m_network->Reward();
            }
        });
        EXPECT_EQ(paid, c.paid) << c.rewardAfterClose;
        EXPECT_FALSE(Get<FullScreenDarkenator>().IsDarkenatorEnabled());
        EXPECT_FALSE(Get<AudioManager>().IsMuted());
        EXPECT_EQ(adverts.CachedVideo(), nullptr);
    }
    EXPECT_EQ(m_network->shown.size(), 4u);
}

// The popup that waits for the video closes, and its routine with it, while the video still plays.
TEST_F(AdvertisingTest, AWatchThatIsStoppedGivesBackTheScreenAndTheSound) {
    AdvertisingManager& adverts = Start();
    Frames(2);
    ASSERT_TRUE(adverts.IsVideoReady());
    const auto watch = adverts.StartRoutine(adverts.WatchVideoRoutine(Trigger::NONE));
    RunFor(1);
    ASSERT_TRUE(Get<FullScreenDarkenator>().IsDarkenatorEnabled());
    // The checks follow with no frame between, so the clean-up must happen within Stop itself and
    // cannot wait for a later update.
    watch.Stop();
    EXPECT_FALSE(Get<FullScreenDarkenator>().IsDarkenatorEnabled());
    EXPECT_FALSE(Get<AudioManager>().IsMuted());
    EXPECT_FALSE(adverts.IsPlaying());
    EXPECT_EQ(adverts.CachedVideo(), nullptr) << "a video that has shown would never close again";
}

TEST_F(AdvertisingTest, ASecondWatchOfAVideoThatIsShowingEndsAtOnceAndLeavesTheFirstAlone) {
    AdvertisingManager& adverts = Start();
    Frames(2);
    const auto first = adverts.StartRoutine(adverts.WatchVideoRoutine(Trigger::NONE));
    const auto second = adverts.StartRoutine(adverts.WatchVideoRoutine(Trigger::NONE));
    Frames();
    EXPECT_FALSE(second.IsRunning());
    // The refused watch must not run the clean-up of the one still showing, or the screen would
    // light up and the playing state would drop under the first video.
    EXPECT_TRUE(Get<FullScreenDarkenator>().IsDarkenatorEnabled());
    EXPECT_TRUE(adverts.IsPlaying());
    m_network->Reward();
    m_network->OnRewardedVideoClosed.Raise();
    RunFor(1);
    EXPECT_FALSE(first.IsRunning());
    EXPECT_FALSE(Get<FullScreenDarkenator>().IsDarkenatorEnabled());
    EXPECT_EQ(m_network->shown.size(), 1u);
}

TEST_F(AdvertisingTest, AVideoThatFailsToShowEndsTheWatchWithoutPay) {
    AdvertisingManager& adverts = Start();
    Frames(2);
    EXPECT_FALSE(Watch(adverts, [&] { m_network->OnRewardedVideoShowFailed.Raise(520); }));
}

TEST_F(AdvertisingTest, FetchingGivesUpAfterFiveTries) {
    // Set before Start, because fetching begins there and a video found at once would end it.
    m_network->hasVideo = false;
    Start();
    // Still fetching at 49 seconds and given up by 51, which fits five tries of ten seconds each.
    RunFor(49);
    EXPECT_THAT(m_seen, ElementsAre(Availability::FetchingVideo));
    RunFor(2);
    EXPECT_THAT(m_seen, ElementsAre(Availability::FetchingVideo, Availability::NoVideos));
}

TEST_F(AdvertisingTest, OfferwallCreditsArePaidOnceEach) {
    Start();
    Wallet& gems = WalletOf(Currency::PremiumCurrency);
    std::vector<double> paid;
    // Payment is the rise in the total over what was already awarded, and the "credits" field
    // plays no part. From zero, 10 pays 10, a repeated 10 pays 0, 25 pays 15, and "twelve" is no
    // number and pays 0.
    for (const char* total : {"10", "10", "25", "twelve"}) {
        const double before = gems.Value();
        m_network->OnOfferwallCredited.Raise({{"credits", "5"}, {"totalCredits", total}});
        paid.push_back(gems.Value() - before);
    }
    EXPECT_THAT(paid, ElementsAre(10, 0, 15, 0));

    // With 30 already recorded as awarded, a total of 25 lies below it. The balance has to stay at
    // 10 + 15 = 25, so the difference of -5 is not taken from the player.
    Vorlan::KeyValueStorage::SetValue(AdvertisingManager::STORAGE_KEY_OFFERWALL_AWARDED_CREDITS_EVER, 30);
    m_network->OnOfferwallCredited.Raise({{"credits", "5"}, {"totalCredits", "25"}});
    EXPECT_EQ(gems.Value(), 25);

    RunFor(12);
    // The count covers the whole time since Start, so a changed interval or an additional request
    // elsewhere would alter it.
    EXPECT_EQ(m_network->creditRequests, 2);
}

TEST_F(AdvertisingTest, TheDaysCountOfFinishedVideosGoesToTheNetworkAndStartsAfreshOnAnotherDay) {
    // The day is taken from the test's clock, in local time and short form, to match the stored
    // day that the count of 4 belongs to. Both preferences are set before Start because the
    // network receives the count when it starts.
    const std::string today = DateTime::FromUnixSeconds(m_clock->UnixSeconds()).ToLocalTime().ToString("d");
    m_preferences->SetString("Edate", today);
    m_preferences->SetInt("Ecount", 4);
    AdvertisingManager& adverts = Start();
    Frames(2);
    EXPECT_EQ(m_network->lastCount, "4");
    EXPECT_TRUE(Watch(adverts, [&] {
        m_network->Reward();
        m_network->OnRewardedVideoClosed.Raise();
    }));
    EXPECT_EQ(m_preferences->GetInt("Ecount"), 5);

    m_preferences->SetString("Edate", "01/01/2001");
    // A stored day other than the current one makes Restore return 0 and also write 0 back, so the
    // 5 from before is gone from the preferences too.
    EXPECT_EQ(Vorlan::Engagement::Restore(), 0);
    EXPECT_EQ(m_preferences->GetInt("Ecount"), 0);
}

} // namespace
} // namespace vusk::game
