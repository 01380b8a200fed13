/*
 * Declares the call that adds the PvP types to a registry.
 */
#pragma once

namespace vusk::engine {
class TypeRegistry;
}

namespace vusk::game {

void RegisterPvPTypes(engine::TypeRegistry& types);

} // namespace vusk::game
