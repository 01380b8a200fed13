/*
 * Declares the registration call, for which a forward-declared TypeRegistry is enough.
 */
#pragma once

namespace vusk::engine {
class TypeRegistry;
}

namespace vusk::game {

void RegisterGameAreaTypes(engine::TypeRegistry& types);

} // namespace vusk::game
