#pragma once

namespace vusk::engine {
class TypeRegistry;
}

namespace vusk::game {

/// Makes every component of this layer known to scenes and templates.
void RegisterTypes(engine::TypeRegistry& types);

} // namespace vusk::game
