#pragma once

#include "engine/scene/Component.h"

#include <cstdint>

namespace vusk::game {

/// Owns the player's relics and their levels.
// TODO(collectables): own relics. Until then the player has none.
class ArtifactManager final : public engine::Component {
public:
    /// The sum of the levels of every owned relic.
    std::uint32_t TotalArtifactsLevel() const { return 0; }
};

} // namespace vusk::game
