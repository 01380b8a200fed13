#pragma once

#include "engine/animation/AnimatorId.h"

namespace vusk::engine {

class Animator;

/// Where one layer of an animator stands. The names are good while the engine runs.
struct AnimatorStateInfo {
    std::string_view name;
    AnimatorId id;
    /// How often the clip has played through. It goes on past 1, whether or not the clip loops.
    float normalisedTime = 0;
    /// Of the clip, in seconds.
    float length = 0;

    bool IsName(AnimatorId other) const { return id == other; }
};

/// Code that runs while an animator is in a state that lists it. Each animator has its own for each such state.
///
/// A behaviour may do anything to the animator. An animator that is rewound or destroyed leaves no state.
class StateBehaviour {
public:
    virtual ~StateBehaviour() = default;

    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
    virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
};

} // namespace vusk::engine
