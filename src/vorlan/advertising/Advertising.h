#pragma once

#include "vorlan/advertising/AdvertisingProvider.h"
#include "vorlan/core/Singleton.h"

#include <vector>

namespace vusk::Vorlan {

/// The one front on the advertising networks: it asks its providers in order of priority and merges their answers.
/// It starts them when it first runs, or when it is first asked, and follows the application's pauses.
///
/// Without providers, caching answers SendingRequest and everything else answers no or nothing.
class Advertising final : public Singleton<Advertising> {
public:
    using Providers = std::vector<std::shared_ptr<AdvertisingProvider>>;

    /// Before the hub starts: the providers to use in place of the device's network.
    static void SetProviders(Providers providers);
    static const Providers& ActiveProviders();

    static void StartSession();
    static void EndSession();
    /// Puts the providers with this identifier first.
    static void ProritiseProvider(const std::string& providerId);

    static bool CanRequestVideos();
    static CacheAdResponse CacheVideo(const std::string& placementId);
    /// The first ready video, or else the last provider's answer.
    static std::shared_ptr<Video> GetVideo(const std::string& placementId);
    static bool ShowOfferwall(const std::string& placementId);
    static void LoadOfferCredits();
    static bool IsOfferwallAvailable();
    static void SetUserId(const std::string& userId);

    static CacheAdResponse GetBestResponse(CacheAdResponse first, CacheAdResponse second);

    static Event<>& VideoReady() { return Instance()->m_videoReady; }
    static Event<>& VideoClosed() { return Instance()->m_videoClosed; }
    static Event<const std::string&, const std::string&, int>& RewardedVideoRewarded() {
        return Instance()->m_rewardedVideoRewarded;
    }
    static Event<>& OfferwallOpened() { return Instance()->m_offerwallOpened; }
    static Event<>& OfferwallClosed() { return Instance()->m_offerwallClosed; }
    static Event<int, int>& OfferwallAdCredited() { return Instance()->m_offerwallAdCredited; }

private:
    void OnStart() override { EnsureStarted(); }
    void OnApplicationPause(bool isPaused) override;

    static Advertising& Started();
    void EnsureStarted();
    void Follow(AdvertisingProvider& provider);

    Providers m_providers;
    bool m_started = false;
    Event<> m_videoReady;
    Event<> m_videoClosed;
    Event<const std::string&, const std::string&, int> m_rewardedVideoRewarded;
    Event<> m_offerwallOpened;
    Event<> m_offerwallClosed;
    Event<int, int> m_offerwallAdCredited;
};

} // namespace vusk::Vorlan
