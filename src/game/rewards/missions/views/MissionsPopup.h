#pragma once

#include "engine/scene/Ref.h"
#include "game/ui/Popup.h"

#include <vector>

namespace vusk::game {

/// The missions popup: the daily-login calendar on one tab and the mission list on the other. It opens on the list
/// when only missions have something to collect, or when the daily login is not available.
class MissionsPopup final : public Popup {
public:
    VUSK_NESTED_ENUM(TabType, DailyLogin = 0, Missions = 1);

    /// One tab: its button in both looks and what it shows.
    struct Tab {
        static void Describe(engine::Type<Tab>& type);

        TabType Type = TabType::DailyLogin;
        engine::Ref<engine::Node> InactiveButton;
        engine::Ref<engine::Node> ActiveButton;
        engine::Ref<engine::Node> TabContent;
        engine::Ref<engine::Node> PaperContent;
    };

    static void Describe(engine::Type<MissionsPopup>& type);

    /// Shows the tab at that place in the list and hides the others.
    void ShowTab(int tabIndex);
    int ShownTab() const { return m_shownTab; }
    void OnCloseClicked() { Close(); }
    void Close() override;

private:
    void OnCreate() override;

    std::vector<Tab> m_tabs;
    int m_shownTab = -1;
};

} // namespace vusk::game
