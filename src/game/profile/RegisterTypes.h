/*
 * Offers the registration of the profile types without including the registry's header.
 */
#pragma once

namespace vusk::engine {
class TypeRegistry;
}

namespace vusk::game {

void RegisterProfileTypes(engine::TypeRegistry& types);

} // namespace vusk::game
