#pragma once

namespace vusk::engine {
class TypeRegistry;
}

namespace vusk::game {

/// The parts of a fighter's figure: its animator grip, its box, its anchors and its clip events.
void RegisterRaidVisualTypes(engine::TypeRegistry& types);

} // namespace vusk::game
