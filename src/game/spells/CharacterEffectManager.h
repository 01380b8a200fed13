#pragma once

namespace vusk::game {

/// Keeps the effects that spells have started on characters and on the player, and sums up those that change the
/// economy.
// TODO(spells): no spell runs yet, so no effect adds anything.
class CharacterEffectManager final {
public:
    /// 1 plus the positive wheel multipliers of the running effects.
    static float GlobalWheelMultiplier() { return 1; }
    /// 1 plus the positive prestige multipliers of the running effects.
    static float GlobalDungeonDollarsPrestigeMultiplier() { return 1; }
    /// What the running effects add to the prestige currency of each won PvP raid (`pvp`) or audit.
    static float GlobalDungeonDollarsAddOn(bool /*pvp*/) { return 0; }
    /// 1 plus the positive raid-key bonuses of the running effects.
    static float GlobalBonusRaidKeyMultiplier() { return 1; }
};

} // namespace vusk::game
