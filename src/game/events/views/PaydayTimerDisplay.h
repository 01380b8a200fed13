#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

/// The time left of the current tournament, or of the special event, written again whenever a whole second passes.
class PaydayTimerDisplay final : public engine::Component {
public:
    static void Describe(engine::Type<PaydayTimerDisplay>& type);

private:
    void OnUpdate() override;

    engine::Ref<Vorlan::SmartText> m_timerText;
    bool m_useSpecialEvent = false;
    int m_lastSeconds = -1;
};

} // namespace vusk::game
