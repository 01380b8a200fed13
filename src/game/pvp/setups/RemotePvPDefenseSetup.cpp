/*
 * Maps an opponent's locations onto the defended one in their record, if it names one.
 */
#include "game/pvp/setups/RemotePvPDefenseSetup.h"

namespace vusk::game {

bool RemotePvPDefenseSetup::LoadRemoteDungeon(const AppServer::UserState& userState) {
    // Set before the base load, so placements made during it are already mapped.
    m_defenseLocationIndex = userState.dloc;
    return PvPDefenseSetup::LoadRemoteDungeon(userState);
}

int RemotePvPDefenseSetup::ValidateLocationIndex(int location) const {
    if (location == -1) {
        return -1;
    }
    return m_defenseLocationIndex != -1 ? m_defenseLocationIndex : location;
}

} // namespace vusk::game
