#include "desktop/window/FramePacer.h"

#include "engine/Engine.h"
#include "platform/IHttp.h"

#include <algorithm>
#include <thread>

namespace vusk::desktop {

void FramePacer::WaitForNextFrame(engine::Engine& engine, int framesPerSecond) {
    const auto period =
        Clock::duration(std::chrono::seconds(1)) / (framesPerSecond > 0 ? framesPerSecond : FALLBACK_RATE);
    m_due = std::max(m_due + period, Clock::now());
    auto* http = engine::FindService<platform::IHttp>();
    if (!http) {
        std::this_thread::sleep_until(m_due);
        return;
    }
    // Each reply may send the next call of a chain, which the following wait then watches in turn.
    while (http->WaitForReply(m_due)) {
        ++m_wakes;
        engine.TakeReplies();
    }
}

} // namespace vusk::desktop
