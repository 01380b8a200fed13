#include "engine/animation/AnimatorSystem.h"

#include "engine/animation/Animator.h"
#include "engine/scene/Lifecycle.h"

namespace vusk::engine {

void AnimatorSystem::Add(Animator& animator) {
    animator.m_slot = static_cast<int>(m_animators.size());
    m_animators.push_back(&animator);
}

void AnimatorSystem::Remove(Animator& animator) {
    if (animator.m_slot >= 0) {
        m_animators[std::exchange(animator.m_slot, -1)] = nullptr;
        m_hasGaps = true;
    }
}

void AnimatorSystem::Update() {
    CloseGaps();
    for (std::size_t slot = 0; slot < m_animators.size(); ++slot) {
        if (Animator* animator = m_animators[slot]) {
            Lifecycle::Call(*animator, "its step", [animator] { animator->Step(); });
        }
    }
}

void AnimatorSystem::CloseGaps() {
    if (std::exchange(m_hasGaps, false)) {
        std::erase(m_animators, nullptr);
        int slot = 0;
        for (Animator* animator : m_animators) {
            animator->m_slot = slot++;
        }
    }
}

} // namespace vusk::engine
