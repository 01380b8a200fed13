#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace vusk::engine {

struct RoutineState;

/// Something that a routine can wait for. Made by the functions below.
struct [[nodiscard]] Wait {
    enum class Kind { Frame, EndOfFrame, Seconds, RealSeconds, Condition };

    Kind kind = Kind::Frame;
    double seconds = 0;
    std::function<bool()> condition;
};

inline Wait NextFrame() {
    return {};
}

/// After this frame has been drawn.
inline Wait EndOfFrame() {
    return {Wait::Kind::EndOfFrame};
}

/// At least one frame passes, even for 0.
inline Wait Seconds(double seconds) {
    return {Wait::Kind::Seconds, seconds};
}
inline Wait RealSeconds(double seconds) {
    return {Wait::Kind::RealSeconds, seconds};
}

/// Tested at once and then every frame. No frame passes if there is nothing to wait for.
inline Wait Until(std::function<bool()> condition) {
    return {Wait::Kind::Condition, 0, std::move(condition)};
}
Wait While(std::function<bool()> condition);

/// A routine that has been started. An empty handle reads as ended.
class RoutineHandle {
public:
    RoutineHandle() = default;

    bool IsRunning() const;

    /// Ends the routine and destroys its locals. One that stops itself runs on to its next wait.
    void Stop() const;

private:
    friend class Scheduler;

    std::weak_ptr<RoutineState> m_state;
};

/// A procedure that spans frames. It does nothing until Component::StartRoutine starts it or a routine awaits it.
///
///     Routine Door::Open(float delay) {
///         co_await Seconds(delay);
///         co_await Creak();                  // runs inside this routine; its exceptions arrive here
///         co_await Scenes::Load("Cellar");   // any pointer to something with IsDone()
///         co_await m_knocking;               // a RoutineHandle, until it ends in any way
///     }
///
/// A routine can be stopped at any wait, so hold busy flags and input blocks in scope guards. Take parameters by
/// value, and never make a capturing lambda a routine: the captures would be gone after the first wait.
class [[nodiscard]] Routine {
public:
    class promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, nullptr)) {}
    Routine& operator=(Routine other) noexcept {
        std::swap(m_handle, other.m_handle);
        return *this;
    }
    ~Routine() {
        if (m_handle) {
            m_handle.destroy();
        }
    }

private:
    friend struct RoutineState;

    struct Waiting {
        Wait wait;

        bool await_ready() const noexcept { return false; }
        bool await_suspend(Handle waiter);
        void await_resume() const noexcept {}
    };

    struct Calling;

    struct Returning {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) const noexcept;
        void await_resume() const noexcept {}
    };

    explicit Routine(Handle handle) : m_handle(handle) {}

    Handle m_handle;
};

struct Routine::Calling {
    Routine callee;

    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle caller) const noexcept;
    void await_resume() const;
};

class Routine::promise_type {
public:
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    Returning final_suspend() const noexcept { return {}; }
    void return_void() const {}
    void unhandled_exception() { m_exception = std::current_exception(); }

    Waiting await_transform(Wait wait) const { return {std::move(wait)}; }
    Calling await_transform(Routine callee) const { return {std::move(callee)}; }
    Waiting await_transform(RoutineHandle other) const;

    template <class Pointer>
        requires requires(Pointer operation) { operation->IsDone(); }
    Waiting await_transform(Pointer operation) const {
        return {Until([operation] { return operation->IsDone(); })};
    }

private:
    friend class Routine;
    friend struct RoutineState;

    RoutineState* m_state = nullptr;
    Handle m_caller;
    std::exception_ptr m_exception;
};

} // namespace vusk::engine
