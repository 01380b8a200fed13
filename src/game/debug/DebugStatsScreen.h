#pragma once

#include "game/debug/DebugMenuTab.h"

namespace vusk::engine {
class Text;
}

namespace vusk::game {

class ZVKButton;

/// The player's lifetime figures and the history of their purchases, which it can clear.
class DebugStatsScreen final : public DebugMenuTab {
public:
    static void Describe(engine::Type<DebugStatsScreen>& type);

    void SaveProfile() override {}
    void LoadProfile() override {}

    void Populate();
    void ShowPurchasesButtonPressed();
    void _OnClearPurchaseHistory();

private:
    void OnEnable() override { Populate(); }

    engine::Ref<engine::Text> m_statsText;
    engine::Ref<engine::Text> m_maxRoomUpgradesText;
    engine::Ref<ZVKButton> m_showPurchasesButton;
    engine::Ref<engine::Text> m_purchasesText;
};

} // namespace vusk::game
