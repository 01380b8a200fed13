#include "game/ui/UserInterfaceManager.h"

#include "game/pvp/PVPDefenseSetupUI.h"
#include "game/ui/bars/BottomBar.h"
#include "game/ui/bars/TopBar.h"

namespace vusk::game {

void UserInterfaceManager::Describe(engine::Type<UserInterfaceManager>& type) {
    type.Field("topbar", &UserInterfaceManager::m_topbar)
        .Field("bottombar", &UserInterfaceManager::m_bottombar)
        .Field("defenseSetupUI", &UserInterfaceManager::m_defenseSetupUI);
}

void UserInterfaceManager::Initialise() {
    if (auto* bar = m_topbar.Get()) {
        bar->Initialise();
    }
}

void UserInterfaceManager::Shutdown() {
    if (auto* bar = m_topbar.Get()) {
        bar->Shutdown();
    }
}

void UserInterfaceManager::SetUIState(UIStateFlags flags) {
    Apply(m_inRemoteDungeon ? UIStateFlags::None : flags);
}

void UserInterfaceManager::ForceSetUIState(UIStateFlags flags) {
    Apply(flags);
}

void UserInterfaceManager::SetInRemoteDungeon(bool value) {
    m_inRemoteDungeon = value;
    if (value) {
        Apply(UIStateFlags::None);
    }
}

void UserInterfaceManager::Apply(UIStateFlags flags) {
    m_currentFlags = flags;
    if (auto* bar = m_topbar.Get()) {
        bar->SetState(flags);
    }
    if (auto* bar = m_bottombar.Get()) {
        bar->Show((flags & UIStateFlags::BottomBar) != UIStateFlags::None);
    }
}

} // namespace vusk::game
