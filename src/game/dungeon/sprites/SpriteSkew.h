#pragma once

#include "engine/scene/Component.h"

namespace vusk::engine {
class SpriteRenderer;
}

namespace vusk::game {

/// Leans a sprite sideways or up by its `horizontal` and `vertical` shares (each -1 to 1), which clips may animate. A
/// disabled skew leaves the sprite upright.
class SpriteSkew final : public engine::Component {
public:
    static void Describe(engine::Type<SpriteSkew>& type);

    void UpdateMaterial(float horizontal, float vertical);
    /// Holds from the next frame on.
    void SetSkew(float horizontal, float vertical) {
        m_horizontal = horizontal;
        m_vertical = vertical;
    }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnLateUpdate() override;
    void OnDisable() override;

    float m_horizontal = 0;
    float m_vertical = 0;
    engine::Ref<engine::SpriteRenderer> m_renderer;
};

} // namespace vusk::game
