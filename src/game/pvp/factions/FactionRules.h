#pragma once

#include "game/pvp/factions/Faction.h"

namespace vusk::game {

/// How the schools weigh on a blow. Pure rules, so that damage can be worked out without the faction manager.
class FactionRules {
public:
    /// What a blow is multiplied by when the attacker's school beats the defender's, unless set otherwise.
    static constexpr float DEFAULT_ATTACK_MODIFIER = 1.5F;

    /// Whether `attacker` beats `defender`. Never true for `Null` on either side.
    static bool Beats(Faction attacker, Faction defender);

    /// The damage that a blow of `damage` deals: floor(modifier × damage) when the attacker's school beats the
    /// defender's, else the damage unchanged.
    static int ComputeRpsDamage(Faction attacker, Faction defender, int damage,
                                float modifier = DEFAULT_ATTACK_MODIFIER);
};

} // namespace vusk::game
