/*
 * Declares the function that registers the types of the missions feature.
 */
#pragma once

namespace vusk::engine {
class TypeRegistry;
}

namespace vusk::game {

void RegisterMissionTypes(engine::TypeRegistry& types);

} // namespace vusk::game
