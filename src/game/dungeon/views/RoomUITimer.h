#pragma once

#include "engine/scene/Component.h"

namespace vusk::engine {
class Image;
}

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::engine {
class Animator;
}

namespace vusk::game {

class CurrencyGenerator;

/// A bought room's cycle: the gold that one cycle pays, the seconds left and a bar that fills, or, for a room faster
/// than two cycles a second, a full bar and its gold per second. A room's cycle that ends plays `payAnimator`'s "Pay".
///
/// Texts are written only when their value changes. A missing widget is reported once per refresh and nothing is drawn.
class RoomUITimer final : public engine::Component {
public:
    static void Describe(engine::Type<RoomUITimer>& type);

    static constexpr double SUPER_SPEED_THRESHOLD = 0.5;

    void Initialise(CurrencyGenerator& generator);
    void EnableUI(bool enabled);
    void Refresh();
    bool IsValid() const;
    bool IsSuperSpeed() const;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void Step();

    engine::Ref<Vorlan::SmartText> m_goldOutput;
    engine::Ref<Vorlan::SmartText> m_timer;
    engine::Ref<engine::Image> m_timerSlider;
    engine::Ref<engine::Node> m_timerSuperSpeed;
    engine::Ref<engine::Animator> m_payAnimator;
    CurrencyGenerator* m_generator = nullptr;
    bool m_wasSuperSpeed = false;
    double m_lastKnownInterval = -1.0;
    int m_lastSeconds = -1;
    double m_lastShare = 0;
};

} // namespace vusk::game
