/*
 * Declares the function that registers the defender status component's type.
 */
#pragma once

namespace vusk::engine {
class TypeRegistry;
}

namespace vusk::game {

void RegisterDefenderStatusTypes(engine::TypeRegistry& types);

} // namespace vusk::game
