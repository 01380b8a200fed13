/*
 * Declares the call that adds the interface's types to a registry.
 */
#pragma once

namespace vusk::engine {
class TypeRegistry;
}

namespace vusk::game {

void RegisterUiTypes(engine::TypeRegistry& types);

} // namespace vusk::game
