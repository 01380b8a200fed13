#pragma once

namespace vusk::engine {
class TypeRegistry;
}

namespace vusk::game {

/// The components of the trap screens.
void RegisterTrapViewTypes(engine::TypeRegistry& types);

} // namespace vusk::game
