#pragma once

#include <memory>

namespace vusk::engine {
class Sprite;
}

namespace vusk::game {

class Trap;

/// The pictures that the visual table names for a trap.
namespace TrapSprites {

/// The square portrait of cards and panels; null when the row names none.
std::shared_ptr<const engine::Sprite> Portrait(const Trap& trap);
/// The round portrait of a room's status; null when the row names none.
std::shared_ptr<const engine::Sprite> CircularPortrait(const Trap& trap);

} // namespace TrapSprites

} // namespace vusk::game
