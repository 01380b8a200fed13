#pragma once

#include <chrono>
#include <cstdint>

namespace vusk::engine {

/// Running totals of the time that the engine's costliest kinds of work have taken, by which a benchmark can tell
/// where a slow frame went. Reached by Global<WorkTimes>(). Only totals: a reader takes the difference over a frame.
struct WorkTimes {
    using Clock = std::chrono::steady_clock;

    Clock::duration buildingScenes{}; ///< Their trees, and their opening with what it sets off.
    Clock::duration layingOut{};
    Clock::duration makingMeshes{};
    Clock::duration drawingGlyphs{}; ///< Part of making meshes.
    std::int64_t glyphsDrawn = 0;

    /// Adds the time from its making to its end to one of the totals.
    class Span {
    public:
        explicit Span(Clock::duration& total) : m_total(total), m_start(Clock::now()) {}
        Span(const Span&) = delete;
        Span& operator=(const Span&) = delete;
        ~Span() { m_total += Clock::now() - m_start; }

    private:
        Clock::duration& m_total;
        Clock::time_point m_start;
    };
};

} // namespace vusk::engine
