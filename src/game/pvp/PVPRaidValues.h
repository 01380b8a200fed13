#pragma once

namespace vusk::game {

/// The tuning of attacks on other players' dungeons, as far as the game reads it so far.
// TODO(pvp): the rest of the row (rewards, timers, trophies), and reading it from game data.
struct PVPRaidValues {
    /// Seconds before an attack may send a card of that rarity again.
    float SpellCardCooldownSecondsCommon = 0;
    float SpellCardCooldownSecondsRare = 0;
    float SpellCardCooldownSecondsEpic = 0;
    /// Seconds before an attack may send another raider of that rarity.
    float RadierCooldownSecondsCommon = 0;
    float RaiderCooldownSecondsRare = 0;
    float RaiderCooldownSecondsEpic = 0;
};

} // namespace vusk::game
