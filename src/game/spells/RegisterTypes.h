/*
 * Declares the function that registers the spell types.
 */
#pragma once

namespace vusk::engine {
class TypeRegistry;
}

namespace vusk::game {

void RegisterSpellsTypes(engine::TypeRegistry& types);

} // namespace vusk::game
