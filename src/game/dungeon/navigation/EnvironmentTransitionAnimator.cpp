#include "game/dungeon/navigation/EnvironmentTransitionAnimator.h"

#include "engine/animation/Animator.h"
#include "engine/content/Type.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/dungeon/EnvironmentManager.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"

namespace vusk::game {

namespace {

// The first half slides the shown location out; the name says which way the picture moves.
constexpr engine::AnimatorId TO_NEXT = "Left01";
constexpr engine::AnimatorId TO_PREVIOUS = "Right01";
constexpr engine::AnimatorId NEXT_ARRIVES = "Left02";
constexpr engine::AnimatorId PREVIOUS_ARRIVES = "Right02";

} // namespace

void EnvironmentTransitionAnimator::Describe(engine::Type<EnvironmentTransitionAnimator>& type) {
    type.Field("animator", &EnvironmentTransitionAnimator::m_animator)
        .Action("TransitionLeft", &EnvironmentTransitionAnimator::TransitionLeft)
        .Action("TransitionRight", &EnvironmentTransitionAnimator::TransitionRight);
}

void EnvironmentTransitionAnimator::OnCreate() {
    Vorlan::detail::HeldInstance<EnvironmentTransitionAnimator>() = this;
    GetNode().SetActive(false);
}

void EnvironmentTransitionAnimator::Transition(Direction direction) {
    if (m_isTransitioning) {
        return;
    }
    GetNode().SetActive(true);
    if (m_animator) {
        m_animator->SetTrigger(direction == Direction::Right ? TO_NEXT : TO_PREVIOUS);
    }
    m_isTransitioning = true;
}

void EnvironmentTransitionAnimator::OnAnimationComplete(engine::Animator& /*animator*/,
                                                        const engine::AnimatorStateInfo& stateInfo, int /*layer*/) {
    if (stateInfo.IsName(TO_NEXT) || stateInfo.IsName(TO_PREVIOUS)) {
        const auto generators = ManagerCollection::Get<CurrencyGeneratorManager>();
        const auto environments = EnvironmentManager::Instance();
        const int count = generators ? generators->MaxGeneratorGroups() : 0;
        if (environments && count > 0) {
            const int step = stateInfo.IsName(TO_NEXT) ? 1 : count - 1;
            environments->ChangeEnvironment((environments->CurrentEnvironmentIndex() + step) % count, false);
        }
        // The second half runs on the new location, and a request may already come in it.
        m_isTransitioning = false;
    } else if (stateInfo.IsName(NEXT_ARRIVES) || stateInfo.IsName(PREVIOUS_ARRIVES)) {
        // A request during the second half set the flag and a trigger that no state of this half takes: drop both,
        // or the arrows would stay dead for the rest of the run.
        m_isTransitioning = false;
        if (m_animator) {
            m_animator->ResetTrigger(TO_NEXT);
            m_animator->ResetTrigger(TO_PREVIOUS);
        }
        GetNode().SetActive(false);
    } else {
        m_isTransitioning = false;
    }
}

} // namespace vusk::game
