/*
 * Describes the shot's settings to the type system and, on creation, completes the set of parts
 * that the base class holds. A part that is already set is kept, one that is not is searched for,
 * and only the bounds and the sorter are added when the search fails.
 */
#include "game/raids/visuals/ProjectileVisualComponents.h"

#include "engine/content/Type.h"
#include "game/raids/visuals/CharacterAnimator.h"
#include "game/raids/visuals/CharacterBounds.h"
#include "game/raids/visuals/CharacterLocators.h"
#include "game/raids/visuals/ProjectileSpriteOffsetter.h"

namespace vusk::game {

void ProjectileVisualComponents::Describe(engine::Type<ProjectileVisualComponents>& type) {
    type.Base<CharacterVisualComponents>()
        .Field("moveType", &ProjectileVisualComponents::m_moveType)
        .Field("playType", &ProjectileVisualComponents::m_playType)
        .Field("hasWindUpAnimation", &ProjectileVisualComponents::m_hasWindUpAnimation)
        .Field("playInMeleeRange", &ProjectileVisualComponents::m_playInMeleeRange)
        .Field("hideInMidRange", &ProjectileVisualComponents::m_hideInMidRange)
        .Field("impactSound", &ProjectileVisualComponents::m_impactSound);
}

void ProjectileVisualComponents::OnCreate() {
    if (!m_animator) {
        // The animator is expected on this very node, the anchors anywhere the child search
        // reaches. Either may stay null, so users must test for it.
        m_animator = GetComponent<CharacterAnimator>();
    }
    if (!m_locators) {
        m_locators = GetComponentInChildren<CharacterLocators>(engine::Search::All);
    }
    if (!m_bounds) {
        m_bounds = GetComponent<CharacterBounds>();
    }
    if (!m_bounds) {
        m_bounds = &GetNode().AddComponent<CharacterBounds>();
    }
    if (!m_offsetter) {
        m_offsetter = GetComponentInChildren<game::SpriteOffsetter>(engine::Search::All);
    }
    // Comes after the search, so that a sorter already in the figure is used and no second one
    // competes for the same sprites.
    if (!m_offsetter) {
        m_offsetter = &GetNode().AddComponent<ProjectileSpriteOffsetter>();
    }
}

} // namespace vusk::game
