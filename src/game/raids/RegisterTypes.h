/*
 * Declares the one call that enters the raid types in a registry.
 */
#pragma once

namespace vusk::engine {
class TypeRegistry;
}

namespace vusk::game {

void RegisterRaidsTypes(engine::TypeRegistry& types);

} // namespace vusk::game
