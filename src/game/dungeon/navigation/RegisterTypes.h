/*
 * Declares the call that registers the navigation components, given a registry.
 */
#pragma once

namespace vusk::engine {
class TypeRegistry;
}

namespace vusk::game {

void RegisterNavigationTypes(engine::TypeRegistry& types);

} // namespace vusk::game
