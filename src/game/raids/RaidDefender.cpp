#include "game/raids/RaidDefender.h"

#include "engine/scene/Instantiate.h"

namespace vusk::game {

float RaidDefender::StandPosition() {
    static const float position = [] {
        const engine::Node& room = engine::LoadTemplate("dungeon/Room");
        const engine::Node* stand = room.Find("Stand");
        const engine::Node* floor = room.Find("Attackers");
        return stand && floor ? LogicalPosition(stand->LocalPosition().x - floor->LocalPosition().x) : 1.0f;
    }();
    return position;
}

} // namespace vusk::game
