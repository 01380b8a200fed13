#pragma once

#include <vector>

namespace vusk::engine {

class Animator;

/// Steps the enabled animators once a frame, in the order of enabling. One that is enabled meanwhile is stepped in the
/// same frame, so that it is never drawn unposed.
class AnimatorSystem {
public:
    void Add(Animator& animator);
    void Remove(Animator& animator);
    void Update();

private:
    void CloseGaps();

    std::vector<Animator*> m_animators;
    bool m_hasGaps = false;
};

} // namespace vusk::engine
