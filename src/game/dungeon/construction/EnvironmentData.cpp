/*
 * Lists for the engine's type system the fields from which the tower's layout is filled. The three
 * types nest: the layout holds locations and rooms, and a location holds a RoomData for its roof,
 * so a field added to RoomData appears in both places.
 */
#include "game/dungeon/construction/EnvironmentData.h"

#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"

namespace vusk::game {

void RoomData::Describe(engine::Type<RoomData>& type) {
    type.Field("roomTemplate", &RoomData::roomTemplate)
        .Field("facadeTemplate", &RoomData::facadeTemplate)
        .Field("unpurchasedRoomTemplate", &RoomData::unpurchasedRoomTemplate)
        .Field("locationColorOverrides", &RoomData::locationColorOverrides);
}

// The strings repeat the members' spelling letter for letter, roomSeperatorImage included;
// renaming a member does not rename its field.
void LocationData::Describe(engine::Type<LocationData>& type) {
    type.Field("locationTint", &LocationData::locationTint)
        .Field("topEnvironmentTemplate", &LocationData::topEnvironmentTemplate)
        .Field("roomSeperatorImage", &LocationData::roomSeperatorImage)
        .Field("entranceSeparatorImage", &LocationData::entranceSeparatorImage)
        .Field("roofTemplate", &LocationData::roofTemplate);
}

// unPurchasedTemplate is a piece for the room's canvas, shared by the rooms, whereas RoomData's
// unpurchasedRoomTemplate is one room's 3D scenery.
void EnvironmentData::Describe(engine::Type<EnvironmentData>& type) {
    type.Field("locations", &EnvironmentData::locations)
        .Field("pveEventLocations", &EnvironmentData::pveEventLocations)
        .Field("rooms", &EnvironmentData::rooms)
        .Field("roomSpacing", &EnvironmentData::roomSpacing)
        .Field("roomSortOffset", &EnvironmentData::roomSortOffset)
        .Field("baseRoomTemplate", &EnvironmentData::baseRoomTemplate)
        .Field("purchasedTemplate", &EnvironmentData::purchasedTemplate)
        .Field("unPurchasedTemplate", &EnvironmentData::unPurchasedTemplate)
        .Field("roomSeperatorTemplate", &EnvironmentData::roomSeperatorTemplate)
        .Field("roomDarkenatorTemplate", &EnvironmentData::roomDarkenatorTemplate)
        .Field("roofDarkenatorTemplate", &EnvironmentData::roofDarkenatorTemplate)
        .Field("raidLocatorsTemplate", &EnvironmentData::raidLocatorsTemplate);
}

} // namespace vusk::game
