#pragma once

#include "engine/scene/Component.h"
#include "game/dungeon/areas/GameAreas.h"

namespace vusk::game {

/// A part of the interface that follows one feature's state: it shows, hides, enables, badges or animates something
/// by it. While enabled it hears every change of its area; on being enabled it applies the current state at once, so
/// one that wakes before the profile has loaded shows the state as it was then and is corrected when the load ends.
/// Without a GameAreaManager it does nothing.
class GameAreaComponent : public engine::Component {
public:
    static void Describe(engine::Type<GameAreaComponent>& type);

    GameAreas GameArea() const { return m_gameArea; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual void UpdateGameArea(const IGameAreaState& state) = 0;

private:
    void HandleGameAreaUpdated(const IGameAreaState& state);

    GameAreas m_gameArea = GameAreas::Invalid;
};

} // namespace vusk::game
