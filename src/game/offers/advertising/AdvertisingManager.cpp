/*
 * Fetches rewarded videos, plays them and reports the reward, and pays out offerwall credits. The
 * mode read from the restrictions steers the video side: rewards may need a video, come at once or
 * not exist. CacheVideo asks the cacher for a video, OnVideoCachingCompleted stores it in
 * m_cachedVideo and publishes the availability, and WatchVideoRoutine uses it up. The offerwall
 * side runs on its own: a poll asks for credits while the wall is closed, and the credited handler
 * adds what has not been paid yet.
 */
#include "game/offers/advertising/AdvertisingManager.h"

#include "base/ScopeExit.h"
#include "base/Strings.h"
#include "engine/Time.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/app/restrictions/RestrictionsManager.h"
#include "game/audio/AudioManager.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "game/gameserver/RemoteConfigManager.h"
#include "game/profile/Profile.h"
#include "game/ui/loading/FullScreenDarkenator.h"
#include "vorlan/advertising/Advertising.h"
#include "vorlan/advertising/Engagement.h"
#include "vorlan/advertising/MediationProvider.h"
#include "vorlan/advertising/Video.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/storage/KeyValueStorage.h"

namespace vusk::game {

using Vorlan::Advertising;
using Vorlan::Video;
using Vorlan::ZVKLog;
using AdState = Video::AdState;

void AdvertisingManager::Initialise() {
    // A cacher already on the node is used as it is; otherwise one is added.
    m_videoCacher = GetNode().GetComponent<VideoCacher>();
    if (!m_videoCacher) {
        m_videoCacher = GetNode().AddComponent<VideoCacher>();
    }
    m_videoCacher->OnVideoCachingStateChanged.Add(this, &AdvertisingManager::OnVideoCachingCompleted);
    // This flag is what WatchVideoRoutine waits on after showing a video.
    Advertising::VideoClosed().Add(this, [this] { m_waitingForVideoClosed = false; });
    // The mode decides whether there is anything to fetch, so it is read before the first fetch.
    ReadMode();
    CacheVideo(false);
    if (const auto online = ManagerCollection::Get<OnlineServiceManager>()) {
        online->OnInternetStateChanged.Add(this, &AdvertisingManager::OnInternetStateChanged);
    }
    Advertising::OfferwallAdCredited().Add(this, &AdvertisingManager::OnOfferwallCredited);
    Advertising::OfferwallClosed().Add(this, &AdvertisingManager::OnOfferwallClosed);
    Advertising::OfferwallOpened().Add(this, &AdvertisingManager::OnOfferwallOpened);
    StartOfferwallPoll();
    if (const auto online = ManagerCollection::Get<OnlineServiceManager>()) {
        online->GetRemoteConfigManager().OnRemoteConfigsUpdated.Add(this, &AdvertisingManager::OnRemoteConfigsUpdated);
    }
}

void AdvertisingManager::Shutdown() {
    if (m_videoCacher) {
        m_videoCacher->OnVideoCachingStateChanged.RemoveAll(this);
    }
    // The advertising events are touched only while the advertising service still exists.
    if (Advertising::Exists()) {
        Advertising::VideoClosed().RemoveAll(this);
        Advertising::OfferwallAdCredited().RemoveAll(this);
        Advertising::OfferwallClosed().RemoveAll(this);
        Advertising::OfferwallOpened().RemoveAll(this);
    }
    if (const auto online = ManagerCollection::Get<OnlineServiceManager>()) {
        online->OnInternetStateChanged.RemoveAll(this);
    }
}

// Disabled incentives win over the premium currency setting. Without a restrictions manager the
// mode stays as it was.
void AdvertisingManager::ReadMode() {
    const auto restrictions = ManagerCollection::Get<RestrictionsManager>();
    if (!restrictions) {
        return;
    }
    const RestrictionsDefinition& edition = restrictions->Restrictions();
    if (!edition.enableIncentives) {
        m_advertisingMode = AdvertisingMode::NoVideosAndNoRewards;
    } else {
        m_advertisingMode = edition.replaceIVIWithPremiumCurrency ? AdvertisingMode::ImmediateRewards
                                                                  : AdvertisingMode::RewardsRequireVideos;
    }
}

// Raised on each call, even when the availability is the same as before.
void AdvertisingManager::SetState(VideoAvailability availability) {
    m_videoAvailability = availability;
    OnVideoAvailabilityChanged.Raise(availability);
}

void AdvertisingManager::CacheVideo(bool refreshCaching) {
    switch (m_advertisingMode) {
    // No video is needed in this mode, so it is reported as ready without a fetch;
    // WatchVideoRoutine pays out before it looks at m_cachedVideo.
    case AdvertisingMode::ImmediateRewards: OnVideoCachingCompleted(VideoCacher::VideoCachingState::VideoReady); return;
    case AdvertisingMode::NoVideosAndNoRewards:
        m_cachedVideo = nullptr;
        SetState(VideoAvailability::NoVideos);
        return;
    case AdvertisingMode::RewardsRequireVideos: break;
    }
    // A video already held is kept, and no state is raised.
    if (m_cachedVideo) {
        return;
    }
    SetState(VideoAvailability::FetchingVideo);
    m_videoCacher->CacheVideo(REWARDED_VIDEO_PLACEMENT, refreshCaching);
}

// Any result other than VideoReady drops the held video. m_cachedVideo is set before the state is
// raised, so listeners see the two agree.
void AdvertisingManager::OnVideoCachingCompleted(VideoCacher::VideoCachingState state) {
    if (state == VideoCacher::VideoCachingState::VideoReady) {
        m_cachedVideo = m_videoCacher ? m_videoCacher->CachedVideo() : nullptr;
        SetState(VideoAvailability::VideoReady);
    } else {
        m_cachedVideo = nullptr;
        SetState(VideoAvailability::NoVideos);
    }
}

// Only a regained connection matters here, as it is the chance to fetch again; a lost one leaves a
// held video in place.
void AdvertisingManager::OnInternetStateChanged(bool connected) {
    if (connected) {
        CacheVideo(true);
    }
}

void AdvertisingManager::Darken(bool darken) {
    const auto darkenator = ManagerCollection::Get<FullScreenDarkenator>();
    if (!darkenator) {
        return;
    }
    if (darken) {
        darkenator->ShowDarkenator(DarkenatorFlag::AdvertisingManager);
        darkenator->ShowSpinner(DarkenatorFlag::AdvertisingManager);
    } else {
        darkenator->HideSpinner(DarkenatorFlag::AdvertisingManager);
        darkenator->HideDarkenator(DarkenatorFlag::AdvertisingManager);
    }
}

void AdvertisingManager::MuteAudio(bool mute) {
    if (const auto audio = ManagerCollection::Get<AudioManager>()) {
        audio->Mute(mute);
    }
}

void AdvertisingManager::UpdateEngagement() {
    Vorlan::Engagement::Add();
}

void AdvertisingManager::RewardEarned() {
    OnVideoCompleted.Raise();
    OnPostVideoCompleted.Raise();
    m_hasWatchedVideo = true;
}

// Plays the held video and raises the reward events if the user earned them. The stages are: check
// the video, cover the screen and mute, show and wait for the end, uncover, then wait a little for
// the reward. In ImmediateRewards mode it skips all that and rewards at once.
engine::Routine AdvertisingManager::WatchVideoRoutine(AdsTrigger adsTrigger) {
    m_hasWatchedVideo = false;
    if (m_advertisingMode == AdvertisingMode::ImmediateRewards) {
        m_hasWatchedVideo = true;
        if (adsTrigger == AdsTrigger::Courier) {
            UpdateEngagement();
        }
        OnVideoCompleted.Raise();
        OnPostVideoCompleted.Raise();
        m_cachedVideo = nullptr;
        co_return;
    }
    // A video shows once. One that has shown would never close again, and must make way for a fresh one.
    if (m_cachedVideo && m_cachedVideo->State() != Video::AdState::Ready) {
        m_cachedVideo = nullptr;
    }
    // Both tests are needed: m_cachedVideo is cleared in several places that leave
    // m_videoAvailability at VideoReady.
    if (m_videoAvailability != VideoAvailability::VideoReady || !m_cachedVideo) {
        ZVKLog::Warning("Tried to watch video but there is no video ready");
        co_return;
    }

    // The local copy keeps this video alive through the waits, even if m_cachedVideo is cleared or
    // replaced meanwhile.
    const std::shared_ptr<Video> video = m_cachedVideo;
    m_playing = true;
    // Runs however the routine ends, also when it is stopped at a wait. The comparison keeps a
    // newer video from being thrown away.
    const ScopeExit played([this, video] {
        m_playing = false;
        if (m_cachedVideo == video) {
            m_cachedVideo = nullptr;
        }
    });
    const double start = engine::Time::UnscaledNow();
    // Set before Show, so that a close reported during the call is not overwritten.
    m_waitingForVideoClosed = true;
    Darken(true);
    MuteAudio(true);
    // The popup that waits for the video may close and stop this routine at any wait; the screen and the sound must
    // come back all the same.
    const auto uncover = [this] {
        MuteAudio(false);
        Darken(false);
    };
    ScopeExit uncoverWhenStopped(uncover);
    video->Show();

    const auto elapsed = [start] { return engine::Time::UnscaledNow() - start; };
    // Ends on the close event, on an invalid video, or on the timeout if the video has not begun
    // to show. A video that is already showing is not cut off, however long it runs.
    co_await engine::Until([this, video, elapsed] {
        return !m_waitingForVideoClosed || video->State() == AdState::Invalid ||
               (elapsed() > VIDEO_TIMEOUT_TIME && video->State() < AdState::Showing);
    });
    ZVKLog::Info("AdvertisingManager | VideoState post video closing: {0}, TimedOut: {1}/{2}", video->State(),
                 elapsed(), VIDEO_TIMEOUT_TIME);
    // Dismissed so that uncovering happens once, and now: the player should not sit behind a dark,
    // silent screen during the reward wait.
    uncoverWhenStopped.Dismiss();
    uncover();

    const double rewardWait = engine::Time::UnscaledNow();
    // The award can arrive after the video has closed, so a shown or finished video gets up to
    // VIDEO_REWARD_TIMEOUT for it. In other states there is no wait.
    if ((video->State() == AdState::Shown || video->State() == AdState::Finished) && !video->AwardUser()) {
        co_await engine::Until([video, rewardWait] {
            return video->AwardUser() || engine::Time::UnscaledNow() - rewardWait > VIDEO_REWARD_TIMEOUT;
        });
    }
    ZVKLog::Info("AdvertisingManager | VideoState post waiting for reward: {0}, Award: {1}, TimedOut: {2}/{3}",
                 video->State(), video->AwardUser(), engine::Time::UnscaledNow() - rewardWait, VIDEO_REWARD_TIMEOUT);

    m_cachedVideo = nullptr;
    // Only the award flag decides; a video that closed or timed out without it raises no reward.
    if (video->AwardUser()) {
        RewardEarned();
        UpdateEngagement();
    }
}

void AdvertisingManager::ShowOfferwall() {
    Advertising::ShowOfferwall(OFFERWALL_PLACEMENT);
}

// Names are compared without regard to case. If the remote value is absent or names another
// network, the provider order is left alone.
void AdvertisingManager::OnRemoteConfigsUpdated() {
    const auto online = ManagerCollection::Get<OnlineServiceManager>();
    if (!online) {
        return;
    }
    const std::optional<std::string> preferred =
        online->GetRemoteConfigManager().GetRemoteValue(REMOTE_CONFIG_RESOURCE_ADS, REMOTE_CONFIG_PREFFERED_NETWORK);
    const std::string mediation = Vorlan::MediationProvider::PROVIDER_ID;
    if (preferred && ToLower(*preferred) == ToLower(mediation)) {
        Advertising::ProritiseProvider(mediation);
    }
}

// Works from the running total, not from the credits of a single ad. With 50 stored and 80
// reported, 30 is added and 80 stored; a repeated report of 80, or a lower one, adds nothing.
void AdvertisingManager::OnOfferwallCredited(int /*creditsForThisAd*/, int creditsEver) {
    using Vorlan::KeyValueStorage;
    const int paid = KeyValueStorage::GetValue<int>(STORAGE_KEY_OFFERWALL_AWARDED_CREDITS_EVER, 0);
    if (paid >= creditsEver) {
        return;
    }
    // Stored before the wallet is credited, so the same total reported again from here on is
    // already counted as paid.
    KeyValueStorage::SetValue(STORAGE_KEY_OFFERWALL_AWARDED_CREDITS_EVER, creditsEver);
    Profile& profile = *Profile::Instance();
    profile.GetWallet(Currency::PremiumCurrency).Add(creditsEver - paid, EconomyTracking::Context::Offerwall);
    profile.ProcessSaveQueueNow(true, false);
}

void AdvertisingManager::OnOfferwallOpened() {
    MuteAudio(true);
    Darken(true);
    // No polling while the wall is open; closing it starts the poll from the beginning.
    m_offerwallPoll.Stop();
}

void AdvertisingManager::OnOfferwallClosed() {
    MuteAudio(false);
    Darken(false);
    StartOfferwallPoll();
}

void AdvertisingManager::StartOfferwallPoll() {
    // The running poll is stopped first, so that there are never two at once.
    m_offerwallPoll.Stop();
    m_offerwallPoll = StartRoutine(OfferwallCreditPoll());
}

// Asks 1 s and 11 s after the start and then every 300 s, at 311 s, 611 s and so on. As closing
// the wall restarts it, fresh credits are asked for soon after a visit. The loop has no end of its
// own and runs until it is stopped.
engine::Routine AdvertisingManager::OfferwallCreditPoll() {
    co_await engine::RealSeconds(1);
    Advertising::LoadOfferCredits();
    co_await engine::RealSeconds(10);
    Advertising::LoadOfferCredits();
    while (true) {
        co_await engine::RealSeconds(300);
        Advertising::LoadOfferCredits();
    }
}

} // namespace vusk::game
