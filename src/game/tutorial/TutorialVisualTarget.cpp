/*
 * Keeps the component registered with TutorialTargets while it is enabled and its identifier is
 * not empty. A change of identifier removes it before the old one is overwritten.
 */
#include "game/tutorial/TutorialVisualTarget.h"

#include "game/tutorial/TutorialTargets.h"

namespace vusk::game {

void TutorialVisualTarget::Describe(engine::Type<TutorialVisualTarget>& type) {
    type.Field("targetId", &TutorialVisualTarget::m_targetId);
}

void TutorialVisualTarget::SetTargetId(std::string targetId) {
    if (!m_targetId.empty()) {
        TutorialTargets::RemoveTarget(*this);
    }
    m_targetId = std::move(targetId);
    // While disabled, only the identifier is stored; OnEnable adds the component later.
    if (IsActiveAndEnabled() && !m_targetId.empty()) {
        TutorialTargets::AddTarget(*this);
    }
}

void TutorialVisualTarget::OnEnable() {
    if (!m_targetId.empty()) {
        TutorialTargets::AddTarget(*this);
    }
}

void TutorialVisualTarget::OnDisable() {
    if (!m_targetId.empty()) {
        TutorialTargets::RemoveTarget(*this);
    }
}

} // namespace vusk::game
