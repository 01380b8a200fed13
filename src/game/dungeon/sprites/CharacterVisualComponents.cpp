/*
 * Fills in a figure's helper components at creation, keeping the references that are already set
 * and searching only for the empty ones.
 */
#include "game/dungeon/sprites/CharacterVisualComponents.h"

#include "game/dungeon/sprites/SpriteOffsetter.h"
#include "game/raids/visuals/CharacterAnimator.h"
#include "game/raids/visuals/CharacterBounds.h"
#include "game/raids/visuals/CharacterLocators.h"

namespace vusk::game {

void CharacterVisualComponents::Describe(engine::Type<CharacterVisualComponents>& type) {
    type.Field("animator", &CharacterVisualComponents::m_animator)
        .Field("bounds", &CharacterVisualComponents::m_bounds)
        .Field("locators", &CharacterVisualComponents::m_locators)
        .Field("offsetter", &CharacterVisualComponents::m_offsetter);
}

// The animator and the bounds are looked for on this node alone, the locators and the offsetter
// also below it. A search without a result leaves its reference empty, so callers of the getters
// must check for null.
void CharacterVisualComponents::OnCreate() {
    if (!m_animator) {
        m_animator = GetComponent<CharacterAnimator>();
    }
    if (!m_bounds) {
        m_bounds = GetComponent<CharacterBounds>();
    }
    if (!m_locators) {
        m_locators = GetComponentInChildren<CharacterLocators>(engine::Search::All);
    }
    if (!m_offsetter) {
        m_offsetter = GetComponentInChildren<game::SpriteOffsetter>(engine::Search::All);
    }
}

} // namespace vusk::game
