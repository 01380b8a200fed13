/*
 * Declares the app layer's registration call, with the registry type only forward-declared.
 */
#pragma once

namespace vusk::engine {
class TypeRegistry;
}

namespace vusk::game {

void RegisterAppTypes(engine::TypeRegistry& types);

} // namespace vusk::game
