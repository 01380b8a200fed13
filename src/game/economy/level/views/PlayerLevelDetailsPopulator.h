#pragma once

#include "base/Event.h"
#include "engine/content/Asset.h"
#include "engine/scene/Component.h"

namespace vusk::engine {
class Image;
class Sprite;
} // namespace vusk::engine

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

class PlayerLevel;

/// The player's level: an emblem for it and a bar that counts, over a second, from the experience last seen to the
/// total. Both numbers on the bar are totals. It announces a level that the player has not yet seen.
class PlayerLevelDetailsPopulator final : public engine::Component {
public:
    static constexpr float LERP_SECONDS = 1;

    static void Describe(engine::Type<PlayerLevelDetailsPopulator>& type);

    void Populate();
    void OpenPopup();

    /// On every drawing that shows a level the player has not seen yet.
    Event<PlayerLevel&> LeveledUp;

private:
    void OnEnable() override { Populate(); }
    void OnUpdate() override;
    void ShowValue();

    std::vector<engine::Asset<engine::Sprite>> m_levelEmblems;
    engine::Ref<engine::Image> m_levelEmblemImage;
    engine::Ref<engine::Image> m_xpProgressFill;
    engine::Ref<Vorlan::SmartText> m_progressText;
    engine::Ref<engine::Node> m_badge;
    engine::Ref<engine::Node> m_subsBadge;

    float m_progressTimeSeconds = 1;
    int m_initialXP = 0;
    int m_targetXP = -1;
    int m_currentDisplayLevel = 0;
    int m_requiredXPAtCurrentDisplayLevel = 0;
    int m_totalXpRequiredForNextDisplayLevel = 0;
    int m_targetLevel = 0;
};

} // namespace vusk::game
