/*
 * Declares the call that registers the collectable view component types.
 */
#pragma once

namespace vusk::engine {
class TypeRegistry;
}

namespace vusk::game {

void RegisterCollectableViewTypes(engine::TypeRegistry& types);

} // namespace vusk::game
