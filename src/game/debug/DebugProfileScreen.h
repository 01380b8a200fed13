#pragma once

#include "game/debug/DebugMenuTab.h"

namespace vusk::game {

/// The dungeon and the profile as a whole: locations and rooms bought for nothing, a save now, the cloud's saves or
/// the whole profile deleted for a fresh start, and presents on demand.
class DebugProfileScreen final : public DebugMenuTab {
public:
    static void Describe(engine::Type<DebugProfileScreen>& type);

    void SaveProfile() override {}
    void LoadProfile() override {}

    void UnlockAllLocations();
    void BuyAllRooms();
    /// Every location before `index` with all its rooms, then the one at `index` with its first room.
    void UnlockLocation(int index);
    void SaveProfilePressed();
    void DeleteCloudSaves();
    /// Forgets everything that this device holds of the player and quits: the next start is a first one.
    void DeleteProfilePressed();
    void SpawnStandaredPresent();
    void SpawnIVIPresent();
};

} // namespace vusk::game
