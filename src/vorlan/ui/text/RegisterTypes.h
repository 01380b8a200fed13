/*
 * Declares the function that adds the text components to a registry.
 */
#pragma once

namespace vusk::engine {
class TypeRegistry;
}

namespace vusk::Vorlan {

void RegisterTextTypes(engine::TypeRegistry& types);

} // namespace vusk::Vorlan
