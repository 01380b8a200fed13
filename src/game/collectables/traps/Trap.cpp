#include "game/collectables/traps/Trap.h"

#include "base/Format.h"
#include "base/Random.h"
#include "engine/Engine.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/app/time/ZVKTime.h"
#include "game/app/tuning/MiscValuesManager.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/setups/DefenseSetupManager.h"
#include "game/collectables/traps/TrapManager.h"
#include "game/profile/Profile.h"
#include "game/raids/Raid.h"
#include "game/raids/RaidManager.h"
#include "game/raids/RaidingParty.h"
#include "game/spells/CharacterEffectManager.h"
#include "game/spells/OngoingEffect.h"
#include "game/spells/SpellEffectDefinition.h"
#include "game/spells/SpellFactory.h"
#include "game/spells/SpellHelper.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/storage/DictionaryValue.h"
#include "vorlan/storage/KeyValueStorage.h"

#include <algorithm>
#include <cmath>

namespace vusk::game {

using Vorlan::DictionaryValue;
using Vorlan::KeyValueStorage;

namespace {

template <class Table>
auto FindRow(const std::shared_ptr<const Table>& table, std::string_view id) {
    return table ? table->GetDefinitionByStringId(id) : nullptr;
}

Raid* RaidIn(int environmentIndex) {
    const auto raids = ManagerCollection::Get<RaidManager>();
    return raids ? raids->GetRaidInEnvironment(environmentIndex) : nullptr;
}

} // namespace

std::shared_ptr<Trap> Trap::Make(std::shared_ptr<const TrapTables> tables,
                                 std::shared_ptr<const TrapDefinition> definition, int level) {
    auto trap = std::make_shared<Trap>(Construction(), std::move(tables), std::move(definition), level);
    trap->CreateSpell();
    return trap;
}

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

void Trap::TakeLevel(int level) {
    m_level = level;
    m_levelDefinition = m_tables->levels ? m_tables->levels->GetDataForLevel(level) : nullptr;
}

int Trap::ClampLevel(int level) const {
    int highest = std::max(MaxLevel(), 1);
    if (m_tables->levels) {
        while (highest > 1 && !m_tables->levels->GetDataForLevel(highest)) {
            --highest;
        }
    }
    return std::clamp(level, 1, highest);
}

bool Trap::InOwnDungeon() {
    const auto characters = ManagerCollection::Get<CharacterManager>();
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
    return m_visuals ? *m_visuals : none;
}

int Trap::MaxLevel() const {
    return m_definition ? m_definition->MaxLevel() : 0;
}

void Trap::Unlock() {
    m_lockState = LockState::Unlocked;
}

void Trap::Adopt() {
    if (IsOwned()) {
        return;
    }
    m_lockState = LockState::Owned;
    m_isNew = true;
    m_rechargeTimestamp = 0;
    m_chargesRemaining = MaxCharges();
    m_triggerCooldown = 0;
    NewStatusChanged.Raise();
    // TODO(rewards): missions hear of the new trap.
    // TODO(analytics): the new trap is reported.
    QueueSave();
}

void Trap::AddDuplicates(int quantity) {
    if (m_lockState == LockState::None || m_lockState == LockState::Locked) {
        return;
    }
    if (IsOwned()) {
        m_duplicates += quantity;
    } else {
        Adopt();
        m_duplicates = quantity - 1;
    }
    DuplicatesChanged.Raise();
    QueueSave();
}

int Trap::DuplicatesRequiredForNextLevel() const {
    if (!m_levelDefinition) {
        return -1;
    }
    switch (Rarity()) {
    case Rarity::Common: return m_levelDefinition->NextLevelCostCommon();
    case Rarity::Rare: return m_levelDefinition->NextLevelCostRare();
    case Rarity::Epic: return m_levelDefinition->NextLevelCostEpic();
    default: return -1;
    }
}

bool Trap::CanLevelUp() const {
    return m_level < MaxLevel() && m_duplicates >= DuplicatesRequiredForNextLevel();
}

void Trap::LevelUp() {
    if (!CanLevelUp()) {
        return;
    }
    m_duplicates -= DuplicatesRequiredForNextLevel();
    TakeLevel(m_level + 1);
    // The spell health follows the level at once, not only after the next restart.
    RecalculateMaxHealth();
    DuplicatesChanged.Raise();
    m_spell->RecalculateLevelMultipliers();
    if (const auto manager = ManagerCollection::Get<TrapManager>()) {
        manager->OnTrapPurchasedEvent(*this, 1);
    }
    Recharge();
    // TODO(rewards): missions hear of the level.
    QueueSave();
}

void Trap::SetLevel(int level) {
    TakeLevel(ClampLevel(level));
    m_chargesRemaining = MaxCharges();
    m_spell->RecalculateLevelMultipliers();
    // An opponent's trap is made at level 1 and then given its level: its spell health must follow.
    RecalculateMaxHealth();
}

int Trap::CalculateTotalDuplicatesAcquired() const {
    int total = m_duplicates;
    if (!m_tables->levels) {
        return total;
    }
    const int last = std::min(m_level + 1, m_tables->levels->Count());
    for (int level = 1; level < last; ++level) {
        const auto row = m_tables->levels->GetDataForLevel(level);
        if (!row) {
            continue;
        }
        switch (Rarity()) {
        case Rarity::Epic: total += row->NextLevelCostEpic(); break;
        case Rarity::Rare: total += row->NextLevelCostRare(); break;
        case Rarity::Common: total += row->NextLevelCostCommon(); break;
        default: break;
        }
    }
    return total;
}

void Trap::MarkSeenInCollection() {
    if (m_isNew && !m_hasSeenInCollection) {
        m_hasSeenInCollection = true;
        QueueSave();
    }
}

void Trap::ClearNewFlag() {
    if (!m_isNew) {
        return;
    }
    m_isNew = false;
    m_hasSeenInCollection = true;
    NewStatusChanged.Raise();
    QueueSave();
}

// Charges.

int Trap::MaxCharges() const {
    if (!m_chargeDefinition) {
        return 0;
    }
    const auto& amounts = m_chargeDefinition->ChargeAmounts();
    const auto index = static_cast<std::size_t>(m_level - 1);
    return index < amounts.size() ? std::max(0, amounts[index]) : 0;
}

void Trap::SetCharges(int charges) {
    const int clamped = std::clamp(charges, 0, MaxCharges());
    if (clamped != m_chargesRemaining) {
        m_chargesRemaining = clamped;
        ChargesChanged.Raise();
    }
}

float Trap::RechargeShowUIScale() const {
    return m_definition ? m_definition->RechargeShowUIScale() : 0;
}

int Trap::RechargeTimePerCharge() const {
    if (!m_definition || !m_levelDefinition) {
        return 0;
    }
    return static_cast<int>(static_cast<float>(m_definition->BaseRechargeTimePerChargeSeconds()) *
                            m_levelDefinition->RechargeTimePerChargeMultiplier());
}

int Trap::CalculateRemainingSecondsToFullyRecharge() const {
    return CalculateRemainingSecondsToFullyRecharge(m_chargesRemaining, m_rechargeTimestamp);
}

int Trap::CalculateRemainingSecondsToFullyRecharge(int chargesRemaining, double nextRechargeTimestamp) const {
    const int missing = MaxCharges() - chargesRemaining;
    if (nextRechargeTimestamp == 0 || missing < 1) {
        return 0;
    }
    const double seconds = static_cast<double>(RechargeTimePerCharge()) * (missing - 1) + nextRechargeTimestamp -
                           ZVKTime::UtcNowTimestamp();
    return static_cast<int>(std::max(0.0, seconds));
}

int Trap::CalculateTotalRechargePrice() const {
    return CalculateTotalRechargePrice(m_chargesRemaining, m_rechargeTimestamp);
}

int Trap::CalculateTotalRechargePrice(int chargesRemaining, double nextRechargeTimestamp) const {
    const auto tuning = ManagerCollection::Get<MiscValuesManager>();
    const float perSecond = tuning ? tuning->GetTimerValues().TrapRechargeCostPerSecond() : 0;
    const auto seconds = static_cast<float>(
        std::max(0, CalculateRemainingSecondsToFullyRecharge(chargesRemaining, nextRechargeTimestamp)));
    return std::max(0, static_cast<int>(std::floor(perSecond * seconds)));
}

int Trap::CalculateMaxSecondsToFullyRecharge() const {
    return CalculateRemainingSecondsToFullyRecharge(0, ZVKTime::UtcNowTimestamp() + RechargeTimePerCharge());
}

int Trap::CalculateMaxRechargePrice() const {
    return CalculateTotalRechargePrice(0, ZVKTime::UtcNowTimestamp() + RechargeTimePerCharge());
}

float Trap::CalculateRechargeAmount() const {
    if (m_rechargeTimestamp == 0) {
        return 0;
    }
    const int perCharge = RechargeTimePerCharge();
    if (perCharge == 0) {
        return 1;
    }
    return static_cast<float>(std::max(0.0, m_rechargeTimestamp - ZVKTime::UtcNowTimestamp()) / perCharge);
}

float Trap::GetRetriggerTime() const {
    if (!m_retriggerDefinition) {
        return 0;
    }
    const auto& times = m_retriggerDefinition->RetriggerTimes();
    const auto index = static_cast<std::size_t>(m_level - 1);
    return index < times.size() ? times[index] : 0;
}

bool Trap::IsCoolingDown() const {
    return (m_chargesRemaining < 1 && MaxCharges() != 0) || m_triggerCooldown > 0 || !m_targetedRaiders.empty();
}

void Trap::ConsumeCharge() {
    if (m_chargesRemaining <= 0) {
        return;
    }
    --m_chargesRemaining;
    if (m_rechargeTimestamp == 0) {
        m_rechargeTimestamp = ZVKTime::UtcNowTimestamp() + RechargeTimePerCharge();
        RechargeProgress.Raise();
    }
    ChargesChanged.Raise();
}

void Trap::Recharge() {
    m_chargesRemaining = MaxCharges();
    m_rechargeTimestamp = 0;
    m_triggerCooldown = 0;
    ChargesChanged.Raise();
    RechargeProgress.Raise();
    QueueSave();
}

void Trap::UpdateAndRestoreCharges() {
    const int maximum = MaxCharges();
    if (m_rechargeTimestamp == 0 || m_chargesRemaining >= maximum || IsBusy()) {
        return;
    }
    RechargeProgress.Raise();
    const double now = ZVKTime::UtcNowTimestamp();
    if (now < m_rechargeTimestamp) {
        return;
    }
    const auto perCharge = static_cast<double>(RechargeTimePerCharge());
    if (perCharge <= 0) {
        // A charge that takes no time is back at once.
        m_chargesRemaining = maximum;
    } else {
        const double overdue = (now - m_rechargeTimestamp) + perCharge;
        m_chargesRemaining += static_cast<int>(std::max(0.0, overdue / perCharge));
        m_rechargeTimestamp = now + perCharge - std::fmod(overdue, perCharge);
    }
    if (m_chargesRemaining >= maximum) {
        m_chargesRemaining = maximum;
        m_rechargeTimestamp = 0;
    }
    ChargesChanged.Raise();
}

// Placement.

void Trap::UpdateDungeonSetupCache() {
    if (m_standIn) {
        return;
    }
    const auto setups = ManagerCollection::Get<DefenseSetupManager>();
    const int type = setups ? static_cast<int>(setups->SetupType()) : -1;
    if (type == m_cachedDungeonSetup && !m_cacheDirty) {
        return;
    }
    m_cacheDirty = false;
    m_cachedDungeonSetup = type;
    m_cachedEnvironmentIndex = m_cachedRoomIndex = -1;
    if (const DefenseSetup* current = setups ? setups->GetCurrentDefenseSetup() : nullptr) {
        current->FindTrapAssignment(m_id, m_cachedEnvironmentIndex, m_cachedRoomIndex);
    }
}

int Trap::EnvironmentIndex() const {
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
    const Raid* raid = RaidIn(m_cachedEnvironmentIndex);
    return RaidManager::IsActive(raid) && raid->RoomIndexReached() >= m_cachedRoomIndex;
}

void Trap::OnAssigned() {
    NewStatusChanged.Raise();
    AssignedStateChanged.Raise();
    m_isNew = false;
}

void Trap::OnUnassigned() {
    AssignedStateChanged.Raise();
}

// Caster.

Teams Trap::Team() const {
    return InOwnDungeon() ? Teams::Player : Teams::Enemy;
}

bool Trap::IsAllowedToCastSpells() const {
    if (!IsAssigned()) {
        return false;
    }
    const auto characters = ManagerCollection::Get<CharacterManager>();
    if (characters && characters->InPvPDefenseSetup()) {
        return false;
    }
    return !IsSilencedOrStopped();
}

int Trap::DetermineMinDamage() const {
    if (!m_definition || !m_levelDefinition) {
        return 0;
    }
    return std::max(0, static_cast<int>(std::floor(m_levelDefinition->SpellDamageMinMultiplier() *
                                                   static_cast<float>(m_definition->BaseSpellDamageMin()))));
}

int Trap::DetermineMaxDamage() const {
    if (!m_definition || !m_levelDefinition) {
        return 0;
    }
    return std::max(0, static_cast<int>(std::floor(m_levelDefinition->SpellDamageMaxMultiplier() *
                                                   static_cast<float>(m_definition->BaseSpellDamageMax()))));
}

int Trap::GenerateRandomUnmodifiedAttackDamage() {
    const int low = DetermineMinDamage();
    const int high = DetermineMaxDamage();
    return high > low ? engine::GameRandom().Range(low, high) : low;
}

float Trap::EffectSum(float (*read)(const OngoingEffect&)) const {
    float sum = 0;
    const CharacterEffectManager* registry = CharacterEffectManager::Instance();
    if (!registry) {
        return sum;
    }
    for (const std::uint64_t id : m_ongoingMultiplierEffects) {
        const auto effect = registry->GetOngoingEffect(id);
        if (!effect || !effect->IsActuallyOngoing() || !effect->Definition) {
            continue;
        }
        const float value = read(*effect);
        if (SpellHelper::IsValidMultiplier(value)) {
            sum += value;
        }
    }
    return sum;
}

float Trap::ModifyAttackDamage(float baseDamage) const {
    const float factor = 1 + EffectSum([](const OngoingEffect& effect) {
                             return effect.LevelledMultiply(effect.Definition->AttackDamageMultiplier());
                         });
    return std::max(0.0F, factor * baseDamage);
}

int Trap::DetermineMaxHealth(Character::DungeonOfInterest forDungeon) const {
    if (!m_definition || !m_levelDefinition) {
        return 0;
    }
    const float base =
        std::floor(m_levelDefinition->SpellHealthMultipler() * static_cast<float>(m_definition->BaseSpellHealth()));
    float factor = 1 + EffectSum([](const OngoingEffect& effect) {
                       return effect.LevelledMultiply(effect.Definition->BaseHealthMultiplier());
                   });
    if (forDungeon != Character::DungeonOfInterest::None) {
        const auto setups = ManagerCollection::Get<DefenseSetupManager>();
        const bool ownShown = !setups || DefenseSetupTypeExtensions::IsOwnDungeon(setups->SetupType());
        factor += CharacterEffectManager::GlobalHealthMultiplierBonus(
            Character::ShouldApplyGlobalMultiplierForOwnDungeon(ownShown, forDungeon), *this);
    }
    return static_cast<int>(factor * base);
}

float Trap::DeterminePowerLevel() const {
    if (!m_definition || !m_levelDefinition) {
        return 0;
    }
    return m_levelDefinition->PowerLevelMultiplier() * static_cast<float>(m_definition->BasePowerLevel());
}

// Target and location.

bool Trap::AddOngoingEffect(const OngoingEffect& effect) {
    if (!m_ongoingEffects.insert(effect.Id).second) {
        return false;
    }
    if (effect.IsMultiplier()) {
        m_ongoingMultiplierEffects.push_back(effect.Id);
        RecalculateMaxHealth();
    }
    if (IsSilenceOrStopEffect(effect)) {
        StopAllEffects();
    }
    return true;
}

void Trap::ClearOngoingEffect(std::uint64_t effectId) {
    if (m_ongoingEffects.erase(effectId) == 0) {
        return;
    }
    if (std::erase(m_ongoingMultiplierEffects, effectId) > 0) {
        RecalculateMaxHealth();
    }
}

bool Trap::IsAlive() const {
    return m_chargesRemaining >= 1 || MaxCharges() == 0 || !m_targetedRaiders.empty();
}

bool Trap::Damage(const DamageInfo& damageInfo) {
    m_hurt.Raise(damageInfo);
    return false;
}

bool Trap::IsSilenceOrStopEffect(const OngoingEffect& effect) {
    return effect.Definition && (effect.Definition->Silence() || effect.Definition->DisableTrap());
}

bool Trap::IsSilencedOrStopped() const {
    const CharacterEffectManager* registry = CharacterEffectManager::Instance();
    if (!registry) {
        return false;
    }
    return std::ranges::any_of(m_ongoingMultiplierEffects, [registry](std::uint64_t id) {
        const auto effect = registry->GetOngoingEffect(id);
        return effect && effect->IsActuallyOngoing() && IsSilenceOrStopEffect(*effect);
    });
}

void Trap::StopAllEffects() {
    m_spell->StopAllEffects();
}

void Trap::RecastPassive() {
    UpdateDungeonSetupCache();
    if (IsAssigned() && IsAlive()) {
        m_spell->OnTimer();
    }
}

// Firing.

void Trap::HandleAnimDealDamage() {
    // The spell may hit back through hooks that reach this trap again; work on the list as it stood.
    const auto targets = std::exchange(m_targetedRaiders, {});
    for (const engine::Ref<ISpellTarget>& raider : targets) {
        m_spell->OnTrap(raider.Get());
    }
    ChargesChanged.Raise();
}

void Trap::Update(double deltaTime) {
    m_spell->UpdateTime(deltaTime);
    if (m_triggerCooldown > 0) {
        m_triggerCooldown -= static_cast<float>(deltaTime);
        if (m_triggerCooldown <= 0) {
            ChargesChanged.Raise();
        }
        return;
    }
    if (m_chargesRemaining < 1) {
        return;
    }
    UpdateDungeonSetupCache();
    if (IsAssigned()) {
        m_spell->OnTimer();
        if (m_chargesRemaining < 1) {
            return;
        }
    }
    if (!IsAssigned()) {
        return;
    }
    const int environment = m_cachedEnvironmentIndex;
    const int room = m_cachedRoomIndex;
    const float low = m_roomPosition + Visuals().TrapTriggerMin();
    const float high = m_roomPosition + Visuals().TrapTriggerMax();
    const auto inBand = [room, low, high](const ISpellTarget& raider) {
        return raider.RoomIndex() == room && raider.RoomPosition() > low && raider.RoomPosition() <= high;
    };
    std::erase_if(m_raidersInTrigger,
                  [&inBand](const engine::Ref<ISpellTarget>& raider) { return !raider || !inBand(*raider); });

    const Raid* raid = RaidIn(environment);
    if (!RaidManager::IsActive(raid) || !raid->Party() || IsSilencedOrStopped()) {
        return;
    }
    const auto raiders = raid->Party()->AliveRaiders();
    for (const auto& raider : raiders) {
        if (!raider || !inBand(*raider)) {
            continue;
        }
        const bool alreadyInside =
            std::ranges::any_of(m_raidersInTrigger, [&raider](const engine::Ref<ISpellTarget>& known) {
                return known.Get() == raider.get();
            });
        if (alreadyInside) {
            return;
        }
        m_raidersInTrigger.emplace_back(raider.get());
        m_targetedRaiders.emplace_back(raider.get());
        SpecialAttack.Raise();
        m_triggerCooldown = GetRetriggerTime();
        ConsumeCharge();
        Vorlan::ZVKLog::Debug(Format("Trap {0}: Triggered by {1}", m_id, raider->Id()));
        return;
    }
}

// Stored state.

void Trap::SaveProfile() {
    if (m_standIn || m_isOpponents) {
        return;
    }
    if (Team() != Teams::Player) {
        // Another dungeon is shown: nothing of this trap may be written now, but what changed must not be lost.
        m_saveDeferred = true;
        return;
    }
    const auto record = KeyValueStorage::GrabDictionary(m_profileKey);
    record->BulkClear();
    record->BulkSet("Level", m_level);
    record->BulkSet("LockState", static_cast<int>(m_lockState));
    record->BulkSet("Duplicates", m_duplicates);
    record->BulkSet("IsNew", m_isNew);
    record->BulkSet("HasSeenInCollection", m_hasSeenInCollection);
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
    if (!record) {
        m_duplicates = 0;
        m_lockState = LockState::Locked;
        m_isNew = false;
        m_hasSeenInCollection = false;
        const auto first =
            m_tables->levels && m_tables->levels->Count() > 0 ? m_tables->levels->Definitions()[0] : nullptr;
        TakeLevel(first ? std::max(1, first->Level()) : 1);
        m_rechargeTimestamp = 0;
        m_chargesRemaining = MaxCharges();
        m_triggerCooldown = 0;
        return;
    }
    const int lockState = record->Get<int>("LockState");
    m_lockState = lockState >= static_cast<int>(LockState::None) && lockState <= static_cast<int>(LockState::Owned)
                      ? static_cast<LockState>(lockState)
                      : LockState::Locked;
    m_duplicates = record->Get<int>("Duplicates");
    m_isNew = record->Get<bool>("IsNew");
    m_hasSeenInCollection = record->Get<bool>("HasSeenInCollection");
    // A level that the tables no longer hold would read a row that is not there.
    TakeLevel(ClampLevel(record->Get<int>("Level")));
    m_rechargeTimestamp = record->Get<double>("RechargeTimestamp");
    m_chargesRemaining = record->Get<int>("ChargesRemaining", MaxCharges());
    m_triggerCooldown = record->Get<float>("CooldownRemaining", m_triggerCooldown);
    m_spell->LoadProfile(record.get());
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
    RecalculateMaxHealth();
    RecastPassive();
    m_cacheDirty = true;
}

} // namespace vusk::game
