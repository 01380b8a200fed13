#pragma once

#include "engine/content/Asset.h"
#include "engine/math/Color.h"
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

#include <vector>

namespace vusk::engine {
class Material;
class Renderer;
class Sprite;
} // namespace vusk::engine

namespace vusk::game {

/// Lights a figure as the room around it does: an ambient colour, a flash of another colour (which clips animate to
/// show a blow) and a fade with depth. It drives only the renderers below it that use its target material, gathered
/// once when it first applies, and writes again whenever the colours or the flash change.
///
/// The rim map names the picture of the lit edges for shaders that read it; the engine's own shading ignores it.
class FakeRimSprite final : public engine::Component {
public:
    static void Describe(engine::Type<FakeRimSprite>& type);

    const engine::Asset<engine::Sprite>& RimMap() const { return m_rimMap; }
    /// Applies again.
    void SetRimMap(engine::Asset<engine::Sprite> rimMap);

    void UpdateSpriteRimMap();

    const std::vector<engine::Ref<engine::Renderer>>& Renderers() const { return m_renderers; }

private:
    void OnEnable() override;
    void OnLateUpdate() override;
    void Gather();

    engine::Asset<engine::Material> m_targetMaterial;
    engine::Asset<engine::Sprite> m_rimMap;
    engine::Color m_ambientColour;
    engine::Color m_flashColour;
    float m_flash = 0;
    engine::Vec2 m_depthFade{20.3f, 285};

    std::vector<engine::Ref<engine::Renderer>> m_renderers;
    bool m_gathered = false;
    engine::Color m_lastAmbientColour;
    engine::Color m_lastFlashColour;
    float m_lastFlashValue = 0;
};

} // namespace vusk::game
