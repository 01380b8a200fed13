/*
 * Looks up the sprite names in a trap's visuals and loads the sprites, with both portraits going
 * through one helper.
 */
#include "game/collectables/traps/views/TrapSprites.h"

#include "engine/render/Sprite.h"
#include "game/collectables/traps/Trap.h"

namespace vusk::game::TrapSprites {
namespace {

// The empty name is caught before LoadAsset, so a row without a picture gives null and starts no
// load.
std::shared_ptr<const engine::Sprite> Named(const std::string& name) {
    return name.empty() ? nullptr : engine::LoadAsset<engine::Sprite>(name);
}

} // namespace

std::shared_ptr<const engine::Sprite> Portrait(const Trap& trap) {
    return Named(trap.Visuals().PortraitSprite());
}

std::shared_ptr<const engine::Sprite> CircularPortrait(const Trap& trap) {
    return Named(trap.Visuals().CircularPortraitSprite());
}

} // namespace vusk::game::TrapSprites
