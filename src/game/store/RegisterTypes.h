/*
 * Declares the one function that enters the store's types in a registry.
 */
#pragma once

namespace vusk::engine {
class TypeRegistry;
}

namespace vusk::game {

void RegisterStoreTypes(engine::TypeRegistry& types);

} // namespace vusk::game
