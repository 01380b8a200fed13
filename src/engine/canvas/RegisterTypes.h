/*
 * Declares the one call that registers the canvas components.
 */
#pragma once

namespace vusk::engine {

class TypeRegistry;

void RegisterCanvasTypes(TypeRegistry& types);

} // namespace vusk::engine
