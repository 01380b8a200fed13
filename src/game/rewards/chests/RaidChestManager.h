#pragma once

#include "engine/scene/Component.h"
#include "game/app/data/IDataLoader.h"
#include "game/app/managers/IInitialised.h"
#include "game/profile/IProfileDelegate.h"
#include "game/pvp/PVPChestDefinition.h"
#include "game/rewards/chests/ChestDefinition.h"

namespace vusk::game {

class Chest;

/// The ladder of chests that raid keys buy during a tournament, one after another. The game server decides when the
/// next may be opened: a purchase asks it first and takes the unlock time it answers. A new tournament starts the
/// ladder again.
class RaidChestManager final : public engine::Component,
                               public IInitialised,
                               public IDataLoadable,
                               public IProfileDelegate {
public:
    static constexpr std::string_view PROFILE_KEY = "RaidChestManager";

    /// The last row once every chest has been bought; null for an empty ladder.
    std::shared_ptr<const PVPKeyChestDefinition> GetCurrentChestDefinition() const;
    std::shared_ptr<const PVPKeyChestDefinition> GetNextChestDefinition() const;
    /// The current row's chest, made anew on each read.
    std::shared_ptr<Chest> CurrentChest() const;
    bool HasPurchasedAllChests() const { return m_chestIndex >= static_cast<int>(m_chests.size()); }
    /// Seconds until the server lets the next chest open, by the server's clock.
    double TimeRemaining() const;
    bool IsTimerActive() const { return TimeRemaining() > 0; }
    bool ChestAvailable() const { return m_resetTimestamp >= 0; }
    int EventID() const { return m_eventId; }
    int ChestIndex() const { return m_chestIndex; }
    bool CanAffordPurchase() const;

    /// Asks the server, and buys the chest when it agrees; nothing changes when the call fails.
    engine::Routine PurchaseChestRoutine(std::shared_ptr<Chest> chest);
    void _PurchaseChest(std::shared_ptr<Chest> chest);
    void IncrementChest();
    void CheckForEventChange();
    void ResetAll();
    void SetTimestamp(double timestamp) { m_resetTimestamp = timestamp; }
    void SetChestIndex(int index) { m_chestIndex = index; }

    void Initialise() override;
    void Shutdown() override;
    void LoadData(IDataLoader& loader) override;
    std::string Id() const override { return "RaidChestManager"; }
    void SaveProfile() override;
    void LoadProfile() override;
    void PostLoadProfile() override {}

    /// For tests: replaces what a data load would read.
    void UseTable(const PVPKeyChestDatabase& table);

private:
    std::shared_ptr<const ChestDefinition> CurrentChestRow() const;
    void QueueSave();

    std::vector<std::shared_ptr<const PVPKeyChestDefinition>> m_chests;
    int m_chestIndex = 0;
    int m_eventId = -1;
    double m_resetTimestamp = 0;
};

} // namespace vusk::game
