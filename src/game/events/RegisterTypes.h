/*
 * Declares the registration of the event types, with the registry forward-declared.
 */
#pragma once

namespace vusk::engine {
class TypeRegistry;
}

namespace vusk::game {

void RegisterEventsTypes(engine::TypeRegistry& types);

} // namespace vusk::game
