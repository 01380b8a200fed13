/*
 * Turns one area's state into something visible or touchable, with a small class for each kind of
 * effect. The base class calls UpdateGameArea with the whole state, and each class reads only the
 * parts it needs and sets its result afresh, so repeated calls do no harm. Some take their target
 * from a described field, others look it up on their own node in OnCreate; without a target the
 * update does nothing.
 */
#include "game/dungeon/areas/GameAreaFollowers.h"

#include "engine/animation/Animator.h"
#include "engine/content/Type.h"
#include "game/dungeon/hitareas/HitArea.h"
#include "game/ui/bars/BadgeUI.h"
#include "game/ui/widgets/ZVKButton.h"

namespace vusk::game {

void GameAreaAnimBool::Describe(engine::Type<GameAreaAnimBool>& type) {
    type.Base<GameAreaComponent>()
        .Field("setIfAvailable", &GameAreaAnimBool::m_setIfAvailable)
        .Field("animFlag", &GameAreaAnimBool::m_animFlag)
        .Field("animator", &GameAreaAnimBool::m_animator);
}

void GameAreaAnimBool::UpdateGameArea(const IGameAreaState& state) {
    if (m_animator) {
        // Comparing the two flags inverts the result when the setting is off: with false set, a
        // locked area gives false == false and so true.
        m_animator->SetBool(m_animFlag, m_setIfAvailable == state.IsAvailable());
    }
}

void GameAreaCTAAnimBool::Describe(engine::Type<GameAreaCTAAnimBool>& type) {
    type.Base<GameAreaComponent>()
        .Field("animParameter", &GameAreaCTAAnimBool::m_animParameter)
        .Field("animator", &GameAreaCTAAnimBool::m_animator);
}

void GameAreaCTAAnimBool::UpdateGameArea(const IGameAreaState& state) {
    if (m_animator) {
        m_animator->SetBool(m_animParameter, state.IsCTA());
    }
}

void GameAreaBadge::OnCreate() {
    m_badging = GetComponent<BadgeUI>();
}

void GameAreaBadge::UpdateGameArea(const IGameAreaState& state) {
    if (!m_badging) {
        return;
    }
    // The state keeps its badge while locked, so unlocking brings it back without a new BadgeArea
    // call.
    if (state.IsAvailable()) {
        m_badging->SetBadge(state.BadgeType(), state.BadgeCount());
    } else {
        m_badging->SetBadge(BadgeTypes::None, 0);
    }
}

void GameAreaButton::OnCreate() {
    m_button = GetComponent<ZVKButton>();
}

void GameAreaButton::UpdateGameArea(const IGameAreaState& state) {
    if (!m_button) {
        return;
    }
    // The lock is tested first, so a locked area that also calls for attention still shows as
    // disabled.
    if (!state.IsAvailable()) {
        m_button->SetState(ButtonStates::Disabled);
    } else {
        m_button->SetState(state.IsCTA() ? ButtonStates::CTA : ButtonStates::Normal);
    }
}

void GameAreaEnabledHitArea::OnCreate() {
    m_hitArea = GetComponent<HitArea>();
}

void GameAreaEnabledHitArea::UpdateGameArea(const IGameAreaState& state) {
    if (m_hitArea) {
        m_hitArea->SetEnabled(state.IsAvailable());
    }
}

void GameAreaHider::Describe(engine::Type<GameAreaHider>& type) {
    type.Base<GameAreaComponent>()
        .Field("showIfAvailable", &GameAreaHider::m_showIfAvailable)
        .Field("target", &GameAreaHider::m_target);
}

void GameAreaHider::UpdateGameArea(const IGameAreaState& state) {
    if (m_target) {
        // If hiding the target also disabled this component, OnDisable would end its listening and
        // a later unlock could not show the target again.
        m_target->SetActive(m_showIfAvailable == state.IsAvailable());
    }
}

} // namespace vusk::game
