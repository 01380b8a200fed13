#include "game/RegisterTypes.h"

namespace vusk::game {

void RegisterTypes([[maybe_unused]] engine::TypeRegistry& types) {}

} // namespace vusk::game
