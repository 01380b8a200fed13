#pragma once

#include "engine/scene/Component.h"

#include <memory>

namespace vusk::engine {
class Image;
} // namespace vusk::engine

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

class Artifact;
class PrestigeMenuScreen;

/// One cell of the relic grid on the prestige screen: the relic's icon, its level, and what its next level costs in
/// prestige money or shards, or a marker once it is at its highest. Tapping it opens the relic's detail.
class ArtifactSelectItem final : public engine::Component {
public:
    static void Describe(engine::Type<ArtifactSelectItem>& type);

    void Initialise(PrestigeMenuScreen* menu, std::shared_ptr<Artifact> artifact);
    /// Hidden without a relic.
    void Refresh();
    void ArtifactPressed();

    const std::shared_ptr<Artifact>& ShownArtifact() const { return m_artifact; }

private:
    engine::Ref<engine::Image> m_image;
    engine::Ref<Vorlan::SmartText> m_cost;
    engine::Ref<engine::Image> m_costIcon;
    engine::Ref<Vorlan::SmartText> m_level;
    engine::Ref<engine::Node> m_maxLevelIndicator;
    engine::Ref<engine::Image> m_shardIcon;
    std::shared_ptr<Artifact> m_artifact;
    engine::Ref<PrestigeMenuScreen> m_prestigeMenu;
};

} // namespace vusk::game
