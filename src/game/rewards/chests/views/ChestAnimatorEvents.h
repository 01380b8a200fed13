#pragma once

#include "engine/scene/Component.h"

namespace vusk::game {

class ChestOpenScreen;

/// Sits beside the chest's animator and passes the moments of its clips on to the chest opening screen: the chest
/// has landed, it stands open, its glow begins, a reward has settled.
class ChestAnimatorEvents final : public engine::Component {
public:
    static void Describe(engine::Type<ChestAnimatorEvents>& type);

    void OnAppearFinished();
    void OnEnteredOpenState();
    void OnGlowTriggered();
    void OnShowingReward();

private:
    engine::Ref<ChestOpenScreen> m_screen;
};

} // namespace vusk::game
