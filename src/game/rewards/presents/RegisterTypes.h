/*
 * Declares the single call that registers the courier types.
 */
#pragma once

namespace vusk::engine {
class TypeRegistry;
}

namespace vusk::game {

void RegisterPresentTypes(engine::TypeRegistry& types);

} // namespace vusk::game
