/*
 * Runs one started routine together with the routines it awaits. BeginWait records what the
 * deepest one waits for, and Poll, ResumeIfMet and Resume continue it from there, all through
 * Execute. That logs an exception that leaves the outermost routine, and puts off destruction
 * until the coroutine is no longer running.
 */
#include "engine/routine/RoutineState.h"

#include "engine/Diagnostics.h"
#include "engine/Time.h"

namespace vusk::engine {
namespace {

// Thirty steps of a thirtieth must make a second, however they round.
constexpr double TIME_TOLERANCE = 1e-6;

} // namespace

RoutineState::RoutineState(Routine routine, std::string_view ownerType)
    : outermost(std::move(routine)), innermost(outermost->m_handle), ownerType(ownerType) {
    innermost.promise().m_state = this;
}

void RoutineState::BeginWait(Routine::Handle waiter, Wait newWait) {
    // Resuming enters the waiting callee directly, not the outermost routine.
    innermost = waiter;
    wait = std::move(newWait);
    waitingSinceFrame = Time::Frame();
    // Seconds(1) begun at 5 wakes from 5.999999, so a clock that has summed to 5.9999999 is not a
    // frame late.
    wakeTime =
        (wait.kind == Wait::Kind::RealSeconds ? Time::UnscaledNow() : Time::Now()) + wait.seconds - TIME_TOLERANCE;
}

bool RoutineState::IsDue() const {
    // Makes even Seconds(0) last a frame.
    if (waitingSinceFrame == Time::Frame()) {
        return false;
    }
    switch (wait.kind) {
    case Wait::Kind::Frame: return true;
    case Wait::Kind::Seconds: return Time::Now() >= wakeTime;
    case Wait::Kind::RealSeconds: return Time::UnscaledNow() >= wakeTime;
    case Wait::Kind::Condition: return wait.condition();
    // Never due by polling; Resume continues it without asking IsDue.
    case Wait::Kind::EndOfFrame: break;
    }
    return false;
}

template <class Function>
void RoutineState::Execute(Function function) {
    if (ended) {
        return;
    }
    executing = true;
    try {
        function();
        // A callee's exception gets here only if its callers let it through.
        if (const Routine::Handle handle = outermost->m_handle; handle.done()) {
            ended = true;
            if (handle.promise().m_exception) {
                std::rethrow_exception(handle.promise().m_exception);
            }
        }
    } catch (const std::exception& exception) {
        ended = true;
        LogException(exception, "a routine of " + std::string(ownerType));
    }
    executing = false;
    if (ended) {
        Stop();
    }
}

void RoutineState::Poll() {
    Execute([this] {
        // Tested after IsDue, whose condition may itself stop the routine.
        if (IsDue() && !ended) {
            innermost.resume();
        }
    });
}

void RoutineState::ResumeIfMet() {
    Execute([this] {
        if (!ended && wait.kind == Wait::Kind::Condition && wait.condition()) {
            innermost.resume();
        }
    });
}

void RoutineState::Resume() {
    Execute([this] { innermost.resume(); });
}

void RoutineState::Stop() {
    ended = true;
    // A running coroutine must not be destroyed, so Execute calls Stop again once it has
    // suspended. Awaited routines live in their callers' frames and go with the outermost.
    if (!executing) {
        wait = {};
        // Moved out first, since the destructor of a local may stop this routine again.
        const auto routine = std::exchange(outermost, std::nullopt);
    }
}

} // namespace vusk::engine
