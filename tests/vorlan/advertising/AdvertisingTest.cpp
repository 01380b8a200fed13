/*
 * Tests how cache responses merge, how providers are ordered, and how a mediation provider's
 * videos and offerwall credits follow its network. The network here claims to have a video but
 * does nothing when told to show it. The tests therefore play the network's part: they ask the
 * provider for videos, raise the network's events by hand, and look at the state that the videos
 * reach.
 */
#include "vorlan/advertising/Advertising.h"
#include "engine/device/MemoryPreferences.h"
#include "platform/IAdvertisingNetwork.h"
#include "support/EngineTest.h"
#include "vorlan/RegisterTypes.h"
#include "vorlan/advertising/MediationProvider.h"
#include "vorlan/advertising/Video.h"

#include <gmock/gmock.h>

namespace vusk::Vorlan {
namespace {

using testing::ElementsAre;
using enum CacheAdResponse;
using State = Video::AdState;

/// A network with a video always to hand.
struct Network final : platform::IAdvertisingNetwork {
    void Start(const std::string&, const std::map<std::string, std::string>&) override {}
    void SetPaused(bool) override {}
    std::string Version() const override { return "1"; }
    void SetUserId(const std::string&) override {}
    bool IsRewardedVideoAvailable() const override { return true; }
    bool IsPlacementCapped(const std::string&) const override { return false; }
    // Showing has no outcome of its own; a reward or a failure comes when a test raises the event.
    void ShowRewardedVideo(const std::string&) override {}
    bool IsOfferwallAvailable() const override { return false; }
    void ShowOfferwall(const std::string&) override {}
    void RequestOfferwallCredits() override {}
};

/// A provider that only has a name.
struct Named final : AdvertisingProvider {
    explicit Named(std::string id) : id(std::move(id)) {}
    std::string ProviderID() const override { return id; }
    void StartSession() override {}
    void EndSession() override {}
    std::string GetVersion() const override { return {}; }
    bool CanRequestVideos() const override { return false; }
    CacheAdResponse CacheVideo(const std::string&) override { return NotSupported; }
    std::shared_ptr<Video> GetVideo(const std::string&) override { return nullptr; }
    bool ShowOfferwall(const std::string&) override { return false; }
    void LoadOfferCredits() override {}
    bool IsOfferwallAvailable() const override { return false; }
    void SetUserId(const std::string&) override {}
    std::string id;
};

class AdvertisingLibraryTest : public test::EngineTest {
protected:
    AdvertisingLibraryTest() {
        // The base class has built the engine by the time this body runs, so its services and
        // types can be added here before the session starts.
        m_engine->Provide<engine::IPreferences>(std::make_shared<engine::MemoryPreferences>());
        RegisterTypes(m_engine->Types());
        m_provider.StartSession();
    }

    // Declared before the provider, which is built with it, so that it is constructed first and
    // destroyed last.
    Network m_network;
    MediationProvider m_provider{m_network, "key"};
};

TEST_F(AdvertisingLibraryTest, ResponsesMergeTowardsTheMostHopeful) {
    struct Case {
        CacheAdResponse a, b, merged;
    };
    // The winning response stands second in the first two cases and first in the third, so a merge
    // that just kept one side would fail.
    for (const Case c : {Case{RequestStillInProgress, AdAlreadyCached, AdAlreadyCached},
                         Case{NotSupported, SendingRequest, SendingRequest},
                         Case{RequestStillInProgress, NotSupported, RequestStillInProgress},
                         Case{NotSupported, NotSupported, NotSupported}}) {
        EXPECT_EQ(Advertising::GetBestResponse(c.a, c.b), c.merged) << ToString(c.a) << " " << ToString(c.b);
    }
}

TEST_F(AdvertisingLibraryTest, APreferredProviderMovesFirstAndTheRestKeepTheirOrder) {
    // Two providers share the id "b", and both have to move: a, b, c, b becomes b, b, a, c.
    Advertising::SetProviders({std::make_shared<Named>("a"), std::make_shared<Named>("b"), std::make_shared<Named>("c"),
                               std::make_shared<Named>("b")});
    Advertising::ProritiseProvider("b");
    // An id that no provider has leaves the order as it is.
    Advertising::ProritiseProvider("none");
    std::vector<std::string> order;
    for (const auto& provider : Advertising::ActiveProviders()) {
        order.push_back(provider->ProviderID());
    }
    EXPECT_THAT(order, ElementsAre("b", "b", "a", "c"));
}

TEST_F(AdvertisingLibraryTest, ARewardForThePlacementInAnyCaseFinishesItsVideo) {
    const auto video = m_provider.GetVideo("DefaultRewardedVideo");
    EXPECT_EQ(m_provider.GetVideo("DefaultRewardedVideo"), video) << "a ready video is handed out once";
    ASSERT_TRUE(video->Show());
    // The placement comes back in lower case although the video was requested in mixed case, so
    // the match has to ignore case.
    m_network.OnRewardedVideoRewarded.Raise("defaultrewardedvideo", "gems", 1);
    EXPECT_EQ(video->State(), State::Finished);
    EXPECT_TRUE(video->AwardUser());
    // The finished video is still held here, so its address cannot be reused and a different
    // pointer does mean a new video.
    EXPECT_NE(m_provider.GetVideo("DefaultRewardedVideo"), video);
}

TEST_F(AdvertisingLibraryTest, AShowErrorInvalidatesTheShowingVideoOrWithSomeCodesEveryVideo) {
    // Both rounds fail the showing video. Code 1 leaves the other one Ready, while 520 makes it
    // Invalid as well.
    for (const auto& [code, readyAfter] : {std::pair{1, State::Ready}, {520, State::Invalid}}) {
        const auto showing = m_provider.GetVideo("one");
        const auto ready = m_provider.GetVideo("two");
        // The second video is left unshown, to tell a failure of one video from a failure of them
        // all.
        showing->Show();
        m_network.OnRewardedVideoShowFailed.Raise(code);
        EXPECT_EQ(showing->State(), State::Invalid) << code;
        EXPECT_EQ(ready->State(), readyAfter) << code;
        // After code 1 this video is still Ready, and GetVideo would hand the same one out again
        // in the next round.
        ready->Destroy();
    }
}

TEST_F(AdvertisingLibraryTest, CreditsThatAreNotTextualNumbersCountAsNothing) {
    std::vector<std::pair<int, int>> heard;
    m_provider.OfferwallAdCredited.Add(this, [&](int credits, int total) { heard.emplace_back(credits, total); });
    m_network.OnOfferwallCredited.Raise({{"credits", "5"}, {"totalCredits", "12"}});
    // "5.5" is a number but not a whole one, and "x" is none at all. Both count as 0, and the
    // listener is still called, with 0 and 0, rather than skipped.
    m_network.OnOfferwallCredited.Raise({{"credits", "5.5"}, {"totalCredits", "x"}});
    EXPECT_THAT(heard, ElementsAre(std::pair{5, 12}, std::pair{0, 0}));
}

} // namespace
} // namespace vusk::Vorlan
