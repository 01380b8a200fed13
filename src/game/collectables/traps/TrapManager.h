#pragma once

#include "base/Event.h"
#include "engine/scene/Component.h"
#include "game/app/data/IDataLoader.h"
#include "game/app/managers/IInitialised.h"
#include "game/app/managers/IUpdatable.h"
#include "game/collectables/ICollectableManager.h"
#include "game/collectables/traps/Trap.h"
#include "game/collectables/traps/TrapTables.h"
#include "game/profile/IProfileDelegate.h"

#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vusk::game {

class Raid;

/// Owns every trap the player can have: one per ownable row of the trap table, in table order, for the whole run
/// (`shared_ptr`); set-ups, collections and screens keep weak links. It reads the six trap tables, saves and loads
/// the traps, unlocks the starting traps of a location and sells refills for gems.
///
/// A table that is missing counts as empty; the content check refuses tables that would break the game quietly.
class TrapManager final : public engine::Component,
                          public ICollectableManager,
                          public IDataLoadable,
                          public IInitialised,
                          public IProfileDelegate,
                          public IUpdatable {
public:
    static constexpr std::string_view TRAP_TABLE = "Data/TrapDatabase";
    static constexpr std::string_view LEVEL_TABLE = "Data/TrapLevelDatabase";
    static constexpr std::string_view CHARGE_TABLE = "Data/TrapChargeDatabase";
    static constexpr std::string_view RETRIGGER_TABLE = "Data/TrapRetriggerDatabase";
    static constexpr std::string_view UNLOCK_TABLE = "Data/TrapUnlockDatabase";
    static constexpr std::string_view VISUAL_TABLE = "Data/TrapVisualDatabase";

    void Initialise() override;
    void Shutdown() override;

    void LoadData(IDataLoader& loader) override;
    /// Refuses tables that load but would break the game: see CheckTables.
    void CheckContent() const override;
    /// Throws ContentError, or runtime_error for a rule over several tables. `spellTables`, and any of its tables, may
    /// be null.
    static void CheckTables(const TrapTables& tables, const CharacterTables* spellTables);
    /// For tests and tools: replaces the tables and makes the traps anew.
    void UseTables(std::shared_ptr<const TrapTables> tables);
    /// Never null; empty tables until they have been loaded.
    const std::shared_ptr<const TrapTables>& Tables() const { return m_tables; }

    std::string Id() const override { return "TrapManager"; }
    void SaveProfile() override;
    void LoadProfile() override;
    /// The owned traps take the charges that came back while the player was away.
    void PostLoadProfile() override;
    /// Traps are stepped by their collection. Here, saves that waited for the player to come home are asked again.
    void UpdateTime(double deltaTime) override;
    void AddTime(double /*deltaTime*/) override {}

    const std::vector<std::shared_ptr<Trap>>& Traps() const { return m_traps; }
    std::vector<std::shared_ptr<ICollectable>> Collectables() const override;
    std::shared_ptr<ICollectable> GetCollectableById(std::string_view id) const override;
    /// Null, with an error, for an identifier that names no trap.
    std::shared_ptr<Trap> GetTrapByStringId(std::string_view id) const;
    /// A new trap of that row and level, which the manager does not keep; null for an unknown identifier.
    std::shared_ptr<Trap> CreateTrap(std::string_view trapId, int level) const;
    std::shared_ptr<Trap> CreateTrap(std::shared_ptr<const TrapDefinition> definition, int level) const;

    /// Makes available every trap that comes with the location at `environmentIndex`, quietly.
    void UnlockStartingTraps(int environmentIndex);
    /// Fills the trap for gems, or offers more gems when the wallet is short.
    void RechargeTrap(Trap& trap, std::string_view cause);

    std::vector<std::shared_ptr<Trap>> GetUnmaxedTraps() const;
    int GetUnmaxedCollectablesCount() const;
    /// Those not yet available (locked), below their highest level.
    std::vector<std::shared_ptr<Trap>> GetUnlockedCollectables() const;
    std::vector<std::shared_ptr<Trap>> GetOwnedTraps() const;
    int OwnedTrapsCount() const;
    /// With `ignoreSeenInCollection`, only those that the collection has not shown yet.
    int NewTrapCount(bool ignoreSeenInCollection) const;
    int ReadyToLevelTrapCount() const;
    void MarkAllSeenInCollection();

    void OnTrapPurchasedEvent(Trap& trap, int upgradeAmount) { OnTrapPurchased.Raise(trap, upgradeAmount); }
    void OnTrapNewStatus() { OnNewStatusChanged.Raise(); }

    /// Some trap's new mark or lock state changed.
    Event<> OnNewStatusChanged;
    /// A trap gained that many levels.
    Event<Trap&, int> OnTrapPurchased;

private:
    void CreateTraps();
    void OnPrestige() {}
    void CleanUpTraps(Raid& raid);
    void RecastTrapPassives(Raid& raid);

    std::shared_ptr<const TrapTables> m_tables = std::make_shared<TrapTables>();
    std::vector<std::shared_ptr<Trap>> m_traps;
    std::unordered_map<std::string, std::shared_ptr<Trap>> m_trapLookup;
};

} // namespace vusk::game
