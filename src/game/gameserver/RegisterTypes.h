/*
 * Declares the call that adds the game-server types to a registry.
 */
#pragma once

namespace vusk::engine {
class TypeRegistry;
}

namespace vusk::game {

void RegisterGameServerTypes(engine::TypeRegistry& types);

} // namespace vusk::game
