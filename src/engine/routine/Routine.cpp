/*
 * Connects co_await to the RoutineState that runs a routine. Awaiting a wait stores it in that
 * state and suspends the whole chain of calls, while awaiting another Routine passes control
 * straight into it. The callee shares its caller's state and resumes the caller when it finishes.
 */
#include "engine/routine/Routine.h"

#include "engine/routine/RoutineState.h"

namespace vusk::engine {

Wait While(std::function<bool()> condition) {
    return Until([condition = std::move(condition)] { return !condition(); });
}

bool RoutineHandle::IsRunning() const {
    const auto state = m_state.lock();
    return state && !state->ended;
}

void RoutineHandle::Stop() const {
    if (const auto state = m_state.lock()) {
        state->Stop();
    }
}

Routine::Waiting Routine::promise_type::await_transform(RoutineHandle other) const {
    return {Until([other] { return !other.IsRunning(); })};
}

bool Routine::Waiting::await_suspend(Handle waiter) {
    RoutineState& state = *waiter.promise().m_state;
    // False resumes the routine at once, without a frame passing. One already stopped must suspend
    // instead, so that its frame can be destroyed.
    if (!state.ended && wait.kind == Wait::Kind::Condition && wait.condition()) {
        return false;
    }
    state.BeginWait(waiter, std::move(wait));
    return true;
}

std::coroutine_handle<> Routine::Calling::await_suspend(Handle caller) const noexcept {
    promise_type& promise = callee.m_handle.promise();
    promise.m_state = caller.promise().m_state;
    promise.m_caller = caller;
    if (promise.m_state->ended) {
        // Resumes nothing, so control returns to whoever resumed the chain, and a stopped routine
        // starts no callee.
        return std::noop_coroutine();
    }
    return callee.m_handle;
}

void Routine::Calling::await_resume() const {
    if (const std::exception_ptr& exception = callee.m_handle.promise().m_exception) {
        std::rethrow_exception(exception);
    }
}

std::coroutine_handle<> Routine::Returning::await_suspend(Handle finished) const noexcept {
    const promise_type& promise = finished.promise();
    // The outermost routine has no caller; it stays suspended at its end, where its handle can
    // still be asked for done() and its exception.
    if (!promise.m_caller || promise.m_state->ended) {
        return std::noop_coroutine();
    }
    return promise.m_caller;
}

} // namespace vusk::engine
