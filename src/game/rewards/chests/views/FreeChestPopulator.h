#pragma once

#include "engine/scene/Component.h"

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

class FreeChestManager;
class ZVKButton;

/// The free chest's cell: the time until the next chest, or a button that opens the one that is ready, and a button
/// that shows what it may hold.
class FreeChestPopulator final : public engine::Component {
public:
    static void Describe(engine::Type<FreeChestPopulator>& type);

    void OpenChest();
    void OpenChestInfo();

private:
    void OnStart() override;
    void OnUpdate() override;
    void Refresh();

    engine::Ref<Vorlan::SmartText> m_timerText;
    engine::Ref<ZVKButton> m_collectButton;
    engine::Ref<engine::Node> m_readyLook;
    engine::Ref<FreeChestManager> m_manager;
    bool m_showingTimer = false;
};

} // namespace vusk::game
