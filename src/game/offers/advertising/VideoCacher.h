#pragma once

#include "base/Enum.h"
#include "base/Event.h"
#include "engine/scene/Component.h"

namespace vusk::Vorlan {
class Video;
}

namespace vusk::game {

/// Fetches one rewarded video for a placement, trying up to five times with growing pauses. One run at a time.
class VideoCacher final : public engine::Component {
public:
    VUSK_NESTED_ENUM(VideoCachingState, NoVideos, VideoReady);

    static constexpr int CACHE_MAX_ATTEMPTS = 5;
    static constexpr double CACHE_ATTEMPT_COOLDOWN = 5;
    static constexpr double CACHING_TIMEOUT = 15;

    /// Starts a run unless one is going; `refreshRoutine` stops a running one first. Tells whether a run started.
    bool CacheVideo(std::string placementId, bool refreshRoutine);
    void StopCaching();
    bool IsCaching() const { return m_cachingRoutine.IsRunning(); }

    const std::shared_ptr<Vorlan::Video>& CachedVideo() const { return m_cachedVideo; }

    Event<VideoCachingState> OnVideoCachingStateChanged;

private:
    engine::Routine StartCaching(std::string placementId);
    engine::Routine WaitForVideoToCache(std::string placementId);

    engine::RoutineHandle m_cachingRoutine;
    std::shared_ptr<Vorlan::Video> m_cachedVideo;
};

} // namespace vusk::game
