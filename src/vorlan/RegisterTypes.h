#pragma once

namespace vusk::engine {
class TypeRegistry;
}

namespace vusk::Vorlan {

/// Makes every component of this layer known to scenes and templates.
void RegisterTypes(engine::TypeRegistry& types);

} // namespace vusk::Vorlan
