#pragma once

#include "engine/scene/Component.h"

namespace vusk::game {

class RoomUI;

/// The rooms of the tower in order, bottom first. Each frame it switches off the rooms that lie far from the camera,
/// and every room of a location of the player's that is not bought.
class RoomCollection final : public engine::Component {
public:
    /// How far from the camera, in room spacings, a room stays switched on.
    static constexpr float VISIBLE_SPACINGS = 2.35f;

    void Configure(float spacing);
    /// Appends the room and initialises it with its position.
    void AddRoom(RoomUI& room);
    int Count() const { return static_cast<int>(m_allRooms.size()); }
    /// None, with an error in the log, out of range.
    RoomUI* GetRoom(int index) const;
    const std::vector<engine::Ref<RoomUI>>& Rooms() const { return m_allRooms; }

    void GoingToPvP(bool isPVEEvent);
    void ReturningFromPvP(bool wasPVEEvent);
    void EnteringDefenseSetup();
    void ExitingDefenseSetup();

    /// Switches the rooms on and off for a camera at `cameraHeight`.
    void Cull(float cameraHeight);

private:
    void OnUpdate() override;

    std::vector<engine::Ref<RoomUI>> m_allRooms;
    float m_roomSpacing = -1;
};

} // namespace vusk::game
