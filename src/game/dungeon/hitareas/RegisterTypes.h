/*
 * Declares the call that adds the hit area components to a type registry.
 */
#pragma once

namespace vusk::engine {
class TypeRegistry;
}

namespace vusk::game {

void RegisterHitAreaTypes(engine::TypeRegistry& types);

} // namespace vusk::game
