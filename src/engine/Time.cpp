#include "engine/Time.h"

#include <algorithm>

namespace vusk::engine {

void Time::Advance(double step) {
    // Callers divide by the step.
    constexpr double MIN_STEP = 1e-5;
    m_unscaledDelta = std::max(step, MIN_STEP);
    m_delta = std::min(m_unscaledDelta, MAX_STEP) * m_scale;
    m_unscaledNow += m_unscaledDelta;
    m_now += m_delta;
    ++m_frame;
}

} // namespace vusk::engine
