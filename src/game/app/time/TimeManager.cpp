#include "game/app/time/TimeManager.h"

#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/device/IClock.h"

namespace vusk::game {

TimeManager::TimeManager() {
    // A frame in which nobody asked must still leave its time behind. When the machine sleeps, the loss of focus is
    // only heard after waking, and the time away is counted from the last frame.
    engine::Engine::Current().OnFrameEnded.Add(this, [this] { UtcNow(); });
}

TimeManager& TimeManager::Instance() {
    return engine::Global<TimeManager>();
}

DateTime TimeManager::UtcNow() {
    if (m_cachedInFrame != engine::Time::Frame()) {
        CacheTime();
    }
    return m_utcNow;
}

void TimeManager::CacheTime() {
    m_utcNow = DateTime::FromUnixSeconds(engine::Service<engine::IClock>().UnixSeconds());
    m_cachedInFrame = engine::Time::Frame();
}

} // namespace vusk::game
