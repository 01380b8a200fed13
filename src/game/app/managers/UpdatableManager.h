#pragma once

#include "game/app/managers/IUpdatable.h"
#include "game/app/managers/ObservableManager.h"

namespace vusk::game {

/// The game's clock. Once started, it hands each frame's step to every updatable while the application has focus.
class UpdatableManager final : public ObservableManager<UpdatableManager, IUpdatable> {
public:
    void StartUpdating() { m_isUpdating = true; }

    /// Pushes a block of seconds through every updatable, started or not. Zero or less does nothing.
    void AddTime(double deltaTime);

private:
    void OnUpdate() override;
    void OnApplicationFocus(bool hasFocus) override { m_applicationActive = hasFocus; }

    bool m_isUpdating = false;
    bool m_applicationActive = true;
};

} // namespace vusk::game
