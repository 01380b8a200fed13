#pragma once

#include "game/dungeon/floors/AFloor.h"

namespace vusk::game {

/// The entrance below the first room, where raiders gather and presents land.
class EnvironmentFloor final : public AFloor {
public:
    static void Describe(engine::Type<EnvironmentFloor>& type);

    /// The raid view manager's own anchors, where raiders gather before the first room.
    game::RaidLocators* RaidLocators() override;
    engine::Node* RoomUIContainer() override { return m_roomUIContainer ? m_roomUIContainer.Get() : &GetNode(); }
    bool TapRaiders(engine::Vec2 screenPosition) override;
    /// Presents first, then raiders, then the raid timer.
    bool TapRoom(engine::Vec2 screenPosition) override;

private:
    engine::Ref<engine::Node> m_roomUIContainer;
};

} // namespace vusk::game
