#pragma once

#include "base/Enum.h"
#include "base/Event.h"
#include "engine/scene/Component.h"
#include "game/app/managers/IInitialised.h"
#include "game/offers/advertising/VideoCacher.h"

namespace vusk::Vorlan {
class Video;
}

namespace vusk::game {

/// The game's front on rewarded videos and the offerwall. It keeps one video ready, plays it on request, and tells
/// the caller afterwards whether the player earned the reward; the caller grants the reward itself:
///
///     if (advertising.IsVideoReady()) {
///         co_await advertising.WatchVideoRoutine(AdsTrigger::NONE);
///         advertising.CacheVideo(false);
///         if (advertising.IsEntitledToReward()) { ... }
///     }
///
/// While a video plays, the screen is darkened and the game is silent. Offerwall credits are paid as gems, each
/// credit once, however often the network reports it.
class AdvertisingManager final : public engine::Component, public IInitialised {
public:
    VUSK_NESTED_ENUM(VideoAvailability, NONE, FetchingVideo, NoVideos, VideoReady);
    VUSK_NESTED_ENUM(AdvertisingMode, NoVideosAndNoRewards, RewardsRequireVideos, ImmediateRewards);
    VUSK_NESTED_ENUM(AdsTrigger, NONE, Courier, SpinWheel, Welcome);

    static constexpr std::string_view STORAGE_KEY_OFFERWALL_AWARDED_CREDITS_EVER = "zvk:ow:awcredits";
    static constexpr std::string_view REMOTE_CONFIG_RESOURCE_ADS = "AdvertisingConfig";
    static constexpr std::string_view REMOTE_CONFIG_PREFFERED_NETWORK = "PreferredNetwork";
    static constexpr double VIDEO_TIMEOUT_TIME = 5;
    static constexpr double VIDEO_REWARD_TIMEOUT = 3;
    static constexpr const char* REWARDED_VIDEO_PLACEMENT = "DefaultRewardedVideo";
    static constexpr const char* OFFERWALL_PLACEMENT = "DefaultOfferWall";

    VideoAvailability CurrentVideoAvailability() const { return m_videoAvailability; }
    bool IsVideoReady() const { return m_videoAvailability == VideoAvailability::VideoReady; }
    AdvertisingMode Mode() const { return m_advertisingMode; }
    const std::shared_ptr<Vorlan::Video>& CachedVideo() const { return m_cachedVideo; }
    bool IsPlaying() const { return m_playing; }
    /// Whether the last watch earned its reward.
    bool IsEntitledToReward() const { return m_hasWatchedVideo; }

    /// Makes sure that a video is being fetched or is ready; `refreshCaching` restarts a fetch under way.
    void CacheVideo(bool refreshCaching);
    /// Plays the cached video. Run it to its end, then read IsEntitledToReward.
    engine::Routine WatchVideoRoutine(AdsTrigger adsTrigger);
    void ShowOfferwall();
    void MuteAudio(bool mute);

    /// The preferred network of the remote configuration goes first.
    void OnRemoteConfigsUpdated();

    void Initialise() override;
    void Shutdown() override;

    Event<VideoAvailability> OnVideoAvailabilityChanged;
    Event<> OnVideoCompleted;
    Event<> OnPostVideoCompleted;

private:
    void ReadMode();
    void SetState(VideoAvailability availability);
    void OnVideoCachingCompleted(VideoCacher::VideoCachingState state);
    void OnInternetStateChanged(bool connected);
    void OnOfferwallCredited(int creditsForThisAd, int creditsEver);
    void OnOfferwallOpened();
    void OnOfferwallClosed();
    void Darken(bool darken);
    void UpdateEngagement();
    void RewardEarned();
    void StartOfferwallPoll();
    engine::Routine OfferwallCreditPoll();

    engine::Ref<VideoCacher> m_videoCacher;
    std::shared_ptr<Vorlan::Video> m_cachedVideo;
    bool m_hasWatchedVideo = false;
    VideoAvailability m_videoAvailability = VideoAvailability::NONE;
    bool m_playing = false;
    AdvertisingMode m_advertisingMode = AdvertisingMode::RewardsRequireVideos;
    bool m_waitingForVideoClosed = false;
    engine::RoutineHandle m_offerwallPoll;
};

} // namespace vusk::game
