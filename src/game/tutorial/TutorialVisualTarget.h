#pragma once

#include "engine/scene/Component.h"

namespace vusk::game {

/// Makes an element known to tutorials under a target identifier, set in its scene or given by code, for as long as
/// the element is enabled.
class TutorialVisualTarget final : public engine::Component {
public:
    static void Describe(engine::Type<TutorialVisualTarget>& type);

    const std::string& TargetId() const { return m_targetId; }
    /// Leaves the old identifier and, while enabled, takes the new one.
    void SetTargetId(std::string targetId);

private:
    void OnEnable() override;
    void OnDisable() override;

    std::string m_targetId;
};

} // namespace vusk::game
