/*
 * Passes time on to the registered updatables; frames that go by before StartUpdating or without
 * focus are dropped here, not saved up for later.
 */
#include "game/app/managers/UpdatableManager.h"

#include "engine/Time.h"

namespace vusk::game {

void UpdatableManager::AddTime(double deltaTime) {
    if (deltaTime > 0) {
        ForEachObservable([=](IUpdatable& updatable) { updatable.AddTime(deltaTime); });
    }
}

void UpdatableManager::OnUpdate() {
    if (m_isUpdating && m_applicationActive) {
        const double step = engine::Time::Delta();
        ForEachObservable([=](IUpdatable& updatable) { updatable.UpdateTime(step); });
    }
}

} // namespace vusk::game
