/*
 * Declares the single entry point for registering the dungeon's types.
 */
#pragma once

namespace vusk::engine {
class TypeRegistry;
}

namespace vusk::game {

void RegisterDungeonTypes(engine::TypeRegistry& types);

} // namespace vusk::game
