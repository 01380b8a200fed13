#pragma once

#include "base/Enum.h"
#include "game/ui/Popup.h"

namespace vusk::game {

class ArtifactItemView;

/// Presents the relic that was just conjured or granted by a reward: the relic manager's most recent purchase. Once
/// its opening has played the player may close it; the back key closes it at once, even while it opens.
class ArtifactConjuredPopup final : public Popup {
public:
    VUSK_NESTED_ENUM(AnimState, Opening = 0, ReadyToClaim = 1, Closing = 2);

    static void Describe(engine::Type<ArtifactConjuredPopup>& type);

    AnimState CurrentAnimState() const { return m_animState; }

    void OnAnimationComplete(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                             int layerIndex) override;
    bool BackPressed() override;
    /// A close asked for while the popup still opens is not taken for the end of the opening.
    void Close() override;

private:
    void OnCreate() override;

    engine::Ref<engine::Animator> m_animator;
    engine::Ref<ArtifactItemView> m_artifactView;
    AnimState m_animState = AnimState::Opening;
};

} // namespace vusk::game
