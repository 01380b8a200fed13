/*
 * Declares the call that makes the animation types known to content.
 */
#pragma once

namespace vusk::engine {

class TypeRegistry;

void RegisterAnimationTypes(TypeRegistry& types);

} // namespace vusk::engine
