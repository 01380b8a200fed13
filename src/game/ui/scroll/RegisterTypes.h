/*
 * Declares the registration of the scroll types against a forward-declared registry.
 */
#pragma once

namespace vusk::engine {
class TypeRegistry;
}

namespace vusk::game {

void RegisterScrollTypes(engine::TypeRegistry& types);

} // namespace vusk::game
