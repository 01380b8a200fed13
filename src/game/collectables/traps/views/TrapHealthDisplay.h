#pragma once

#include "engine/scene/Component.h"

#include <memory>

namespace vusk::engine {
class Animator;
class Image;
} // namespace vusk::engine

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

class Trap;
class ZVKButton;

/// A trap's charges as a bar: green while full, red and part-filled once one is spent, with a dial for the charge on
/// its way and, while the trap is short and no raid stands in its room, the offer to refill it for gems. A trap
/// without charges shows the infinity sign. A trap not owned shows what its level would hold. Every widget is
/// optional.
///
/// On the info panel the maximum is frozen when the trap is given, so that a level-up's new maximum appears only
/// when the animation reveals it; cards follow the live maximum.
class TrapHealthDisplay final : public engine::Component {
public:
    static void Describe(engine::Type<TrapHealthDisplay>& type);

    void SetTrap(std::shared_ptr<Trap> trap, bool cacheMaxHealth);
    void UpdateHealth();
    void UpdatePreviewHealth();
    /// Fills the dial; the refill animation plays when a charge starts on its way.
    void SetRechargeCooldown(float value);
    /// The refill button.
    void PurchaseRevive();

protected:
    void OnUpdate() override;

private:
    engine::Ref<Vorlan::SmartText> m_health;
    engine::Ref<engine::Image> m_greenHealthBar;
    engine::Ref<engine::Image> m_redHealthBar;
    engine::Ref<engine::Node> m_reviveContainer;
    engine::Ref<engine::Node> m_infinitySign;
    engine::Ref<Vorlan::SmartText> m_reviveTimeText;
    engine::Ref<ZVKButton> m_reviveCostButton;
    engine::Ref<engine::Node> m_redCogIcon;
    engine::Ref<engine::Animator> m_animator;
    engine::Ref<engine::Image> m_chargesIcon;
    std::shared_ptr<Trap> m_trap;
    float m_rechargeCooldown = -1;
    int m_currentCharges = 0;
    int m_maxCharges = 0;
    bool m_cachingMaxHP = false;
    int m_cachedMaxHealth = 0;
};

} // namespace vusk::game
