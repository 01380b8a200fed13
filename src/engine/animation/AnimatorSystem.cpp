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
    // Animators and what they hold lie all over the heap, and a step is short: the walk asks for the animators a
    // few places ahead, then for their parts, then for what those hold, so that each is near by the time it is read.
    const auto ahead = [this](std::size_t slot) { return slot < m_animators.size() ? m_animators[slot] : nullptr; };
    for (std::size_t slot = 0; slot < m_animators.size(); ++slot) {
        __builtin_prefetch(ahead(slot + 6));
        if (const Animator* next = ahead(slot + 3)) {
            next->PrefetchParts();
        }
        if (const Animator* next = ahead(slot + 1)) {
            next->PrefetchContents();
        }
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
