#pragma once

namespace vusk::engine {
class TypeRegistry;
}

namespace vusk::game {

/// The prestige, the player level, energy, stars and the supercharger wheel.
void RegisterProgressionTypes(engine::TypeRegistry& types);

} // namespace vusk::game
