#pragma once

#include "engine/animation/AnimatorId.h"
#include "engine/scene/Component.h"

namespace vusk::engine {
class Animator;
}

namespace vusk::game {

/// Keeps an animator switched off until it is first told to do something, so that one which is seldom played costs
/// nothing each frame. Setting a trigger or a bool switches it on; resetting a trigger does not.
class OnDemandAnimator final : public engine::Component {
public:
    static void Describe(engine::Type<OnDemandAnimator>& type);

    bool IsAnimatorEnabled() const;
    void DisableAnimator();

    void SetTrigger(engine::AnimatorId id);
    void SetBool(engine::AnimatorId id, bool enable);
    void ResetTrigger(engine::AnimatorId id);

private:
    void OnCreate() override;
    void Enable();

    bool m_disableOnCreate = true;
    engine::Ref<engine::Animator> m_animator;
};

} // namespace vusk::game
