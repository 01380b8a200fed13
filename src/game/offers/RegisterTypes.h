/*
 * Declares the one entry point through which the offer types are registered.
 */
#pragma once

namespace vusk::engine {
class TypeRegistry;
}

namespace vusk::game {

void RegisterOffersTypes(engine::TypeRegistry& types);

} // namespace vusk::game
