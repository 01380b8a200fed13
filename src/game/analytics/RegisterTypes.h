/*
 * Declares the hook that adds the analytics types to a registry.
 */
#pragma once

namespace vusk::engine {
class TypeRegistry;
}

namespace vusk::game {

void RegisterAnalyticsTypes(engine::TypeRegistry& types);

} // namespace vusk::game
