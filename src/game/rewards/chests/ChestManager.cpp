/*
 * Builds one reusable chest for each row of the chest table, hands it out by id or by leaderboard
 * tier, and checks that the chest tables fit together. LoadData passes what it read to UseTables,
 * which puts the same chest objects into m_chests and m_chestLookup; MakeChest has to keep the two
 * in step when it gives a row a new chest. GetChestForLeaderboardTier finds an id in the sorted
 * tiers and ends in MakeChest. The content check stands apart and reads tables of its own.
 */
#include "game/rewards/chests/ChestManager.h"

#include "base/Strings.h"
#include "game/app/data/DataLoaders.h"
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
    // A table that did not load is replaced by an empty one, because UseTables follows both
    // pointers without a test.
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
        // With a duplicate id the first row keeps the lookup entry; the later chest still joins
        // m_chests, but MakeChest cannot reach it.
        m_chestLookup.try_emplace(row->ID(), chest);
        m_chests.push_back(std::move(chest));
    }
    m_tierLookup.assign(tiers->begin(), tiers->end());
    // GetChestForLeaderboardTier stops at the first tier that is too high, which needs ascending
    // order.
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
    // A reference into the lookup, so that the assignment below changes the row's entry and not a
    // local copy.
    std::shared_ptr<Chest>& chest = found->second;
    if (chest->IsAwaitingCollection()) {
        // Someone is still opening this one: keep its contents and its pending records, and give the row a new chest.
        auto fresh = std::make_shared<Chest>(chest->Definition());
        fresh->SetIsSaveable(chest->IsSaveable());
        // This has to come before the move: it finds the old chest in m_chests by the pointer that
        // the next line overwrites.
        std::ranges::replace(m_chests, chest, fresh);
        chest = std::move(fresh);
        return chest;
    }
    // The records are found through the identifiers in the chest's contents, so they are dropped
    // before the contents are cleared.
    if (const auto flow = ManagerCollection::Get<ChestRewardManager>()) {
        flow->RemovePendingReward(chest.get());
    }
    chest->ClearContents();
    return chest;
}

std::shared_ptr<Chest> ChestManager::GetChestForLeaderboardTier(int tier) {
    const PVPChestDefinition* reached = nullptr;
    // With tiers 1, 5 and 10, a request for 7 passes 1 and 5, stops at 10 and gives the chest of
    // 5; a request for 0 stops at once and gives null.
    for (const auto& row : m_tierLookup) {
        if (tier < row->LeaderboardTier()) {
            break;
        }
        reached = row.get();
    }
    return reached ? MakeChest(reached->EventChestID()) : nullptr;
}

void ChestManager::CheckContent() const {
    ResourceDataLoader builtIn;
    const auto rewards = builtIn.Load<RewardDatabase>(RewardDatabase::ResourcesDataFile);
    const auto chests = builtIn.Load<ChestDatabase>(ChestDatabase::ResourcesDataFile);
    const auto free = builtIn.Load<FreeChestDatabase>("Data/FreeChestDatabase");
    const auto keys = builtIn.Load<PVPKeyChestDatabase>("Data/PVPKeyChestDatabase");
    const auto tiers = builtIn.Load<PVPChestDatabase>("Data/PVPChestDatabase");
    if (!rewards || !chests || !free || !keys || !tiers) {
        throw std::runtime_error("The chests need their reward, chest, free-chest, key-chest and prize-tier tables");
    }
    CheckTables(*rewards, *chests, *free, *keys, *tiers);
}

namespace {

// The message is built before the call even when the rule holds, so a caller must not use in it a
// pointer or index that the rule itself is testing.
void Require(bool rule, const std::string& problem) {
    if (!rule) {
        throw std::runtime_error(problem);
    }
}

bool GivesCollectables(const RewardDefinition& reward) {
    return !reward.CreateListOfCharacterRewardOptions().empty() || !reward.CreateListOfTrapRewardOptions().empty() ||
           !reward.CreateListOfSpellRewardOptions().empty() || !reward.CreateListOfPetRewardOptions().empty() ||
           !reward.CreateListOfArtifactOptions().empty();
}

} // namespace

void ChestManager::CheckTables(const RewardDatabase& rewards, const ChestDatabase& chests,
                               const FreeChestDatabase& free, const PVPKeyChestDatabase& keys,
                               const PVPChestDatabase& tiers) {
    Require(rewards.Count() > 0, "The reward table needs a first row, which stands in for unknown rewards");
    const RewardDefinition& fallback = *rewards[0];
    Require(
        fallback.SoftCurrencyMax() <= 100 && fallback.SoftCurrencyMinutesMax() <= 0 &&
            fallback.PremiumCurrencyMax() <= 0 && fallback.PrestigeCurrencyMax() <= 0 &&
            fallback.RaidKeysCurrencyMax() <= 0 && fallback.PoisonCurrencyMax() <= 0 && !GivesCollectables(fallback),
        "The first reward stands in for every unknown reward id, so it gives no more than 100 gold: " + fallback.ID());
    for (const auto& chest : chests) {
        const auto reward = rewards.GetDefinitionByStringId(chest->RewardID(), false);
        Require(reward != nullptr, "Chest " + chest->ID() + " names the reward " + chest->RewardID() +
                                       ", which does not exist, and would give the fallback");
        Require(chest->GetChestMode() != ChestMode::AuditRaid || reward->PrestigeCurrencyMax() <= 0,
                "Audit chest " + chest->ID() + " gives prestige of its own, which the audit already pays");
    }
    const auto requireChest = [&chests](const std::string& id, std::string_view where) {
        Require(chests.GetDefinitionByStringId(id, false) != nullptr,
                std::string(where) + " names the chest " + id + ", which does not exist");
    };
    float weights = 0;
    for (const auto& row : free) {
        requireChest(row->ID(), "The free-chest table");
        // A negative weight counts as 0 and cannot cancel a good row: weights of -5 and 2 add up
        // to 2, which passes.
        weights += std::max(0.0f, row->Weighting());
    }
    Require(free.Count() > 0 && weights > 0, "The free-chest table needs a row that can be picked");
    for (int step = 0; step < keys.Count(); ++step) {
        requireChest(keys[step]->KeyChestId(), "The key-chest ladder");
        // A plain test instead of Require, whose message would read step - 1 on the first step
        // too. Just neighbours are compared: A, B, A passes, while A, A throws.
        if (step > 0 && keys[step]->KeyChestId() == keys[step - 1]->KeyChestId()) {
            throw std::runtime_error("Key-chest steps " + keys[step - 1]->ID() + " and " + keys[step]->ID() +
                                     " are the same chest");
        }
    }
    for (const auto& tier : tiers) {
        requireChest(tier->EventChestID(), "The prize tiers");
    }
}

const ChestVisualsDatabase& ChestManager::Visuals() const {
    return *m_visuals;
}

} // namespace vusk::game
