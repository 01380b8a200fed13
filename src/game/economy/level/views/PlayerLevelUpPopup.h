#pragma once

#include "base/Enum.h"
#include "game/ui/Popup.h"

namespace vusk::game {

class PlayerLevelDetailsPopulator;

/// Celebrates a new player level. Its animation plays through by itself and the popup closes when it reaches its
/// end; taps change nothing.
class PlayerLevelUpPopup final : public Popup {
public:
    VUSK_NESTED_ENUM(FlowState, Opening = 0, TapToContinue = 1, Closing = 2);

    static void Describe(engine::Type<PlayerLevelUpPopup>& type);

    void ScreenTapped() {}
    void OnAnimationComplete(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                             int layerIndex) override;

private:
    void OnCreate() override;

    engine::Ref<engine::Animator> m_animator;
    FlowState m_state = FlowState::Opening;
};

/// Shows the experience that a PvP attack earned, counting up from what was seen before it.
class ExpGainedPopup final : public Popup {
public:
    static void Describe(engine::Type<ExpGainedPopup>& type);

    void Populate();
    bool BackPressed() override;

private:
    engine::Ref<PlayerLevelDetailsPopulator> m_details;
};

} // namespace vusk::game
