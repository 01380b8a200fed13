/*
 * Declares the tutorial's type registration, needing only a forward declaration of the registry.
 */
#pragma once

namespace vusk::engine {
class TypeRegistry;
}

namespace vusk::game {

void RegisterTutorialTypes(engine::TypeRegistry& types);

} // namespace vusk::game
