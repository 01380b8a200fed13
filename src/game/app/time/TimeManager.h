#pragma once

#include "base/DateTime.h"
#include "base/Tracked.h"

#include <optional>

namespace vusk::game {

/// Reads the device's clock once a frame, at the first asking, so that all of a frame's rules see one instant.
/// It lives as long as the engine and needs no place in a scene. Rules read it through ZVKTime.
class TimeManager : public Tracked {
public:
    TimeManager();

    static TimeManager& Instance();

    DateTime UtcNow();
    double UtcNowTimestamp() { return UtcNow().ToUnixSeconds(); }

    /// Reads the clock again within a frame, or between two: on regaining focus the last frame may be hours old.
    void CacheTime();

private:
    DateTime m_utcNow;
    std::optional<std::int64_t> m_cachedInFrame;
};

} // namespace vusk::game
