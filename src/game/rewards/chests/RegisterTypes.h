/*
 * Declares the chest type registration, with TypeRegistry forward-declared to keep its header out.
 */
#pragma once

namespace vusk::engine {
class TypeRegistry;
}

namespace vusk::game {

void RegisterChestTypes(engine::TypeRegistry& types);

} // namespace vusk::game
