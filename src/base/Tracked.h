#pragma once

#include <utility>

namespace vusk {

/// Tells whether a Tracked object still lives, and may outlive it. Main thread only.
class LifeToken {
public:
    LifeToken() = default;
    LifeToken(const LifeToken& other) : LifeToken(other.m_state) {}
    LifeToken(LifeToken&& other) noexcept : m_state(std::exchange(other.m_state, nullptr)) {}
    LifeToken& operator=(LifeToken other) noexcept {
        std::swap(m_state, other.m_state);
        return *this;
    }
    ~LifeToken() {
        if (m_state && --m_state->holders == 0) {
            delete m_state;
        }
    }

    bool IsAlive() const { return m_state && m_state->alive; }

    /// Two tokens are equal when they were given out by the same object, even after it has gone.
    bool operator==(const LifeToken&) const = default;

private:
    friend class Tracked;

    struct State {
        int holders = 0;
        bool alive = true;
    };

    explicit LifeToken(State* state) : m_state(state) {
        if (m_state) {
            ++m_state->holders;
        }
    }

    State* m_state = nullptr;
};

/// Base of everything that listens to an Event or is referred to weakly. A copy is a new object with a life of its own.
class Tracked {
public:
    Tracked() : m_token(new LifeToken::State) {}
    Tracked(const Tracked&) : Tracked() {}
    Tracked& operator=(const Tracked&) { return *this; }
    ~Tracked() { EndLife(); }

    const LifeToken& Token() const { return m_token; }

protected:
    /// Counts as gone from now on, although the memory stays.
    void EndLife() { m_token.m_state->alive = false; }

private:
    LifeToken m_token;
};

} // namespace vusk
