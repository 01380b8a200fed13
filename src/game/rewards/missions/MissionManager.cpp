/*
 * Turns rows of the mission table into live missions, pays out finished stages and keeps the
 * missions badge in step. UseTable builds the list, LoadProfile then restores progress and
 * connects the achievement listener, and the tracker started by Initialise drives progress through
 * UpgradeMission. An upgrade comes back here through the mission's events as a badge refresh or an
 * achievement update. CollectReward leads from a finished stage to the wallets and a queued save.
 * The Check methods test table content and touch no live mission.
 */
#include "game/rewards/missions/MissionManager.h"

#include "engine/Engine.h"
#include "engine/Time.h"
#include "game/app/data/DataLoaders.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/dungeon/areas/GameAreaManager.h"
#include "game/profile/Profile.h"
#include "game/rewards/chests/RewardDefinition.h"
#include "game/rewards/chests/RewardManager.h"
#include "game/rewards/missions/AchievementManager.h"
#include "game/rewards/missions/MissionTracker.h"
#include "vorlan/core/ZVKLog.h"

#include <set>
#include <stdexcept>

namespace vusk::game {

using Type = MissionDefinition::Type;

void MissionManager::Describe(engine::Type<MissionManager>& type) {
    type.Field("tracker", &MissionManager::m_tracker);
}

const std::vector<Mission*>& MissionManager::GetMissions(Type typeFlags) {
    m_tmpMissionCache.clear();
    for (const auto& mission : m_missions) {
        // A row carries one kind and the mask may hold several, so TapRaiders | TotalTaps selects
        // missions of either kind, each of them once. NONE as a mask selects nothing.
        if ((mission->Definition().MissionType() & typeFlags) != Type::NONE) {
            m_tmpMissionCache.push_back(mission.get());
        }
    }
    return m_tmpMissionCache;
}

bool MissionManager::UpgradeMission(Mission& mission, double amount) {
    // The comparison drops zero and negative amounts, and NaN too, before the mission sees them;
    // the result is then false.
    return amount > 0 && mission.Upgrade(amount);
}

void MissionManager::ResetMission(Mission& mission) {
    mission.Reset();
    mission.SaveProfile();
}

Mission* MissionManager::FindMission(std::string_view id) const {
    for (const auto& mission : m_missions) {
        if (mission->Id() == id) {
            return mission.get();
        }
    }
    return nullptr;
}

// Returns false only when nothing can be claimed. A missing reward row is logged, but the stage
// still counts as collected and the result is true.
bool MissionManager::CollectReward(Mission& mission) {
    if (!mission.CanClaimReward()) {
        return false;
    }
    // The id is copied before the claim, because claiming counts the stage as collected and the
    // current reward may then be that of another stage.
    const std::string rewardId = mission.CurrentRewardId();
    mission.CollectReward();
    const auto rewards = ManagerCollection::Get<RewardManager>();
    const auto profile = Profile::Instance();
    if (!rewardId.empty() && rewards && profile) {
        const auto found = rewards->RewardLookup().find(rewardId);
        if (found != rewards->RewardLookup().end()) {
            const RewardDefinition& row = *found->second;
            auto& random = engine::GameRandom();
            const auto context = EconomyTracking::Context::Missions;
            // A minimum of zero or less means the row does not pay this currency, whatever its
            // maximum. A maximum at or below the minimum pays the minimum: 100 and 0 pay exactly
            // 100.
            if (row.SoftCurrencyMin() > 0) {
                const double gold = row.SoftCurrencyMin() < row.SoftCurrencyMax()
                                        ? random.Range(static_cast<float>(row.SoftCurrencyMin()),
                                                       static_cast<float>(row.SoftCurrencyMax()))
                                        : row.SoftCurrencyMin();
                profile->GetWallet(Currency::SoftCurrency).Add(gold, context);
            }
            const auto whole = [&](int min, int max, Currency currency) {
                if (min > 0) {
                    // Integer draws get max + 1 as their upper bound to keep max itself within
                    // reach: a range of 2 to 5 calls Range(2, 6).
                    profile->GetWallet(currency).Add(min < max ? random.Range(min, max + 1) : min, context);
                }
            };
            whole(row.PremiumCurrencyMin(), row.PremiumCurrencyMax(), Currency::PremiumCurrency);
            whole(row.PrestigeCurrencyMin(), row.PrestigeCurrencyMax(), Currency::PrestigeCurrency);
        } else {
            Vorlan::ZVKLog::Error("MissionManager::CollectReward | No reward " + rewardId + " for " + mission.Id());
        }
    }
    // Another mission, or a later stage of this one, may still hold a reward, so the badge is
    // worked out afresh and not simply cleared.
    RefreshMissionCTA();
    if (profile) {
        // The wallets have queued themselves; the mission's count goes into the same save.
        profile->QueueSave(&mission);
    }
    return true;
}

void MissionManager::RefreshMissionCTA() {
    const bool waiting = std::ranges::any_of(m_missions, [](const auto& mission) { return mission->CanClaimReward(); });
    const auto areas = m_gameAreaManager ? m_gameAreaManager : ManagerCollection::Get<GameAreaManager>();
    if (areas) {
        areas->BadgeArea(GameAreas::Missions, waiting ? BadgeTypes::Exclaimation : BadgeTypes::None, -1);
    }
}

void MissionManager::OnMissionStageChange(Mission& mission) {
    const auto achievements =
        m_achievementManager ? m_achievementManager : ManagerCollection::Get<AchievementManager>();
    if (achievements) {
        achievements->UpdateMission(mission.Id(), mission.CurrentStageIndex());
    }
}

void MissionManager::Attach(Mission& mission) {
    // Removing first keeps each listener single. UseTable has already added the badge listener
    // once, and without any removal a single upgrade would refresh the badge twice.
    Detach(mission);
    mission.OnMissionStageChanged.Add(this, &MissionManager::OnMissionStageChange);
    mission.OnMissionUpgraded.Add(this, &MissionManager::RefreshMissionCTA);
}

void MissionManager::Detach(Mission& mission) {
    mission.OnMissionStageChanged.Remove(this, &MissionManager::OnMissionStageChange);
    mission.OnMissionUpgraded.Remove(this, &MissionManager::RefreshMissionCTA);
}

void MissionManager::Initialise() {
    if (m_tracker) {
        m_tracker->Initialise(*this);
    }
    m_gameAreaManager = ManagerCollection::Get<GameAreaManager>();
    m_achievementManager = ManagerCollection::Get<AchievementManager>();
}

void MissionManager::Shutdown() {
    if (m_tracker) {
        m_tracker->Shutdown();
    }
}

void MissionManager::LoadData(IDataLoader& loader) {
    std::shared_ptr<MissionDatabase> table;
    loader.Load("Data/MissionDatabase", table);
    // A failed load yields an empty table, which clears the missions instead of leaving those of
    // an earlier load in place.
    UseTable(table ? *table : MissionDatabase());
}

void MissionManager::UseTable(const MissionDatabase& table) {
    for (const auto& mission : m_missions) {
        Detach(*mission);
    }
    m_missions.clear();
    // These raw pointers refer to objects that m_missions owns, so both lists are emptied
    // together; OnUpdate would otherwise call into destroyed missions.
    m_updatableMissions.clear();
    for (const auto& row : table) {
        if (!row->IsUsed()) {
            continue;
        }
        auto mission = MissionFactory::CreateMission(row);
        // Only the badge listens from here on. The achievement listener waits for LoadProfile, so
        // stage changes before the profile is restored do not reach the achievements.
        mission->OnMissionUpgraded.Add(this, &MissionManager::RefreshMissionCTA);
        // The cast has to come before the move below, which leaves the local pointer null. Moving
        // the owner does not move the mission, so the stored address stays valid.
        if (auto* updatable = dynamic_cast<IUpdatableMission*>(mission.get())) {
            m_updatableMissions.push_back(updatable);
        }
        m_missions.push_back(std::move(mission));
    }
}

void MissionManager::SaveProfile() {
    for (const auto& mission : m_missions) {
        mission->SaveProfile();
    }
}

void MissionManager::LoadProfile() {
    for (const auto& mission : m_missions) {
        // The listeners are off while the saved state is read, so that any event raised by
        // restoring neither refreshes the badge nor reports a stage.
        Detach(*mission);
        mission->LoadProfile();
        Attach(*mission);
    }
    const auto achievements =
        m_achievementManager ? m_achievementManager : ManagerCollection::Get<AchievementManager>();
    // One full check after the last mission is restored stands in for the stage reports that were
    // held back.
    if (achievements) {
        achievements->StartRoutine(achievements->CheckAllAchievements());
    }
}

void MissionManager::OnUpdate() {
    const float step = engine::Time::Delta();
    for (IUpdatableMission* mission : m_updatableMissions) {
        mission->Update(step);
    }
}

void MissionManager::CheckContent() const {
    ResourceDataLoader builtIn;
    const auto missions = builtIn.Load<MissionDatabase>("Data/MissionDatabase");
    const auto rewards = builtIn.Load<RewardDatabase>(RewardDatabase::ResourcesDataFile);
    if (!missions || !rewards) {
        throw std::runtime_error("The missions need their table and the reward table");
    }
    CheckTables(*missions, *rewards);
    const auto characters = builtIn.Load<CharacterDatabase>("Data/CharacterDatabase");
    if (!characters) {
        throw std::runtime_error("The missions that count monsters by type need the character table");
    }
    CheckMonsterTypes(*missions, *characters);
}

void MissionManager::CheckMonsterTypes(const MissionDatabase& missions, const CharacterDatabase& characters) {
    // The type is compared exactly as the character table writes it, so a row that names it otherwise never counts.
    std::set<std::string> types;
    for (const auto& character : characters) {
        types.insert(character->MonsterType());
    }
    for (const auto& row : missions) {
        if (row->IsUsed() && row->MissionType() == Type::DestroyRaiderType) {
            row->Require(types.contains(row->TypeParameter()),
                         "No monster is of the type " + row->TypeParameter() + " that this mission counts");
        }
    }
}

void MissionManager::CheckTables(const MissionDatabase& missions, const RewardDatabase& rewards) {
    // The types whose tracker compares the parameter; the others ignore it.
    constexpr Type narrowed = Type::UpgradeRoomsTo | Type::UpgradeLocation | Type::DestroyRaiderType |
                              Type::UpgradeMonstersToLevel | Type::UnlockLocation | Type::UpgradeTrapsToLevel |
                              Type::UpgradeSpellCardsToLevel | Type::CompletedMastersOfArea | Type::RoomsOccupied |
                              Type::VuskCustomConditions;
    for (const auto& row : missions) {
        if (!row->IsUsed()) {
            continue;
        }
        const auto& values = row->Values();
        const auto& rewardIds = row->RewardIds();
        row->Require(!values.empty(), "A mission needs at least one stage");
        // is_sorted alone lets equal neighbours pass; adjacent_find catches them. 10, 25, 50 is
        // accepted, while 10, 25, 25 and 10, 5 are refused.
        row->Require(std::ranges::is_sorted(values) && std::ranges::adjacent_find(values) == values.end(),
                     "Stage values are totals and must rise");
        row->Require(rewardIds.size() == values.size(), "Each stage needs its own reward");
        row->Require(std::set<std::string>(rewardIds.begin(), rewardIds.end()).size() == rewardIds.size(),
                     "Each stage needs a reward of its own, not another stage's");
        row->Require(row->MissionType() != Type::NONE && IsDefined(row->MissionType()),
                     "A mission counts exactly one kind of event");
        const bool wantsParameter = (row->MissionType() & narrowed) != Type::NONE;
        // Both mistakes fail in one comparison: a narrowed kind with an empty parameter gives true
        // != true, and another kind with a parameter gives false != false.
        row->Require(wantsParameter != row->TypeParameter().empty(),
                     wantsParameter ? "This type counts only what its parameter names"
                                    : "This type takes no parameter");
        for (const std::string& id : rewardIds) {
            const auto reward = rewards.GetDefinitionByStringId(id, false);
            // The next check dereferences reward, so it relies on Require not returning when its
            // condition is false.
            row->Require(reward != nullptr, "The reward " + id + " does not exist");
            // The minimums are tested because CollectReward pays a currency only when its minimum
            // is above zero; a row with 0 to 100 gold would pay nothing.
            row->Require(reward->SoftCurrencyMin() > 0 || reward->PremiumCurrencyMin() > 0 ||
                             reward->PrestigeCurrencyMin() > 0,
                         "A mission pays only gold, gems and prestige currency, and " + id + " has none of them");
        }
    }
}

} // namespace vusk::game
