/*
 * Declares the inbox's type registration; the registry is only forward declared.
 */
#pragma once

namespace vusk::engine {
class TypeRegistry;
}

namespace vusk::game {

void RegisterInboxTypes(engine::TypeRegistry& types);

} // namespace vusk::game
