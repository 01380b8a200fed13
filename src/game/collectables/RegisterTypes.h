/*
 * Declares the single entry point that registers the collectables' types.
 */
#pragma once

namespace vusk::engine {
class TypeRegistry;
}

namespace vusk::game {

void RegisterCollectablesTypes(engine::TypeRegistry& types);

} // namespace vusk::game
