/*
 * Writes the two skew shares into the sprite's material overrides at creation, on enabling and on
 * every late update, and writes zeros on disabling.
 */
#include "game/dungeon/sprites/SpriteSkew.h"

#include "engine/render/SpriteRenderer.h"

namespace vusk::game {

void SpriteSkew::Describe(engine::Type<SpriteSkew>& type) {
    type.Field("horizontal", &SpriteSkew::m_horizontal)
        .Field("vertical", &SpriteSkew::m_vertical)
        .Field("renderer", &SpriteSkew::m_renderer);
}

void SpriteSkew::OnCreate() {
    UpdateMaterial(m_horizontal, m_vertical);
}

void SpriteSkew::OnEnable() {
    UpdateMaterial(m_horizontal, m_vertical);
}

void SpriteSkew::OnLateUpdate() {
    UpdateMaterial(m_horizontal, m_vertical);
}

// The fields keep their values, so enabling again brings the lean back.
void SpriteSkew::OnDisable() {
    UpdateMaterial(0, 0);
}

// Looks for a renderer on this node only while none is set, and does nothing if there is none.
// Values aren't clamped.
void SpriteSkew::UpdateMaterial(float horizontal, float vertical) {
    if (!m_renderer) {
        m_renderer = GetComponent<engine::SpriteRenderer>();
    }
    if (m_renderer) {
        m_renderer->Overrides().SetFloat("_HorizontalSkew", horizontal);
        m_renderer->Overrides().SetFloat("_VerticalSkew", vertical);
    }
}

} // namespace vusk::game
