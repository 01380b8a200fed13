#pragma once

#include "game/dungeon/construction/EnvironmentData.h"
#include "game/dungeon/construction/RoomMaterials.h"

#include "engine/scene/Component.h"

#include <map>
#include <string>

namespace vusk::engine {
class Camera;
class Image;
} // namespace vusk::engine

namespace vusk::game {

class RoomCollection;
class RoomUI;

/// Builds the rooms of the tower once from its layout data and then dresses them for each location that is shown:
/// the outdoors around the tower, the lines between the floors and the tint of every room.
///
/// A location index outside the data falls back to the first location, with a warning, though the index asked for is
/// still the one remembered.
class EnvironmentConstructor final : public engine::Component {
public:
    static void Describe(engine::Type<EnvironmentConstructor>& type);

    /// The room that carries the roof.
    static constexpr int ROOF_ROOM = 7;

    void BuildRooms(bool isPVEEvent);
    void BuildEnvironment(int index, bool isPVEEventEnvironment);
    void ClearEnvironment();

    const EnvironmentData& Data() const { return m_data; }
    int CurrentEnvironmentIndex() const { return m_currentEnvironmentIndex; }
    RoomCollection* Rooms() const { return m_roomParent.Get(); }
    const std::vector<engine::Ref<engine::Image>>& Dividers() const { return m_dividers; }
    const RoomMaterials* MaterialsOf(int room) const;

    /// Puts the camera back so that the room's width fills its view exactly; on a screen too wide for that to show
    /// the minimum view height, further, until it does.
    void PositionCamera(const engine::Node& room);

private:
    using BuiltRoom = std::map<std::string, engine::Ref<engine::Node>, std::less<>>;

    BuiltRoom BuildRoom(engine::Node& roomObject, const RoomData& roomData, RoomMaterials& materials, int index);
    void BuildRoomLocators(int index, RoomUI& room);
    void BuildDividers();
    void UpdateDividerSprites(const LocationData& location);
    void UpdateDividerImages();
    void TintEnvironment(int locationIndex, engine::Color mainTint);
    void ClearRooms();
    int CheckedIndex(int index) const;
    engine::Camera* EnvironmentCamera() const;

    static engine::Node& Spawn2DUI(engine::Node& parent, const engine::Node& original);
    static engine::Node& Spawn3DChild(engine::Node& parent, const engine::Node& original, bool resetPosition);

    EnvironmentData m_data;
    engine::Ref<RoomCollection> m_roomParent;
    /// Where every room's raid anchors are kept, apart from the rooms' canvases.
    engine::Ref<engine::Node> m_roomLocatorsParent;
    engine::Ref<engine::Node> m_topEnvironmentParent;
    engine::Ref<engine::Camera> m_camera;
    float m_minimumViewHeight = 0;
    std::vector<engine::Ref<engine::Image>> m_dividers;
    std::vector<std::shared_ptr<const engine::Sprite>> m_dividerSprites;
    std::vector<RoomMaterials> m_roomMaterials;
    RoomMaterials m_globalMaterials;
    int m_currentEnvironmentIndex = 0;
};

} // namespace vusk::game
