/*
 * Declares the one call that registers the settings screens' types.
 */
#pragma once

namespace vusk::engine {
class TypeRegistry;
}

namespace vusk::game {

void RegisterSettingsTypes(engine::TypeRegistry& types);

} // namespace vusk::game
