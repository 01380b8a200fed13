/*
 * Fetches one rewarded video in a routine and reports the outcome through an event. CacheVideo
 * starts StartCaching, which requests the video and hands over to WaitForVideoToCache; that stores
 * the video in m_cachedVideo, and StartCaching judges the attempt by its state. StopCaching ends a
 * run without raising the event.
 */
#include "game/offers/advertising/VideoCacher.h"

#include "engine/Time.h"
#include "vorlan/advertising/Advertising.h"
#include "vorlan/advertising/Video.h"
#include "vorlan/core/ZVKLog.h"

namespace vusk::game {

using Vorlan::Advertising;
using Vorlan::Video;
using Vorlan::ZVKLog;

bool VideoCacher::CacheVideo(std::string placementId, bool refreshRoutine) {
    ZVKLog::Debug("VideoCacher | CacheVideo | placementId: {0}, refreshRoutine: {1}", placementId, refreshRoutine);
    if (refreshRoutine) {
        StopCaching();
    }
    if (m_cachingRoutine.IsRunning()) {
        return false;
    }
    m_cachingRoutine = StartRoutine(StartCaching(std::move(placementId)));
    return true;
}

void VideoCacher::StopCaching() {
    if (m_cachingRoutine.IsRunning()) {
        ZVKLog::Debug("VideoCacher | StopCaching");
        m_cachingRoutine.Stop();
    }
    m_cachingRoutine = {};
}

engine::Routine VideoCacher::StartCaching(std::string placementId) {
    ZVKLog::Debug("VideoCacher | StartCaching | placementId: {0}", placementId);
    // Waiting for leave to request has no limit and does not count as an attempt.
    while (!Advertising::CanRequestVideos()) {
        co_await engine::Seconds(CACHE_ATTEMPT_COOLDOWN);
    }
    for (int attempt = 0;; ++attempt) {
        // Attempts 0 to 4 are preceded by pauses of 0, 5, 10, 15 and 20 seconds; the fifth failure
        // reports NoVideos at once.
        const double cooldown = std::min(attempt, CACHE_MAX_ATTEMPTS) * CACHE_ATTEMPT_COOLDOWN;
        ZVKLog::Debug("VideoCacher | CachingAttempts: {0}/{1}, NextCooldown: {2}", attempt, CACHE_MAX_ATTEMPTS,
                      cooldown);
        if (cooldown > 0) {
            co_await engine::Seconds(cooldown);
        }
        (void)Advertising::CacheVideo(placementId);
        co_await WaitForVideoToCache(placementId);
        if (m_cachedVideo && m_cachedVideo->State() == Video::AdState::Ready) {
            ZVKLog::Debug("VideoCacher | CacheResult: {0}", m_cachedVideo->State());
            // The handle is cleared before the event, so that a listener calling CacheVideo finds
            // no run going.
            m_cachingRoutine = {};
            OnVideoCachingStateChanged.Raise(VideoCachingState::VideoReady);
            co_return;
        }
        ZVKLog::Debug("VideoCacher | CacheResult: {0}", "Failed attempt");
        if (attempt + 1 >= CACHE_MAX_ATTEMPTS) {
            m_cachingRoutine = {};
            OnVideoCachingStateChanged.Raise(VideoCachingState::NoVideos);
            co_return;
        }
    }
}

engine::Routine VideoCacher::WaitForVideoToCache(std::string placementId) {
    m_cachedVideo = Advertising::GetVideo(placementId);
    if (!m_cachedVideo || m_cachedVideo->State() == Video::AdState::Invalid ||
        m_cachedVideo->State() == Video::AdState::Ready) {
        co_return;
    }
    const double deadline = engine::Time::UnscaledNow() + CACHING_TIMEOUT;
    // The condition holds its own reference, so the video outlives a change of m_cachedVideo.
    // After a timeout the unready video stays in m_cachedVideo.
    const std::shared_ptr<Video> video = m_cachedVideo;
    co_await engine::Until([video, deadline] {
        return video->State() != Video::AdState::Loading || engine::Time::UnscaledNow() > deadline;
    });
}

} // namespace vusk::game
