#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/app/managers/IInitialised.h"

#include <vector>

namespace vusk::engine {
class Animator;
}

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

/// The points of an event assault as they come: the run's points, and for each gain a "+" and its amount that floats
/// up from the counter and fades, in the boss's frenzy colour while it rages. At most a few float at once. While the
/// boss rages, the counter's animator plays its "Frenzy" and settles on "FrenzyEnd".
class PVEPointsTicker final : public engine::Component, public IInitialised {
public:
    static constexpr float TICK_SECONDS = 1.2F;
    static constexpr float TICK_RISE = 90;
    static constexpr const char* FRENZY_TRIGGER = "Frenzy";
    static constexpr const char* FRENZY_END_TRIGGER = "FrenzyEnd";

    static void Describe(engine::Type<PVEPointsTicker>& type);

    void Initialise() override;
    void Shutdown() override {}
    void ShowTick(int amount, bool isFrenzy);
    void OnFrenzyStart();
    void OnFrenzyEnd();
    bool IsFrenzy() const { return m_isFrenzy; }
    int VisibleTicks() const { return static_cast<int>(m_visibleTicks.size()); }

private:
    struct Tick {
        engine::Ref<engine::Node> node;
        float age = 0;
    };

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnPointsChanged(int delta);
    void DamageNumberFinished(Tick& tick);
    void ShowColour();
    void FireTrigger(const char* trigger, const char* overruled);

    engine::Ref<Vorlan::SmartText> m_pointsDisplay;
    engine::Ref<engine::Node> m_pointsTemplate;
    engine::Ref<engine::Node> m_frenzyPointsTemplate;
    engine::Ref<engine::Node> m_spawnPoint;
    engine::Ref<engine::Animator> m_animator;
    int m_tickLimit = 3;
    engine::Color m_normalPointsColor{1, 0.78F, 0.18F, 1};
    engine::Color m_frenzyPointsColor{0.94F, 0.29F, 0.27F, 1};
    std::vector<Tick> m_visibleTicks;
    std::vector<engine::Ref<engine::Node>> m_pool;
    bool m_isFrenzy = false;
};

} // namespace vusk::game
