#pragma once

#include "engine/scene/Component.h"

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

class ChestCapManager;

/// The count of chests bought today against the daily cap, "3/5". Hidden in editions without a cap.
class GachaLimitPopulator final : public engine::Component {
public:
    static void Describe(engine::Type<GachaLimitPopulator>& type);

    void Refresh();

private:
    void OnStart() override;
    void OnUpdate() override;

    engine::Ref<Vorlan::SmartText> m_text;
    engine::Ref<ChestCapManager> m_cap;
    int m_purchasedCountCached = -1;
};

} // namespace vusk::game
