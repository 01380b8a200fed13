#pragma once

#include "engine/scene/Component.h"

namespace vusk::game {

/// Covers the screen while a section loads: its node shows from the section's pre-load to its post-load.
class SceneTransitionAnimator final : public engine::Component {
private:
    void OnStart() override;
    void OnDestroy() override;

    void Show();
    void Hide();
};

} // namespace vusk::game
