/*
 * Declares the call that adds the bar types to a registry.
 */
#pragma once

namespace vusk::engine {
class TypeRegistry;
}

namespace vusk::game {

void RegisterBarTypes(engine::TypeRegistry& types);

} // namespace vusk::game
