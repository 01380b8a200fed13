/*
 * Declares the function that registers the monster screens' component types.
 */
#pragma once

namespace vusk::engine {
class TypeRegistry;
}

namespace vusk::game {

void RegisterMonsterScreenTypes(engine::TypeRegistry& types);

} // namespace vusk::game
