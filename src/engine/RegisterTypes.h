#pragma once

namespace vusk::engine {
class TypeRegistry;
}

namespace vusk::engine {

/// Makes every component of this layer known to scenes and templates.
void RegisterTypes(TypeRegistry& types);

} // namespace vusk::engine
