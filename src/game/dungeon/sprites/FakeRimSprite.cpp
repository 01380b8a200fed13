/*
 * Copies the ambient colour, the flash and the depth fade into the property overrides of each
 * gathered renderer. Enabling the component or setting the rim map applies them at once, while the
 * late update does so only after a colour or the flash has changed. The first application gathers
 * the renderers, and each application records the values that the late update compares against.
 */
#include "game/dungeon/sprites/FakeRimSprite.h"

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace vusk::game {

void FakeRimSprite::Describe(engine::Type<FakeRimSprite>& type) {
    type.Field("targetMaterial", &FakeRimSprite::m_targetMaterial)
        .Field("rimMap", &FakeRimSprite::m_rimMap)
        .Field("ambientColour", &FakeRimSprite::m_ambientColour)
        .Field("flashColour", &FakeRimSprite::m_flashColour)
        .Field("flash", &FakeRimSprite::m_flash)
        .Field("depthFade", &FakeRimSprite::m_depthFade);
}

void FakeRimSprite::SetRimMap(engine::Asset<engine::Sprite> rimMap) {
    m_rimMap = std::move(rimMap);
    UpdateSpriteRimMap();
}

void FakeRimSprite::OnEnable() {
    UpdateSpriteRimMap();
}

void FakeRimSprite::OnLateUpdate() {
    if (m_ambientColour != m_lastAmbientColour || m_flashColour != m_lastFlashColour || m_flash != m_lastFlashValue) {
        UpdateSpriteRimMap();
    }
}

void FakeRimSprite::Gather() {
    // Set whatever the search finds, so that an empty result isn't searched for again on each
    // application.
    m_gathered = true;
    m_renderers.clear();
    for (engine::Renderer* renderer : GetNode().GetComponentsInChildren<engine::Renderer>(engine::Search::All)) {
        // Without a target material no renderer matches and the list stays empty.
        if (m_targetMaterial && renderer->GetMaterial() == m_targetMaterial) {
            m_renderers.emplace_back(renderer);
        }
    }
}

void FakeRimSprite::UpdateSpriteRimMap() {
    if (!m_gathered) {
        Gather();
    }
    for (const auto& renderer : m_renderers) {
        if (!renderer) {
            continue;
        }
        engine::MaterialProperties& properties = renderer->Overrides();
        properties.SetColor("_Color", m_ambientColour);
        properties.SetColor("_FlashColor", m_flashColour);
        properties.SetFloat("_FlashValue", m_flash);
        // The fade runs from x to y, by default from 20.3 to 285.
        properties.SetFloat("_DepthFadeStart", m_depthFade.x);
        properties.SetFloat("_DepthFadeEnd", m_depthFade.y);
    }
    m_lastAmbientColour = m_ambientColour;
    m_lastFlashColour = m_flashColour;
    m_lastFlashValue = m_flash;
}

} // namespace vusk::game
