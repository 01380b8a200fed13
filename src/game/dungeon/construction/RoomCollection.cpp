/*
 * Keeps the rooms in the order they were added, passes mode changes on to each of them and culls
 * them by height. Configure empties the list and sets the spacing; AddRoom then fills it, a room's
 * index being its place in the list. OnUpdate feeds the environment camera's height to Cull, which
 * does nothing to a frame without a camera.
 */
#include "game/dungeon/construction/RoomCollection.h"

#include "engine/render/Camera.h"
#include "game/dungeon/Cameras.h"
#include "game/dungeon/EnvironmentManager.h"
#include "game/dungeon/views/RoomUI.h"
#include "game/economy/generators/CurrencyGeneratorGroup.h"
#include "vorlan/core/ZVKLog.h"

namespace vusk::game {

void RoomCollection::Configure(float spacing) {
    m_allRooms.clear();
    // Ten is only reserved capacity; the list grows past it.
    m_allRooms.reserve(10);
    m_roomSpacing = spacing;
}

void RoomCollection::AddRoom(RoomUI& room) {
    m_allRooms.emplace_back(&room);
    // The room is already in the list, so Count() - 1 is its own index: 0 for the first, 1 for the
    // second.
    room.Initialise(Count() - 1);
}

RoomUI* RoomCollection::GetRoom(int index) const {
    if (index < 0 || index >= Count()) {
        Vorlan::ZVKLog::Error("Trying to access a room out of range! index: {0}", index);
        return nullptr;
    }
    return m_allRooms[static_cast<std::size_t>(index)].Get();
}

void RoomCollection::GoingToPvP(bool isPVEEvent) {
    for (const auto& room : m_allRooms) {
        room->GoingToPvP(isPVEEvent);
    }
}

void RoomCollection::ReturningFromPvP(bool wasPVEEvent) {
    for (const auto& room : m_allRooms) {
        room->ReturningFromPvP(wasPVEEvent);
    }
}

void RoomCollection::EnteringDefenseSetup() {
    for (const auto& room : m_allRooms) {
        room->EnteringDefenseSetup();
    }
}

void RoomCollection::ExitingDefenseSetup() {
    for (const auto& room : m_allRooms) {
        room->ExitingDefenseSetup();
    }
}

void RoomCollection::OnUpdate() {
    const auto cameras = Cameras::Instance();
    if (engine::Camera* camera = cameras ? cameras->EnvironmentCamera() : nullptr) {
        Cull(camera->GetNode().Position().y);
    }
}

void RoomCollection::Cull(float cameraHeight) {
    // The absolute value keeps the range valid for a negative spacing. With a spacing of 10 the
    // reach is 23.5, so a camera at 50 shows rooms strictly between 26.5 and 73.5.
    const float reach = std::abs(VISIBLE_SPACINGS * m_roomSpacing);
    // Stays true in another player's dungeon, where distance alone decides.
    bool locationShows = true;
    if (EnvironmentManager::IsInOwnDungeon()) {
        const CurrencyGeneratorGroup* location = EnvironmentManager::CurrencyGeneratorList();
        locationShows = location && location->IsPurchased();
    }
    for (const auto& room : m_allRooms) {
        if (!room) {
            continue;
        }
        const float height = room->GetNode().Position().y;
        const bool near = cameraHeight - reach < height && height < cameraHeight + reach;
        // SetActive is called only when the state really changes, as this runs each frame.
        if (room->GetNode().IsActiveSelf() != (near && locationShows)) {
            room->GetNode().SetActive(near && locationShows);
        }
    }
}

} // namespace vusk::game
