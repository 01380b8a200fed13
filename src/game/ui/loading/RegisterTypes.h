/*
 * Declares the call that registers the loading and darkening types.
 */
#pragma once

namespace vusk::engine {
class TypeRegistry;
}

namespace vusk::game {

void RegisterLoadingTypes(engine::TypeRegistry& types);

} // namespace vusk::game
