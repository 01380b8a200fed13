#pragma once

#include "engine/scene/Component.h"

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

class EnergyManager;

/// The keys still to find in this energy period, counted over a second to each new value, and the time until the
/// energy resets. The time shows only once a key has been found in the period.
class EnergyDisplay final : public engine::Component {
public:
    static constexpr float LERP_SECONDS = 1;

    static void Describe(engine::Type<EnergyDisplay>& type);

    void Refresh();
    void ShowKeysValue();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    engine::Ref<Vorlan::SmartText> m_timerText;
    engine::Ref<engine::Node> m_timerContainer;
    engine::Ref<Vorlan::SmartText> m_keysTitleText;
    engine::Ref<Vorlan::SmartText> m_keysQuantityText;
    engine::Ref<engine::Node> m_ctaButton;
    engine::Ref<engine::Node> m_nonCtaButton;

    engine::Ref<EnergyManager> m_energyManager;
    double m_secondsRemaining = -1;
    int m_keysRemaining = -1;
    int m_prevKeysRemaining = 0;
    float m_progressTimeSeconds = 1;
};

} // namespace vusk::game
