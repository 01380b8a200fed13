/*
 * Turns a room index and a place across the room into a parent node and a local point for a
 * visual. A replacement finder, held in one static shared by all the methods, takes precedence
 * over the EnvironmentManager in each query.
 */
#include "game/spells/visuals/SpellVisualStage.h"

#include "engine/scene/Node.h"
#include "game/dungeon/EnvironmentManager.h"
#include "game/dungeon/floors/IFloor.h"
#include "game/raids/RaidAttacker.h"
#include "game/raids/RaidLocators.h"

namespace vusk::game {
namespace {

struct Replaced {
    SpellVisualStage::Finder finder;
    int shown = 0;
};

Replaced& Replacement() {
    static Replaced replaced;
    return replaced;
}

} // namespace

bool SpellVisualStage::IsReady() {
    return Replacement().finder || EnvironmentManager::IsInitialised();
}

int SpellVisualStage::ShownEnvironmentIndex() {
    if (Replacement().finder) {
        return Replacement().shown;
    }
    return EnvironmentManager::IsInitialised() ? EnvironmentManager::CurrentEnvironmentIndex() : -1;
}

SpellVisualAnchor SpellVisualStage::Find(int roomIndex, float roomPosition, bool ui) {
    if (const auto& finder = Replacement().finder) {
        return finder(roomIndex, roomPosition, ui);
    }
    if (!EnvironmentManager::IsInitialised()) {
        return {};
    }
    IFloor* floor = EnvironmentManager::GetFloor(roomIndex);
    if (!floor) {
        return {};
    }
    // Interface looks ignore roomPosition and sit at the container's origin.
    if (ui) {
        return {floor->RoomUIContainer(), {}};
    }
    engine::Node* floorNode = floor->DamageNumberContainer();
    const RaidLocators* locators = floor->RaidLocators();
    const float x = RaidAttacker::FloorX(roomPosition);
    // Under the attacker locator the height is 0; without one, the point hangs from the damage
    // number container at FLOOR_LINE, giving {x, -114, 0}.
    if (locators && locators->AttackerLocator()) {
        return {locators->AttackerLocator(), {x, 0, 0}};
    }
    return {floorNode, {x, FLOOR_LINE, 0}};
}

void SpellVisualStage::Replace(Finder finder, int shown) {
    Replacement() = {std::move(finder), shown};
}

} // namespace vusk::game
