/*
 * Declares the function that receives the engine's type registry by reference.
 */
#pragma once

namespace vusk::engine {
class TypeRegistry;
}

namespace vusk::Vorlan {

void RegisterAdvertisingTypes(engine::TypeRegistry& types);

} // namespace vusk::Vorlan
