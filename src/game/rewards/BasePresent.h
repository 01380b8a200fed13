#pragma once

#include "base/Enum.h"
#include "engine/scene/Component.h"

namespace vusk::game {

/// A courier that carries a box in front of one location of the dungeon, and pays out when it is tapped.
// TODO(rewards): couriers do not fly yet; this holds what pets ask of them.
class BasePresent : public engine::Component {
public:
    VUSK_NESTED_ENUM(CourierState, Patrolling = 0, Escaping = 1, Gone = 2);

    CourierState CurrentState() const { return m_currentState; }
    /// Hovering in place, which is when a pet can catch it.
    bool IsStopped() const { return m_isStopped; }
    bool Tapped() const { return m_tapped; }
    /// The location it flies in front of.
    int EnvironmentIndex() const { return m_environmentIndex; }
    /// Pays out as a tap of the player's would.
    virtual void PresentTapped() { m_tapped = true; }

protected:
    CourierState m_currentState = CourierState::Patrolling;
    bool m_isStopped = false;
    bool m_tapped = false;
    int m_environmentIndex = -1;
};

/// The courier whose box opens the offer of a rewarded video instead of paying.
class IVIPresent final : public BasePresent {};

} // namespace vusk::game
