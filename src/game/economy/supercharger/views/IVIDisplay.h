#pragma once

#include "base/Enum.h"
#include "engine/animation/IAnimationStateCompleteListener.h"
#include "engine/scene/Component.h"

namespace vusk::engine {
class Animator;
}

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

class SuperChargerManager;
class ZVKButton;

/// The wheel in the top bar: an idle wheel while no multiplier runs, else the multiplier with its time. A tap opens
/// or closes the wheel popup. While four times or more runs, the gold counter glows.
class IVIDisplay final : public engine::Component, public engine::IAnimationStateCompleteListener {
public:
    VUSK_NESTED_ENUM(ShowWhen, Never = 0, Always = 1, IfCTA = 2);
    VUSK_NESTED_ENUM(IVIState, Inactive = 1, X2 = 2, X3 = 3, X4 = 4, X5 = 5);

    /// One look: the node to show and its texts, which may be missing.
    struct IVIDisplayState {
        static void Describe(engine::Type<IVIDisplayState>& type);

        IVIState state = IVIState::Inactive;
        engine::Ref<engine::Node> parent;
        engine::Ref<Vorlan::SmartText> timerText;
        engine::Ref<Vorlan::SmartText> multiplierText;
    };

    static void Describe(engine::Type<IVIDisplay>& type);

    void Show(ShowWhen when);
    void OnSuperChargerClicked();
    void RefreshIVIUI();

    void OnAnimationComplete(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                             int layerIndex) override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    static bool IsUnlocked();

    void UpdateVisibility();
    void SetGlow();
    void WriteTime(const IVIDisplayState& look);

    engine::Ref<engine::Node> m_content;
    engine::Ref<ZVKButton> m_button;
    engine::Ref<engine::Animator> m_multiplierAnimator;
    engine::Ref<engine::Animator> m_currencyTextAnimator;
    std::vector<IVIDisplayState> m_iviStates;

    int m_displayedMultiplier = 1;
    int m_displayedMultiplierRaw = 1;
    double m_displayedTime = 0;
    const IVIDisplayState* m_currentState = nullptr;
    engine::Ref<SuperChargerManager> m_superChargerManager;
    ShowWhen m_showWhen = ShowWhen::Always;
};

} // namespace vusk::game
