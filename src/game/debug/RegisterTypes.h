#pragma once

namespace vusk::engine {
class TypeRegistry;
}

namespace vusk::game {

/// The developers' menu, tabs and tools; only in a build made with them.
void RegisterDebugTypes(engine::TypeRegistry& types);

} // namespace vusk::game
