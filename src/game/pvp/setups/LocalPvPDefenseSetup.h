#pragma once

#include "game/pvp/setups/PvPDefenseSetup.h"

namespace vusk::game {

/// The player's own defence as other players meet it, in the location the player defends. When the player picks
/// another location, the next look moves every placement there, room by room; where two land in the same room the
/// later location's wins and the other stands nowhere.
class LocalPvPDefenseSetup final : public PvPDefenseSetup {
public:
    using PvPDefenseSetup::PvPDefenseSetup;

    int ValidateLocationIndex(int location) const override;

private:
    void MoveOnto(int defendedLocation);

    mutable int m_storedIndex = -1;
};

} // namespace vusk::game
