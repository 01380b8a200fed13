#include "game/rewards/chests/ChestManager.h"

#include "base/Strings.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/rewards/chests/ChestRewardManager.h"
#include "game/rewards/chests/ChestVisualsDatabase.h"
#include "vorlan/core/ZVKLog.h"

namespace vusk::game {

using Vorlan::ZVKLog;

void ChestManager::Describe(engine::Type<ChestManager>& type) {
    type.Field("visuals", &ChestManager::m_visuals);
}

void ChestManager::LoadData(IDataLoader& loader) {
    std::shared_ptr<ChestDatabase> chests;
    std::shared_ptr<PVPChestDatabase> tiers;
    loader.Load(ChestDatabase::ResourcesDataFile, chests);
    loader.Load("Data/PVPChestDatabase", tiers);
    UseTables(chests ? chests : std::make_shared<ChestDatabase>(),
              tiers ? tiers : std::make_shared<PVPChestDatabase>());
}

void ChestManager::UseTables(std::shared_ptr<const ChestDatabase> chests,
                             std::shared_ptr<const PVPChestDatabase> tiers) {
    m_database = std::move(chests);
    m_chestLookup.clear();
    m_chests.clear();
    for (const auto& row : *m_database) {
        auto chest = std::make_shared<Chest>(row);
        m_chestLookup.try_emplace(row->ID(), chest);
        m_chests.push_back(std::move(chest));
    }
    m_tierLookup.assign(tiers->begin(), tiers->end());
    std::ranges::sort(m_tierLookup, {}, [](const auto& row) { return row->LeaderboardTier(); });
}

std::shared_ptr<const ChestDefinition> ChestManager::GetChestDefinition(std::string_view id) const {
    return m_database->GetDefinitionByStringId(id, true);
}

std::shared_ptr<Chest> ChestManager::MakeChest(std::string id, bool DEBUG_stripReward) {
    if (DEBUG_stripReward) {
        id = Replace(id, "_reward", "");
        ZVKLog::Warning("Making chest {0} with the reward suffix taken off", id);
    }
    const auto found = m_chestLookup.find(id);
    if (found == m_chestLookup.end()) {
        ZVKLog::Error("Chest doesn't exist! " + id);
        return nullptr;
    }
    std::shared_ptr<Chest>& chest = found->second;
    if (chest->IsAwaitingCollection()) {
        // Someone is still opening this one: keep its contents and its pending records, and give the row a new chest.
        auto fresh = std::make_shared<Chest>(chest->Definition());
        fresh->SetIsSaveable(chest->IsSaveable());
        std::ranges::replace(m_chests, chest, fresh);
        chest = std::move(fresh);
        return chest;
    }
    if (const auto flow = ManagerCollection::Get<ChestRewardManager>()) {
        flow->RemovePendingReward(chest.get());
    }
    chest->ClearContents();
    return chest;
}

std::shared_ptr<Chest> ChestManager::GetChestForLeaderboardTier(int tier) {
    const PVPChestDefinition* reached = nullptr;
    for (const auto& row : m_tierLookup) {
        if (tier < row->LeaderboardTier()) {
            break;
        }
        reached = row.get();
    }
    return reached ? MakeChest(reached->EventChestID()) : nullptr;
}

const ChestVisualsDatabase& ChestManager::Visuals() const {
    return *m_visuals;
}

} // namespace vusk::game
