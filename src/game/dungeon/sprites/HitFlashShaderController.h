#pragma once

#include "engine/scene/Component.h"

#include <vector>

namespace vusk::engine {
class SpriteRenderer;
}

namespace vusk::game {

/// Whitens a figure by `flashAmount` (0 to 1), which its hit clip animates. It drives the sprites below it whose
/// material can flash, gathered once when it starts and leaving out the exceptions, and also, when the whitelist is
/// on, the renderers listed as tintable. Sprites added later are not driven.
class HitFlashShaderController final : public engine::Component {
public:
    static void Describe(engine::Type<HitFlashShaderController>& type);

    void BuildRendererList();
    void UpdateTint();
    bool IsInExceptionList(const engine::SpriteRenderer* renderer) const;

    void SetFlashAmount(float amount) { m_flashAmount = amount; }
    const std::vector<engine::Ref<engine::SpriteRenderer>>& ChildRenderers() const { return m_childRenderers; }

private:
    void OnStart() override;
    void OnLateUpdate() override;

    float m_flashAmount = 0;
    bool m_enableRendererWhitelist = false;
    std::vector<engine::Ref<engine::SpriteRenderer>> m_tintableRenderers;
    std::vector<engine::Ref<engine::SpriteRenderer>> m_rendererExceptions;

    float m_finalAmount = 0;
    std::vector<engine::Ref<engine::SpriteRenderer>> m_childRenderers;
    bool m_hasBuiltList = false;
};

} // namespace vusk::game
