/*
 * Builds a trap from its table rows and keeps its level, placement and stored record. Make
 * constructs the trap and then its spell; LoadProfile restores the record, and PostLoadProfile
 * tells listeners and recomputes what depends on the level. Level changes pass through TakeLevel,
 * which keeps m_level and m_levelDefinition together. Placement is looked up in the set-up and
 * cached, while saving depends on whose trap it is and whose dungeon is shown.
 */
#include "game/collectables/traps/Trap.h"

#include "base/Format.h"
#include "game/analytics/Tracking.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/app/time/ZVKTime.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/setups/DefenseSetupManager.h"
#include "game/collectables/traps/TrapManager.h"
#include "game/profile/Profile.h"
#include "game/raids/Raid.h"
#include "game/raids/RaidManager.h"
#include "game/rewards/missions/MissionTracker.h"
#include "game/spells/SpellFactory.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/storage/DictionaryValue.h"
#include "vorlan/storage/KeyValueStorage.h"

#include <algorithm>

namespace vusk::game {

using Vorlan::DictionaryValue;
using Vorlan::KeyValueStorage;

namespace {

// A missing table gives null, so the constructor can ask several tables for a row without testing
// each one.
template <class Table>
auto FindRow(const std::shared_ptr<const Table>& table, std::string_view id) {
    return table ? table->GetDefinitionByStringId(id) : nullptr;
}

} // namespace

std::shared_ptr<Trap> Trap::Make(std::shared_ptr<const TrapTables> tables,
                                 std::shared_ptr<const TrapDefinition> definition, int level) {
    auto trap = std::make_shared<Trap>(Construction(), std::move(tables), std::move(definition), level);
    // The spell waits until make_shared has returned, because weak_from_this, and with it
    // KeepAlive, gives nothing while the constructor still runs. Until this call m_spell is null,
    // so Spell() must not be used.
    trap->CreateSpell();
    return trap;
}

// The definition must not be null, as its ID is read first, before the pointer is moved into
// m_definition. Missing tables are replaced by an empty set, so m_tables can be followed without a
// test everywhere else.
Trap::Trap(Construction, std::shared_ptr<const TrapTables> tables, std::shared_ptr<const TrapDefinition> definition,
           int level)
    : m_id(definition->ID()),
      m_tables(tables ? std::move(tables) : std::make_shared<TrapTables>()),
      m_profileKey(Format(PROFILE_KEY_FORMAT, m_id)),
      m_definition(std::move(definition)) {
    m_chargeDefinition = FindRow(m_tables->charges, m_id);
    m_retriggerDefinition = FindRow(m_tables->retriggers, m_id);
    m_unlockDefinition = FindRow(m_tables->unlocks, m_id);
    m_visuals = m_tables->visuals ? m_tables->visuals->FindVisualDefinition(m_id) : nullptr;
    if (!m_visuals) {
        Vorlan::ZVKLog::Warning(Format("Trap {0} has no visual row", m_id));
    }
    TakeLevel(std::max(1, level));
}

Trap::Trap(std::string id, int environmentIndex, TrapVisualDefinition visuals)
    : m_id(std::move(id)),
      m_tables(std::make_shared<TrapTables>()),
      m_profileKey(Format(PROFILE_KEY_FORMAT, m_id)),
      m_standIn(true),
      m_cacheDirty(false),
      m_cachedEnvironmentIndex(environmentIndex),
      m_visuals(std::make_shared<TrapVisualDefinition>(std::move(visuals))),
      m_spell(SpellFactory::CreateFromDefinitionID(*this, {})) {}

Trap::~Trap() = default;

void Trap::CreateSpell() {
    m_spell = SpellFactory::CreateFromDefinitionID(*this, m_definition->SpellID());
    m_cacheDirty = true;
    RecalculateMaxHealth();
}

// Takes the level as it is; callers bring it into range first. The row is null without a level
// table.
void Trap::TakeLevel(int level) {
    m_level = level;
    m_levelDefinition = m_tables->levels ? m_tables->levels->GetDataForLevel(level) : nullptr;
}

int Trap::ClampLevel(int level) const {
    return ClampToLevelTable(level, MaxLevel(), m_tables->levels.get());
}

bool Trap::InOwnDungeon() {
    const auto characters = ManagerCollection::Get<CharacterManager>();
    // Without a character manager the dungeon counts as the player's own.
    return !characters || characters->InOwnDungeon();
}

void Trap::QueueSave() {
    if (m_isOpponents) {
        return;
    }
    if (const auto profile = Profile::Instance()) {
        profile->QueueSave(this);
    }
}

// Collectable state.

game::Rarity Trap::Rarity() const {
    // Inside the class the method Rarity hides the type of that name, hence the qualified
    // game::Rarity.
    return m_definition ? m_definition->Rarity() : game::Rarity::None;
}

int Trap::FirstTimeWeight() const {
    return m_unlockDefinition ? m_unlockDefinition->FirstTimeWeight() : 0;
}

int Trap::Weight() const {
    return m_unlockDefinition ? m_unlockDefinition->Weight() : 0;
}

const TrapVisualDefinition& Trap::Visuals() const {
    static const TrapVisualDefinition none;
    // The shared empty row lives for the whole run, so the returned reference stays valid even for
    // a trap without visuals.
    return m_visuals ? *m_visuals : none;
}

int Trap::MaxLevel() const {
    return m_definition ? m_definition->MaxLevel() : 0;
}

void Trap::OnAdopted() {
    m_rechargeTimestamp = 0;
    m_chargesRemaining = MaxCharges();
    m_triggerCooldown = 0;
    if (MissionTracker* missions = MissionTracker::Get()) {
        missions->OnOwnNewICollectable(*this);
    }
    Tracking::OnTrapAcquired(*this);
}

int Trap::DuplicatesRequiredForNextLevel() const {
    return m_levelDefinition ? m_levelDefinition->NextLevelCost(Rarity()) : -1;
}

bool Trap::CanLevelUp() const {
    return m_level < MaxLevel() && m_duplicates >= DuplicatesRequiredForNextLevel();
}

void Trap::TakeNextLevel() {
    TakeLevel(m_level + 1);
    // The spell health follows the level at once, not only after the next restart.
    RecalculateMaxHealth();
}

void Trap::OnLeveledUp() {
    m_spell->RecalculateLevelMultipliers();
    if (const auto manager = ManagerCollection::Get<TrapManager>()) {
        manager->OnTrapPurchasedEvent(*this, 1);
    }
    Recharge();
    if (MissionTracker* missions = MissionTracker::Get()) {
        missions->OnICollectableLevelUp(*this, 1);
    }
}

void Trap::SetLevel(int level) {
    // The level goes first, because the charges, the spell's multipliers and the health set below
    // are worked out from it.
    TakeLevel(ClampLevel(level));
    m_chargesRemaining = MaxCharges();
    m_spell->RecalculateLevelMultipliers();
    // An opponent's trap is made at level 1 and then given its level: its spell health must follow.
    RecalculateMaxHealth();
}

int Trap::CalculateTotalDuplicatesAcquired() const {
    // Copies in hand plus those already paid for levels: 4 in hand and 6 spent to reach the
    // present level give 10.
    return m_duplicates + (m_tables->levels ? m_tables->levels->DuplicatesSpentToReach(m_level, Rarity()) : 0);
}

Raid* Trap::RaidIn(int environmentIndex) {
    const auto raids = ManagerCollection::Get<RaidManager>();
    return raids ? raids->GetRaidInEnvironment(environmentIndex) : nullptr;
}

// Placement.

void Trap::UpdateDungeonSetupCache() {
    if (m_standIn) {
        return;
    }
    // A set-up comes back only when the placement has to be looked up again; on null no search is
    // made.
    if (const DefenseSetup* current = DefenseSetupManager::SetupToLookUpAgain(
            m_cacheDirty, m_cachedDungeonSetup, m_cachedEnvironmentIndex, m_cachedRoomIndex)) {
        current->FindTrapAssignment(m_id, m_cachedEnvironmentIndex, m_cachedRoomIndex);
    }
}

int Trap::EnvironmentIndex() const {
    // The cache is brought up to date on reading, so a const getter needs the cast to call the
    // updating method.
    const_cast<Trap*>(this)->UpdateDungeonSetupCache();
    return m_cachedEnvironmentIndex;
}

int Trap::RoomIndex() const {
    const_cast<Trap*>(this)->UpdateDungeonSetupCache();
    return m_cachedRoomIndex;
}

bool Trap::IsAssigned() const {
    return EnvironmentIndex() != -1;
}

bool Trap::IsBusy() const {
    if (!IsAssigned()) {
        return false;
    }
    // IsAssigned has just refreshed the cache, so the cached indices can be read directly. RaidIn
    // may give null, so IsActive is asked before the raid is used. For a trap in room 2, a raid
    // that has reached room 1 leaves it free; from room 2 on it is busy.
    const Raid* raid = RaidIn(m_cachedEnvironmentIndex);
    return RaidManager::IsActive(raid) && raid->RoomIndexReached() >= m_cachedRoomIndex;
}

void Trap::OnAssigned() {
    NewStatusChanged.Raise();
    AssignedStateChanged.Raise();
    // As for a monster: the placement is stored at once, so the cleared mark is queued too.
    if (std::exchange(m_isNew, false)) {
        QueueSave();
    }
}

void Trap::OnUnassigned() {
    AssignedStateChanged.Raise();
}

// Stored state.

void Trap::SaveProfile() {
    // An opponent's trap has the same profile key as the player's own, so writing it would replace
    // the player's record.
    if (m_standIn || m_isOpponents) {
        return;
    }
    if (Team() != Teams::Player) {
        // Another dungeon is shown: nothing of this trap may be written now, but what changed must not be lost.
        m_saveDeferred = true;
        return;
    }
    const auto record = KeyValueStorage::GrabDictionary(m_profileKey);
    // The record is emptied first, so every value that LoadProfile reads back has to be written
    // again before FinishBulk.
    record->BulkClear();
    record->BulkSet("Level", m_level);
    SaveCollectionState(*record);
    record->BulkSet("RechargeTimestamp", m_rechargeTimestamp);
    record->BulkSet("ChargesRemaining", m_chargesRemaining);
    record->BulkSet("CooldownRemaining", m_triggerCooldown);
    m_spell->SaveProfile(*record);
    record->FinishBulk();
    m_saveDeferred = false;
}

void Trap::LoadProfile() {
    if (m_standIn) {
        return;
    }
    const auto record = KeyValueStorage::TryGetKeyValue<DictionaryValue>(m_profileKey);
    // Nothing stored yet: the trap starts at the table's first level, but at least 1, with full
    // charges and no clock. The level is taken before MaxCharges is asked, as the maximum depends
    // on it.
    if (!record) {
        ResetCollectionState();
        const auto first =
            m_tables->levels && m_tables->levels->Count() > 0 ? m_tables->levels->Definitions()[0] : nullptr;
        TakeLevel(first ? std::max(1, first->Level()) : 1);
        m_rechargeTimestamp = 0;
        m_chargesRemaining = MaxCharges();
        m_triggerCooldown = 0;
        return;
    }
    LoadCollectionState(*record, LockState::None);
    // A level that the tables no longer hold would read a row that is not there.
    TakeLevel(ClampLevel(record->Get<int>("Level")));
    m_rechargeTimestamp = record->Get<double>("RechargeTimestamp");
    m_chargesRemaining = record->Get<int>("ChargesRemaining", MaxCharges());
    m_triggerCooldown = record->Get<float>("CooldownRemaining", m_triggerCooldown);
    m_spell->LoadProfile(record.get());
    // The tables may have changed since the save. A stored 7 with a maximum of 5 becomes 5 and
    // loses its clock, while 3 of 5 with no clock gets one that ends after one charge's time. A
    // maximum of 0 counts as full, so no clock starts.
    m_chargesRemaining = std::clamp(m_chargesRemaining, 0, MaxCharges());
    if (m_chargesRemaining >= MaxCharges()) {
        m_rechargeTimestamp = 0;
    } else if (m_rechargeTimestamp == 0) {
        // Short of charges with no clock (the charge table grew since the save): the next charge starts on its way.
        m_rechargeTimestamp = ZVKTime::UtcNowTimestamp() + RechargeTimePerCharge();
    }
}

void Trap::PostLoadProfile() {
    NewStatusChanged.Raise();
    DuplicatesChanged.Raise();
    // LoadProfile changes the level without touching m_maxHealth, so the health is brought up to
    // date here.
    RecalculateMaxHealth();
    RecastPassive();
    m_cacheDirty = true;
}

} // namespace vusk::game
