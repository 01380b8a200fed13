/*
 * Declares a panel that closes in two steps: Hide starts the outro, and the animation's end report
 * switches the node off.
 */
#pragma once

#include "engine/animation/IAnimationStateCompleteListener.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <string_view>

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::engine {
class Animator;
}

namespace vusk::game {

/// The speech panel of the faction choice, in which the school in front describes itself.
class FactionSelectTutorial final : public engine::Component, public engine::IAnimationStateCompleteListener {
public:
    static void Describe(engine::Type<FactionSelectTutorial>& type);

    void Show();
    void NewText(std::string_view key);
    // IsOpen stays true after this call until OnAnimationComplete runs.
    void Hide();
    bool IsOpen() const { return m_isOpen; }

    void OnAnimationComplete(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                             int layerIndex) override;

private:
    void ResetTriggers();

    engine::Ref<engine::Animator> m_animator;
    engine::Ref<Vorlan::SmartText> m_textField;
    // Set by Show and cleared by the end report, so it covers the time of the outro as well.
    bool m_isOpen = false;
};

} // namespace vusk::game
