#pragma once

#include "engine/routine/Routine.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace vusk::engine {

/// A started routine, with all the routines that it has called and what the innermost waits for.
struct RoutineState {
    RoutineState(Routine routine, std::string_view ownerType);

    void BeginWait(Routine::Handle waiter, Wait newWait);

    /// Goes on if the wait is over. An exception that gets out of the routine is logged and ends it.
    void Poll();
    /// Goes on if it waits for a condition that holds, in whatever frame it began to wait.
    void ResumeIfMet();
    void Resume();
    void Stop();

    std::optional<Routine> outermost;
    Routine::Handle innermost;
    std::string_view ownerType;
    Wait wait;
    double wakeTime = 0;
    std::int64_t waitingSinceFrame = 0;
    bool executing = false;
    bool ended = false;

private:
    bool IsDue() const;

    template <class Function>
    void Execute(Function function);
};

} // namespace vusk::engine
