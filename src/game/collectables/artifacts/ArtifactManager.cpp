/*
 * Builds the player's relics from the tables into one master list and splits that list into bought
 * and not-bought relics, all three sharing the same objects. Buying and levelling take the payment
 * first and then go through UnlockArtifact or LevelArtifact, which change the relic, tell the
 * missions, save and report progress. The tables must be in place before a profile is read, since
 * LoadProfile only sorts relics that UseTables has made. An opponent's relics live in a separate
 * list that is stepped with the player's own but never saved. CheckTables holds the content rules
 * that the rest relies on.
 */
#include "game/collectables/artifacts/ArtifactManager.h"

#include "base/Format.h"
#include "engine/Engine.h"
#include "game/analytics/Tracking.h"
#include "game/app/data/DataLoaders.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/audio/SoundManager.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/characters/CharacterTables.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "game/profile/Profile.h"
#include "game/rewards/missions/MissionTracker.h"
#include "game/spells/SpellTablesCheck.h"
#include "game/ui/SceneTransitionManager.h"
#include "vorlan/core/WeightUtil.h"

#include <algorithm>
#include <stdexcept>

namespace vusk::game {
namespace {

// Null without a profile, which both callers treat as a refused payment.
Wallet* PrestigeWallet() {
    const auto profile = Profile::Instance();
    return profile ? &profile->GetWallet(Currency::PrestigeCurrency) : nullptr;
}

// Compares addresses, not ids, so another object with the same id would stay in the list.
void Erase(std::vector<std::shared_ptr<Artifact>>& list, const Artifact& relic) {
    std::erase_if(list, [&relic](const auto& item) { return item.get() == &relic; });
}

} // namespace

void ArtifactManager::LoadData(IDataLoader& loader) {
    Tables tables;
    tables.visuals = loader.Load<ArtifactVisualDatabase>(VISUAL_TABLE);
    tables.relics = loader.Load<ArtifactDatabase>(RELIC_TABLE);
    tables.prices = loader.Load<ArtifactStoreDatabase>(PRICE_TABLE);
    UseTables(tables);
}

// Every relic starts out in the not-bought list, whatever was bought before, so the profile has to
// be read again afterwards.
void ArtifactManager::UseTables(const Tables& tables, const Artifact::SpellMaker& makeSpell) {
    m_makeSpell = makeSpell;
    m_notOwnedArtifacts.clear();
    m_ownedArtifacts.clear();
    // Others may still share these relics, a view for one, so dropping them from the lists need
    // not destroy them; their effects are stopped explicitly.
    for (const auto& relic : m_artifacts) {
        relic->StopAllEffects();
    }
    m_artifacts.clear();
    m_tables = tables;
    if (m_tables.relics) {
        for (const auto& row : *m_tables.relics) {
            m_artifacts.push_back(Artifact::Make(row, m_tables.visuals.get(), this, m_makeSpell));
        }
    }
    // Until the profile has been read, nothing is bought.
    m_notOwnedArtifacts = m_artifacts;
}

// Conjuring and levelling.

int ArtifactManager::NextArtifactCost() const {
    // Shard-based relics do not raise the price. With three ordinary relics and two shard-based
    // ones bought, the count is 3 and the price comes from the fourth row.
    const auto ordinary =
        std::ranges::count_if(m_ownedArtifacts, [](const auto& relic) { return !relic->IsShardBased(); });
    const int bought = static_cast<int>(ordinary);
    if (!m_tables.prices || bought >= m_tables.prices->Count()) {
        return 0;
    }
    return m_tables.prices->Definitions()[bought]->UnlockCost();
}

// Shard-based relics do not count, because CheckTables makes them weigh 0 and the weighted draw is
// not meant to find them.
bool ArtifactManager::CanConjure() const {
    return std::ranges::any_of(m_notOwnedArtifacts, [](const auto& relic) { return !relic->IsShardBased(); });
}

std::shared_ptr<Artifact> ArtifactManager::PurchaseNewArtifact() {
    // Cleared first, so that every failing path below leaves null here and not the relic of an
    // earlier conjure.
    m_mostRecentPurchase = nullptr;
    // Unlike the count behind the price, this one includes shard-based relics: three ordinary and
    // two shard-based ones meet a prerequisite of 5.
    const int bought = static_cast<int>(m_ownedArtifacts.size());
    std::vector<std::shared_ptr<Artifact>> candidates;
    for (const auto& relic : m_notOwnedArtifacts) {
        if (relic->Definition().RelicCountPrerequisite() <= bought) {
            candidates.push_back(relic);
        }
    }
    if (candidates.empty()) {
        return nullptr;
    }
    const auto* picked = Vorlan::WeightUtil::GetRandom(candidates, engine::GameRandom());
    if (!picked) {
        return nullptr;
    }
    const std::shared_ptr<Artifact> relic = *picked;
    if (PurchaseArtifact(*relic)) {
        m_mostRecentPurchase = relic;
    }
    return m_mostRecentPurchase;
}

bool ArtifactManager::PurchaseArtifact(Artifact& relic) {
    // Tested before the wallet is touched, so asking for a relic that is already bought costs
    // nothing.
    if (relic.Level() >= 1) {
        return false;
    }
    Wallet* wallet = PrestigeWallet();
    // The price is read while the relic is still in the not-bought list. The first ordinary relic
    // therefore pays the first row; read after the unlock, it would pay the second.
    if (!wallet || !wallet->Spend(NextArtifactCost(), EconomyTracking::Context::Relic_Purchase)) {
        return false;
    }
    return UnlockArtifact(relic);
}

// The relic writes its own state before the profile works through its save queue; the other way
// round, the queue would be processed without this change.
void ArtifactManager::SaveAtOnce(Artifact& relic) {
    relic.SaveProfile();
    if (const auto profile = Profile::Instance()) {
        profile->ProcessSaveQueueNow(true, false);
    }
}

// The common path of conjures, rewards and the debug menu. When Buy refuses, the lists, the
// missions and the save are left alone.
bool ArtifactManager::UnlockArtifact(Artifact& relic) {
    if (!relic.Buy()) {
        return false;
    }
    // The list needs a shared pointer and only a reference is at hand, so it is looked up by id.
    // The address test keeps out an object that merely has the same id as one of the player's
    // relics.
    const auto shared = GetArtifactByID(relic.Id());
    if (shared && shared.get() == &relic) {
        m_ownedArtifacts.push_back(shared);
    }
    Erase(m_notOwnedArtifacts, relic);
    relic.SaveProfile();
    // Both lists are up to date by now, so a user state built from here on includes the new relic.
    if (const auto online = ManagerCollection::Get<OnlineServiceManager>()) {
        online->QueueSubmitDungeon();
    }
    if (auto* missions = MissionTracker::Get()) {
        missions->OnArtifactPurchased();
    }
    SaveAtOnce(relic);
    Tracking::TrackProgress(Tracking::ProgressionType::Relics, relic.Id(), relic.Level());
    return true;
}

// A relic that is not bought or already at its highest level is turned away before a cost is
// looked up or paid.
bool ArtifactManager::UpgradeArtifact(Artifact& relic) {
    if (relic.Level() <= 0 || relic.IsLevelMaxed()) {
        return false;
    }
    const int cost = relic.NextUpgradeCost();
    // Shard-based relics pay with their own duplicates and never ask for the wallet, so they can
    // be levelled even when there is no profile.
    if (relic.IsShardBased()) {
        if (!relic.UseDuplicates(cost)) {
            return false;
        }
    } else {
        Wallet* wallet = PrestigeWallet();
        if (!wallet || !wallet->Spend(cost, EconomyTracking::Context::Relic_Upgrade)) {
            return false;
        }
    }
    return LevelArtifact(relic);
}

// When the relic refuses the level, nothing is reported or saved. The tracking call comes after
// the change, so it carries the new level.
bool ArtifactManager::LevelArtifact(Artifact& relic) {
    if (!relic.LevelUpAndCheck()) {
        return false;
    }
    if (auto* missions = MissionTracker::Get()) {
        missions->OnArtifactUpgraded();
    }
    SaveAtOnce(relic);
    Tracking::TrackProgress(Tracking::ProgressionType::Relics, relic.Id(), relic.Level());
    return true;
}

void ArtifactManager::AcquireArtifactShard(Artifact& relic) {
    if (!UnlockArtifact(relic)) {
        return;
    }
    // Set before the popup is asked for, because ArtifactConjuredPopup reads the most recent
    // purchase when it is created.
    m_mostRecentPurchase = GetArtifactByID(relic.Id());
    if (const auto scenes = ManagerCollection::Get<SceneTransitionManager>()) {
        scenes->ShowPopup(PopupType::ArtifactConjured);
    }
    PlaySound(SFXAudioKey::UI_Button_Conjure);
}

// Lists and look-ups.

std::shared_ptr<Artifact> ArtifactManager::GetArtifactByID(std::string_view id) const {
    // Searches the master list, so relics that are not bought are found too, but an opponent's
    // relic never is.
    const auto found = std::ranges::find_if(m_artifacts, [id](const auto& relic) { return relic->Id() == id; });
    return found == m_artifacts.end() ? nullptr : *found;
}

std::vector<std::shared_ptr<ICollectable>> ArtifactManager::Collectables() const {
    // An iterator does not convert to a shared pointer, so the braces select the constructor that
    // takes a range. Each pointer is converted to the interface and shares ownership.
    return {m_ownedArtifacts.begin(), m_ownedArtifacts.end()};
}

std::shared_ptr<ICollectable> ArtifactManager::GetCollectableById(std::string_view id) const {
    return GetArtifactByID(id);
}

std::uint32_t ArtifactManager::TotalArtifactsLevel() const {
    std::uint32_t total = 0;
    for (const auto& relic : m_ownedArtifacts) {
        // A negative level must be raised to 0 before the cast: -1 would become 4294967295 and
        // ruin the sum.
        total += static_cast<std::uint32_t>(std::max(relic->Level(), 0));
    }
    return total;
}

float ArtifactManager::CalculateRelicPowerLevel(const std::vector<std::shared_ptr<Artifact>>& relics) {
    float total = 0;
    for (const auto& relic : relics) {
        total += relic->DeterminePowerLevel();
    }
    return total;
}

// The frame and the profile.

void ArtifactManager::UpdateTime(double deltaTime) {
    // A spell's step may buy or reset nothing, but walk copies all the same.
    const auto owned = m_ownedArtifacts;
    // The copy shares ownership as well, so a relic that leaves the list during a step stays alive
    // until the loop has ended.
    for (const auto& relic : owned) {
        relic->UpdateTime(deltaTime);
    }
    const auto opponent = m_opponentArtifacts;
    for (const auto& relic : opponent) {
        relic->UpdateTime(deltaTime);
    }
}

void ArtifactManager::SaveProfile() {
    // Walks the master list, so relics that are not bought are written too.
    for (const auto& relic : m_artifacts) {
        relic->SaveProfile();
    }
}

void ArtifactManager::LoadProfile() {
    // Every relic is sorted anew below; without clearing, a second load would list each of them
    // twice.
    m_notOwnedArtifacts.clear();
    m_ownedArtifacts.clear();
    for (const auto& relic : m_artifacts) {
        // The level decides the list, so it has to be loaded before the relic is sorted. Levels 0,
        // 2 and 1 put the first relic among the not bought and the other two, in that order, among
        // the bought.
        relic->LoadProfile();
        (relic->Level() < 1 ? m_notOwnedArtifacts : m_ownedArtifacts).push_back(relic);
    }
}

void ArtifactManager::PostLoadProfile() {
    for (const auto& relic : m_artifacts) {
        relic->PostLoadProfile();
    }
}

// The game server.

const std::vector<AppServer::Relic>& ArtifactManager::SaveUserState() {
    // The vector is a member and still holds the records of the last call; without clearing, they
    // would be returned again.
    m_userStateResult.clear();
    m_userStateResult.reserve(m_ownedArtifacts.size());
    for (const auto& relic : m_ownedArtifacts) {
        m_userStateResult.push_back({relic->Id(), relic->Level()});
    }
    return m_userStateResult;
}

// An empty record list succeeds and leaves no opponent relics. On an unknown id the relics already
// built stay in the list: if the third record fails, the first two remain until the next load or
// RestoreLocalDungeon.
bool ArtifactManager::LoadRemoteDungeon(const AppServer::UserState& userState) {
    const int playerLevel = userState.level;
    for (const auto& relic : m_opponentArtifacts) {
        relic->ResetArtifact();
    }
    m_opponentArtifacts.clear();
    for (const auto& record : userState.rel) {
        const auto row = m_tables.relics ? m_tables.relics->GetDefinitionByStringId(record.id) : nullptr;
        if (!row) {
            return false;
        }
        // An opponent's relic gets neither visuals nor this manager, but its spell comes from the
        // same maker as the player's.
        auto relic = Artifact::Make(row, nullptr, nullptr, m_makeSpell);
        relic->LoadRemoteDungeonState(record, playerLevel);
        m_opponentArtifacts.push_back(std::move(relic));
    }
    return true;
}

// The player's own lists are not touched by LoadRemoteDungeon, so removing the opponent's relics
// is all there is to undo.
void ArtifactManager::RestoreLocalDungeon() {
    for (const auto& relic : m_opponentArtifacts) {
        relic->ResetArtifact();
    }
    m_opponentArtifacts.clear();
}

// Debug.

void ArtifactManager::DEBUG_UnlockAll() {
    // UnlockArtifact takes relics out of the not-bought list, so the loop walks the master list,
    // which stays unchanged. Each unlock runs in full, missions and saving included.
    for (const auto& relic : m_artifacts) {
        UnlockArtifact(*relic);
    }
}

void ArtifactManager::DEBUG_ResetAll() {
    // ResetArtifact erases from the bought list, so the loop needs a copy. It runs from the last
    // relic bought to the first.
    const auto owned = m_ownedArtifacts;
    for (auto it = owned.rbegin(); it != owned.rend(); ++it) {
        ResetArtifact(**it);
    }
}

void ArtifactManager::ResetArtifact(Artifact& relic) {
    const auto found =
        std::ranges::find_if(m_ownedArtifacts, [&relic](const auto& item) { return item.get() == &relic; });
    if (found == m_ownedArtifacts.end()) {
        return;
    }
    // Copied before the erase, which makes the iterator invalid.
    const auto shared = *found;
    m_ownedArtifacts.erase(found);
    relic.ResetArtifact();
    m_notOwnedArtifacts.push_back(shared);
}

// The content check.

void ArtifactManager::CheckContent() const {
    ResourceDataLoader builtIn;
    Tables tables;
    tables.relics = builtIn.Load<ArtifactDatabase>(RELIC_TABLE);
    tables.prices = builtIn.Load<ArtifactStoreDatabase>(PRICE_TABLE);
    tables.visuals = builtIn.Load<ArtifactVisualDatabase>(VISUAL_TABLE);
    // The character tables are a temporary that lives until this call returns; a raw pointer
    // stored in a statement of its own would be left dangling.
    CheckTables(tables, CharacterManager::ReadTables(builtIn).get());
}

void ArtifactManager::CheckTables(const Tables& tables, const CharacterTables* spellTables) {
    if (!tables.relics || !tables.prices || !tables.visuals) {
        throw std::runtime_error("The relics need their relic, price and visual tables");
    }
    int conjurable = 0;
    for (const auto& row : *tables.relics) {
        row->Require(row->MaxLevel() >= 1, "the highest level is at least 1");
        row->Require(static_cast<int>(row->UpgradeCostPerLevel().size()) >= row->MaxLevel(),
                     "the upgrade costs cover every level up to the highest, and one more");
        // Together with the next rule this keeps the draw and CanConjure in step: an ordinary
        // relic of weight 0 would count as left to conjure, yet not be drawn.
        row->Require(!row->IsShardBased() || row->UnlockWeight() == 0,
                     "a shard-based relic weighs 0, so that no conjure finds it");
        row->Require(row->IsShardBased() || row->UnlockWeight() > 0, "a relic that is conjured weighs more than 0");
        row->Require(tables.visuals->FindVisualDefinition(row->ID()) != nullptr, "a relic needs its visual row");
        // Counted before the spell rules, which skip the rest of the row when there are no spell
        // tables; the price rule after the loop needs the full count.
        if (!row->IsShardBased()) {
            ++conjurable;
        }
        if (!spellTables || !spellTables->spells) {
            continue;
        }
        const auto spell = spellTables->spells->GetDefinitionByStringId(row->SpellID(), false);
        // Has to throw when the row is missing, since the effect loop below uses the spell without
        // another test.
        row->Require(spell != nullptr, "a relic's spell has a row in the spell table");
        if (!spellTables->spellEffects) {
            continue;
        }
        SpellTablesCheck::CheckScales({row->SpellID()}, row->MaxLevel() + 1, spellTables->spells.get(),
                                      spellTables->spellEffects.get(), spellTables->scales.get());
        for (const std::string& effectId : {spell->Effect1(), spell->Effect2()}) {
            const auto effect =
                effectId.empty() ? nullptr : spellTables->spellEffects->GetDefinitionByStringId(effectId, false);
            if (!effect) {
                continue;
            }
            // A spell has a single target, so no relic can combine one of these bonuses with a
            // gold bonus, not even through its two separate effects.
            const bool worksAnywhere = effect->DungeonDollarPrestigeMultiplier() != 0 ||
                                       effect->WheelMultiplier() != 0 || effect->BonusRaidKeyMultiplier() != 0;
            spell->Require(!worksAnywhere || spell->TargetLocation() == SpellTargetLocation::EnemyDungeon,
                           "a relic's prestige, wheel or raid key bonus targets EnemyDungeon, so that an opponent's "
                           "relic does not count for the player");
            const bool gold = effect->GoldProductionMultiplier() != 0 || effect->GoldProductionSpeedMultiplier() != 0;
            spell->Require(!gold || spell->TargetLocation() == SpellTargetLocation::Global,
                           "a relic's gold bonus targets Global");
            // Rooms multiply their output by these, so a relic's 0.25 would take three quarters away.
            effect->Require(effect->GoldProductionMultiplier() == 0 || effect->GoldProductionMultiplier() >= 1,
                            "a relic's gold multiplier is a factor of 1 or more");
            // A value of 0 passes as no bonus at all, 1.25 passes as a factor, and 0.25 or a
            // negative value throws.
            effect->Require(effect->GoldProductionSpeedMultiplier() == 0 ||
                                effect->GoldProductionSpeedMultiplier() >= 1,
                            "a relic's gold speed multiplier is a factor of 1 or more");
        }
    }
    // NextArtifactCost returns 0 past the last row, so with nine rows for ten conjurable relics
    // the tenth would be free. Surplus rows do no harm.
    if (tables.prices->Count() < conjurable) {
        throw std::runtime_error(Format("The relic price table has {0} rows for {1} relics that can be conjured",
                                        tables.prices->Count(), conjurable));
    }
}

} // namespace vusk::game
