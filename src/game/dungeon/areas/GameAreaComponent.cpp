/*
 * Connects a derived component to its area's state: OnEnable and the manager's event both lead
 * through HandleGameAreaUpdated to the derived UpdateGameArea.
 */
#include "game/dungeon/areas/GameAreaComponent.h"

#include "engine/content/Type.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/dungeon/areas/GameAreaManager.h"

namespace vusk::game {

void GameAreaComponent::Describe(engine::Type<GameAreaComponent>& type) {
    type.Field("gameArea", &GameAreaComponent::m_gameArea);
}

void GameAreaComponent::OnEnable() {
    if (const auto manager = ManagerCollection::Get<GameAreaManager>()) {
        // Changes made while the component was disabled were not heard, so the current state is
        // applied before listening starts.
        HandleGameAreaUpdated(manager->GetArea(m_gameArea));
        manager->OnGameAreaUpdated.Add(this, &GameAreaComponent::HandleGameAreaUpdated);
    }
}

void GameAreaComponent::OnDisable() {
    if (const auto manager = ManagerCollection::Get<GameAreaManager>()) {
        manager->OnGameAreaUpdated.Remove(this, &GameAreaComponent::HandleGameAreaUpdated);
    }
}

void GameAreaComponent::HandleGameAreaUpdated(const IGameAreaState& state) {
    // The event is raised for whichever area changed, so states of other areas have to be dropped
    // here.
    if (state.GameArea() == m_gameArea) {
        UpdateGameArea(state);
    }
}

} // namespace vusk::game
