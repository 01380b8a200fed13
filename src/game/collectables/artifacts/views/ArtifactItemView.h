#pragma once

#include "engine/scene/Component.h"

#include <memory>
#include <vector>

namespace vusk::engine {
class Image;
class Text;
} // namespace vusk::engine

namespace vusk::Vorlan {
class LocaliseText;
class SmartText;
} // namespace vusk::Vorlan

namespace vusk::game {

class Artifact;
class PrestigeMenuScreen;
class ZVKButton;

/// The detail of one relic: its icon, name, what its spell does at its level, a line about it, its level and the
/// button that levels it. The prestige screen shows it when a relic is tapped, and the conjure popup shows the relic
/// just found. Every widget is optional; without a level-up button the view only shows.
///
/// It keeps the relic that it was last given (the relic manager owns it) and shows it until given another.
class ArtifactItemView final : public engine::Component {
public:
    static constexpr std::string_view LEVEL_UP_LOC = "LEVEL_UP_RELIC";
    static constexpr std::string_view UPGRADE_LOC = "BUTTON_UPGRADE";

    static void Describe(engine::Type<ArtifactItemView>& type);

    void Initialize(std::shared_ptr<Artifact> artifact);
    void Populate();
    /// Pays and raises the level; nothing changes when the payment is refused.
    void LevelUpPressed();

    const std::shared_ptr<Artifact>& ShownArtifact() const { return m_artifact; }

private:
    engine::Ref<PrestigeMenuScreen> m_prestigeMenu;
    engine::Ref<engine::Image> m_image;
    engine::Ref<ZVKButton> m_levelUpButton;
    std::vector<engine::Ref<Vorlan::SmartText>> m_levelUpButtonText;
    engine::Ref<Vorlan::SmartText> m_levelText;
    engine::Ref<Vorlan::LocaliseText> m_titleText;
    engine::Ref<Vorlan::SmartText> m_descriptionText;
    engine::Ref<Vorlan::LocaliseText> m_flavourText;
    std::shared_ptr<Artifact> m_artifact;
};

} // namespace vusk::game
