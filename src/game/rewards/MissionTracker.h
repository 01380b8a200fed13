#pragma once

namespace vusk::game {

class CurrencyGenerator;
class ICollectable;

/// Hears what the player does, for the missions that count it.
// TODO(rewards): there are no missions yet, so nothing counts.
class MissionTracker {
public:
    /// The tracker of the mission manager, or null without one.
    static MissionTracker* Get() { return nullptr; }

    void OnPrestiged() {}
    void UnlockAllPerks() {}
    void SuperChargerMaxGained() {}
    /// A chest was prepared for the player, by any feature.
    void OnChestOpened() {}
    /// A room's count changed, and with it its output per second by `outputPerSecondChange`.
    void OnRoomCountChanged(CurrencyGenerator& /*generator*/, double /*outputPerSecondChange*/) {}
    void OnOwnNewICollectable(const ICollectable& /*collectable*/) {}
    void OnICollectableLevelUp(const ICollectable& /*collectable*/, int /*levels*/) {}
    /// How many monsters stand in rooms now.
    void RoomsOccupied(int /*count*/) {}
    void OnArtifactPurchased() {}
    void OnArtifactUpgraded() {}
    /// Every day of a daily-login calendar has been claimed.
    void DailyLoginStreak() {}
    /// An audit of the player's dungeon ended without a chest: the heroes got through, or the loop had none.
    void PlayerLostPVE() {}
};

} // namespace vusk::game
