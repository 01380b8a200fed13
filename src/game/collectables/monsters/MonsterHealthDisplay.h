#pragma once

#include "engine/scene/Component.h"

#include <memory>
#include <vector>

namespace vusk::engine {
class Image;
}

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

class Character;
class ZVKButton;

/// A unit's health as a bar and "80/120", red at a quarter or less, and for a dead monster the time to its revival
/// with the gems that skip it. It follows its unit every frame.
///
/// While caching, the maximum stays what it was when bound, so that a level-up can reveal the new one later.
class MonsterHealthDisplay final : public engine::Component {
public:
    static void Describe(engine::Type<MonsterHealthDisplay>& type);

    void SetDefender(const std::shared_ptr<Character>& character, bool cacheMaxHealth);
    void UpdateHealth();
    /// Bound to the revive button.
    void _PurchaseRevive();

private:
    void OnUpdate() override;

    engine::Ref<Vorlan::SmartText> m_health;
    engine::Ref<engine::Image> m_greenHealthBar;
    engine::Ref<engine::Image> m_redHealthBar;
    engine::Ref<engine::Node> m_reviveContainer;
    engine::Ref<Vorlan::SmartText> m_reviveTimeText;
    engine::Ref<ZVKButton> m_reviveCostButton;
    std::vector<engine::Ref<engine::Node>> m_gemRevives;
    std::vector<engine::Ref<engine::Node>> m_freeRevives;

    std::weak_ptr<Character> m_character;
    bool m_cachingMaxHP = false;
    int m_cachedMaxHealth = 0;
};

} // namespace vusk::game
