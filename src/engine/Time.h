#pragma once

#include "engine/Global.h"

#include <cstdint>

namespace vusk::engine {

/// The frame clock, in seconds. It stands still during a frame. The calendar is Service<IClock>().
class Time {
public:
    /// A frame that took longer moves scaled time only by this much, so that nothing jumps after a hitch.
    static constexpr double MAX_STEP = 1.0 / 3;

    static float Delta() { return static_cast<float>(Global<Time>().m_delta); }
    static float UnscaledDelta() { return static_cast<float>(Global<Time>().m_unscaledDelta); }

    /// The sums of Delta and of UnscaledDelta since the engine started.
    static double Now() { return Global<Time>().m_now; }
    static double UnscaledNow() { return Global<Time>().m_unscaledNow; }

    /// The number of the running frame, from 1. Between frames, that of the last one.
    static std::int64_t Frame() { return Global<Time>().m_frame; }

    static float Scale() { return Global<Time>().m_scale; }
    static void SetScale(float scale) { Global<Time>().m_scale = scale; }

private:
    friend class Engine;

    void Advance(double step);

    double m_delta = 1.0 / 30;
    double m_unscaledDelta = 1.0 / 30;
    double m_now = 0;
    double m_unscaledNow = 0;
    std::int64_t m_frame = 0;
    float m_scale = 1;
};

} // namespace vusk::engine
