/*
 * Runs a popup with two tabs: it picks the opening tab from the badges of the daily login and
 * missions areas, then switches content by index. Closing it also queues a profile save.
 */
#include "game/rewards/missions/views/MissionsPopup.h"

#include "game/app/managers/ManagerCollection.h"
#include "game/audio/AudioManager.h"
#include "game/dungeon/areas/GameAreaManager.h"
#include "game/profile/Profile.h"
#include "game/ui/widgets/UIExtensions.h"

namespace vusk::game {

void MissionsPopup::Tab::Describe(engine::Type<Tab>& type) {
    type.Field("type", &Tab::Type)
        .Field("inactiveButton", &Tab::InactiveButton)
        .Field("activeButton", &Tab::ActiveButton)
        .Field("tabContent", &Tab::TabContent)
        .Field("paperContent", &Tab::PaperContent);
}

void MissionsPopup::Describe(engine::Type<MissionsPopup>& type) {
    type.Base<Popup>()
        .Field("tabs", &MissionsPopup::m_tabs)
        .Action("ShowTab", &MissionsPopup::ShowTab)
        .Action("OnCloseClicked", &MissionsPopup::OnCloseClicked);
}

void MissionsPopup::OnCreate() {
    Popup::OnCreate();
    const auto areas = ManagerCollection::Get<GameAreaManager>();
    bool missionsFirst = false;
    if (areas) {
        const IGameAreaState& daily = areas->GetArea(GameAreas::DailyLogin);
        const IGameAreaState& missions = areas->GetArea(GameAreas::Missions);
        // Missions win when the daily badge ranks below Exclaimation and missions have some badge,
        // or when the daily login is unavailable, whatever the badges. With no badge on either,
        // the daily login opens.
        missionsFirst = (daily.BadgeType() < BadgeTypes::Exclaimation && missions.BadgeType() > BadgeTypes::None) ||
                        !daily.IsAvailable();
    }
    ShowTab(missionsFirst ? static_cast<int>(TabType::Missions) : static_cast<int>(TabType::DailyLogin));
}

void MissionsPopup::ShowTab(int tabIndex) {
    m_shownTab = tabIndex;
    for (std::size_t i = 0; i < m_tabs.size(); ++i) {
        const Tab& tab = m_tabs[i];
        // The index is matched against the place in m_tabs, not against Tab::Type, so the list
        // must keep the order of TabType: daily login at 0, missions at 1. An index outside the
        // list hides all tab contents.
        const bool active = static_cast<int>(i) == tabIndex;
        UIExtensions::SetVisible(tab.ActiveButton, active);
        UIExtensions::SetVisible(tab.TabContent, active);
        UIExtensions::SetVisible(tab.PaperContent, active);
        UIExtensions::SetVisible(tab.InactiveButton, !active);
    }
}

void MissionsPopup::Close() {
    const auto profile = Profile::Instance();
    // The save needs both audio manager and profile; lacking either, the popup still closes.
    if (const auto audio = ManagerCollection::Get<AudioManager>(); audio && profile) {
        profile->QueueSave(audio.Get());
    }
    Popup::Close();
}

} // namespace vusk::game
