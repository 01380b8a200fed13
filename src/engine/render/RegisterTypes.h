/*
 * Declares the call that adds the rendering types to a registry.
 */
#pragma once

namespace vusk::engine {

class TypeRegistry;

void RegisterRenderTypes(TypeRegistry& types);

} // namespace vusk::engine
