#pragma once

#include "engine/scene/Component.h"
#include "game/app/data/IDataLoader.h"
#include "game/pvp/PVPChestDefinition.h"
#include "game/rewards/chests/Chest.h"
#include "game/rewards/chests/FreeChestManager.h"
#include "game/rewards/chests/RewardDefinition.h"

#include <unordered_map>

namespace vusk::game {

class ChestVisualsDatabase;

/// Owns the chest table and one chest for each row, which every feature that gives a chest asks for by id
/// (MakeChest), and the tiers at which tournaments pay their chests.
///
/// A row's chest is handed out again and again, emptied each time, until the next data load makes new ones. Only a
/// chest whose contents still wait to be collected is left alone: the row then gets a chest of its own, so that a
/// second request cannot take what the player is opening.
class ChestManager final : public engine::Component, public IDataLoadable {
public:
    static void Describe(engine::Type<ChestManager>& type);

    void LoadData(IDataLoader& loader) override;

    const std::vector<std::shared_ptr<Chest>>& AllChests() const { return m_chests; }
    /// Null, with a warning, for an id that names no row.
    std::shared_ptr<const ChestDefinition> GetChestDefinition(std::string_view id) const;
    /// The row's chest, empty; null for an id that names no row. With `DEBUG_stripReward` every "_reward" is first
    /// taken out of the id.
    std::shared_ptr<Chest> MakeChest(std::string id, bool DEBUG_stripReward = false);
    /// The chest of the highest tier at or below `tier`; null below the lowest.
    std::shared_ptr<Chest> GetChestForLeaderboardTier(int tier);

    const ChestVisualsDatabase& Visuals() const;

    /// Refuses chest content that would break quietly: see CheckTables.
    void CheckContent() const override;
    /// Throws runtime_error when a chest names a reward that does not exist (it would give the fallback), when the
    /// fallback gives more than a pocketful, when an audit's chest gives prestige of its own (the audit pays that),
    /// when two neighbouring steps of the key-chest ladder are one chest, or when a free chest or prize tier names a
    /// chest that does not exist.
    static void CheckTables(const RewardDatabase& rewards, const ChestDatabase& chests, const FreeChestDatabase& free,
                            const PVPKeyChestDatabase& keys, const PVPChestDatabase& tiers);

    /// For tests and tools: replaces what a data load would read.
    void UseTables(std::shared_ptr<const ChestDatabase> chests, std::shared_ptr<const PVPChestDatabase> tiers);

private:
    engine::Ref<ChestVisualsDatabase> m_visuals;
    std::shared_ptr<const ChestDatabase> m_database = std::make_shared<ChestDatabase>();
    std::vector<std::shared_ptr<Chest>> m_chests;
    std::unordered_map<std::string, std::shared_ptr<Chest>> m_chestLookup;
    std::vector<std::shared_ptr<const PVPChestDefinition>> m_tierLookup;
};

} // namespace vusk::game
