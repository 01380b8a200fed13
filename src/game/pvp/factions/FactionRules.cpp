/*
 * Decides which school beats which and scales a blow accordingly, without any state.
 */
#include "game/pvp/factions/FactionRules.h"

#include <cmath>

namespace vusk::game {

bool FactionRules::Beats(Faction attacker, Faction defender) {
    switch (attacker) {
    case Faction::Tiger: return defender == Faction::Crane;
    case Faction::Crane: return defender == Faction::Monkey;
    case Faction::Monkey: return defender == Faction::Tiger;
    case Faction::Null: break;
    }
    return false;
}

int FactionRules::ComputeRpsDamage(Faction attacker, Faction defender, int damage, float modifier) {
    if (!Beats(attacker, defender)) {
        return damage;
    }
    // Rounds down: 7 damage at 1.5 is 10.5 and deals 10. Tiger against Crane gets this, Crane
    // against Tiger keeps 7.
    return static_cast<int>(std::floor(modifier * static_cast<float>(damage)));
}

} // namespace vusk::game
