#include "game/raids/RaidDefender.h"

#include "engine/scene/Instantiate.h"
#include "engine/scene/Node.h"
#include "game/raids/RaidLocators.h"

namespace vusk::game {

float RaidDefender::StandPosition() {
    static const float position = [] {
        const auto* locators = engine::LoadTemplate("dungeon/RaidLocators").GetComponent<RaidLocators>();
        const engine::Node* anchor = locators ? locators->DefenderLocator() : nullptr;
        return anchor ? locators->GetLogicalPosition(anchor->LocalPosition().x, false) : 1.0f;
    }();
    return position;
}

} // namespace vusk::game
