#include "game/ui/UserInterfaceManager.h"

#include "game/pvp/PVPDefenseSetupUI.h"

namespace vusk::game {

void UserInterfaceManager::Describe(engine::Type<UserInterfaceManager>& type) {
    type.Field("defenseSetupUI", &UserInterfaceManager::m_defenseSetupUI);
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
    // TODO(ui/bars): hand the flags to the top bar and show the bottom bar by BottomBar, once the bars exist.
}

} // namespace vusk::game
