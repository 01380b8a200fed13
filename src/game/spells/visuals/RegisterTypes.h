/*
 * Declares the call that registers the spell visual types.
 */
#pragma once

namespace vusk::engine {
class TypeRegistry;
}

namespace vusk::game {

void RegisterSpellVisualTypes(engine::TypeRegistry& types);

} // namespace vusk::game
