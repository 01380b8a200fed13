#pragma once

#include "game/pvp/setups/PvPDefenseSetup.h"

namespace vusk::game {

/// The dungeon of the opponent under attack. When their record names a defended location, every monster and trap
/// stands there, whatever location it lists; otherwise each keeps its own.
class RemotePvPDefenseSetup final : public PvPDefenseSetup {
public:
    using PvPDefenseSetup::PvPDefenseSetup;

    bool LoadRemoteDungeon(const AppServer::UserState& userState) override;
    int ValidateLocationIndex(int location) const override;

private:
    int m_defenseLocationIndex = -1;
};

} // namespace vusk::game
