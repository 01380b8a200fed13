#pragma once

#include "engine/content/Type.h"
#include "engine/math/Color.h"
#include "engine/scene/Ref.h"

#include <memory>
#include <vector>

namespace vusk::engine {
class Node;
class Sprite;
} // namespace vusk::engine

namespace vusk::game {

/// The scenery of one room position: bought, not bought, and its facade on the room's canvas. A room may take another
/// colour in some locations than the location's own tint.
struct RoomData {
    static void Describe(engine::Type<RoomData>& type);

    engine::Ref<engine::Node> roomTemplate;
    engine::Ref<engine::Node> facadeTemplate;
    engine::Ref<engine::Node> unpurchasedRoomTemplate;
    /// By location; a location past the end takes its own tint.
    std::vector<engine::Color> locationColorOverrides;
};

/// One location's look: the tint of its rooms, the outdoors around the tower, the lines between floors and its roof.
struct LocationData {
    static void Describe(engine::Type<LocationData>& type);

    engine::Color locationTint{1, 1, 1, 1};
    engine::Ref<engine::Node> topEnvironmentTemplate;
    std::shared_ptr<const engine::Sprite> roomSeperatorImage;
    /// The line over the entrance; the room separator when none.
    std::shared_ptr<const engine::Sprite> entranceSeparatorImage;
    /// Only its room and unbought templates, its facade and its colour overrides count.
    RoomData roofTemplate;
};

/// How the tower is laid out, filled in the game scene. The rooms are built once from it and re-skinned per location.
struct EnvironmentData {
    static void Describe(engine::Type<EnvironmentData>& type);

    std::vector<LocationData> locations;
    /// The special event's dungeon: its first entry dresses the tower while a run is assaulted; none keeps location 0.
    std::vector<LocationData> pveEventLocations;
    /// Bottom first; as many rooms are built as there are entries.
    std::vector<RoomData> rooms;
    /// Room i stands at height -roomSpacing * i, so a negative spacing stacks the rooms upwards.
    float roomSpacing = -420;
    /// Room i's canvas sorts at roomSortOffset * (i + 1).
    int roomSortOffset = 1000;
    engine::Ref<engine::Node> baseRoomTemplate;
    engine::Ref<engine::Node> purchasedTemplate;
    engine::Ref<engine::Node> unPurchasedTemplate;
    engine::Ref<engine::Node> roomSeperatorTemplate;
    engine::Ref<engine::Node> roomDarkenatorTemplate;
    engine::Ref<engine::Node> roofDarkenatorTemplate;
    /// The raid anchors that every room is given.
    engine::Ref<engine::Node> raidLocatorsTemplate;
};

} // namespace vusk::game
