#pragma once

#include "engine/scene/Component.h"
#include "game/dungeon/EnvironmentContext.h"

namespace vusk::engine {
class Image;
class Sprite;
} // namespace vusk::engine

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

class CurrencyGenerator;
class HitArea;

/// The dungeon's button that shows how many levels a tap on a room buys, and steps through x1, x10, x50 and MAX.
/// It cannot be used until some room is owned, and without one it falls back from x10 or x50 to x1.
class MultiplierButton final : public engine::Component {
public:
    static void Describe(engine::Type<MultiplierButton>& type);

    void Refresh();
    void UpdateDisabled();
    void SetEnabled(bool enabled);

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void OnPrestige();
    void OnGeneratorPurchased(CurrencyGenerator& room, int amount);
    void ToggleMultiplier();

    static EnvironmentContext& Context();

    engine::Ref<Vorlan::SmartText> m_multiplierText;
    engine::Ref<HitArea> m_hitArea;
    std::shared_ptr<const engine::Sprite> m_backgroundDisabled;
    std::shared_ptr<const engine::Sprite> m_backgroundNormal;
    engine::Ref<engine::Image> m_background;
    EnvironmentContext::MultiBuyStages m_multiBuyStage = EnvironmentContext::MultiBuyStages::X1;
};

} // namespace vusk::game
