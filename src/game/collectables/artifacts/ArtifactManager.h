#pragma once

#include "engine/scene/Component.h"

#include <cstdint>

namespace vusk::game {

class Artifact;

/// Owns the player's relics and their levels.
// TODO(collectables): own relics. Until then the player has none.
class ArtifactManager final : public engine::Component {
public:
    /// The sum of the levels of every owned relic.
    std::uint32_t TotalArtifactsLevel() const { return 0; }
    /// Buys a relic that is not owned yet, or gives null when none can be had.
    Artifact* PurchaseNewArtifact() { return nullptr; }
};

} // namespace vusk::game
