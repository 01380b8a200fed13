/*
 * Declares the one call that registers the safe area components.
 */
#pragma once

namespace vusk::engine {
class TypeRegistry;
}

namespace vusk::game {

void RegisterSafeAreaTypes(engine::TypeRegistry& types);

} // namespace vusk::game
