/*
 * Runs one monster through owning, levelling, fighting, death, timed revival, storage and
 * placement. Levelling has two halves: TakeNextLevel changes level and health, OnLeveledUp
 * recomputes the spells before it tells listeners, among them a defender that stole a spell from
 * this one. Death in the own dungeon stamps a UTC time that CheckRevive, the countdown and the gem
 * price share. The place is a cached copy of what the defence set-up says, refreshed by the
 * getters. Spells can be swapped while they run, so loops over them work on the copies from
 * FiveSpells.
 */
#include "game/collectables/characters/Defender.h"

#include "base/Format.h"
#include "engine/Engine.h"
#include "engine/device/IPreferences.h"
#include "game/analytics/Tracking.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/app/time/ZVKTime.h"
#include "game/app/tuning/MiscValuesManager.h"
#include "game/collectables/CharacterSortUtility.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/setups/DefenseSetupManager.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/events/PVEEventRaidManager.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "game/profile/Profile.h"
#include "game/rewards/missions/MissionTracker.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/storage/DictionaryValue.h"
#include "vorlan/storage/KeyValueStorage.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <typeinfo>

namespace vusk::game {

using Vorlan::DictionaryValue;
using Vorlan::KeyValueStorage;

// The passive spell's key is built from m_profileKey, so that member must be initialised first;
// the order of declaration in the class decides this, not the order written here.
Defender::Defender(Construction construction, std::shared_ptr<const CharacterTables> tables,
                   std::shared_ptr<const CharacterDefinition> definition, int level)
    : Character(construction, std::move(tables), std::move(definition), level),
      m_profileKey(Format(PROFILE_KEY_FORMAT, Character::Id())),
      m_passiveSpellProfileKey(m_profileKey + "_ps") {
    m_lockState = LockState::Locked;
}

Defender::Defender(std::string id, int environmentIndex)
    : Character(std::move(id), environmentIndex),
      m_profileKey(Format(PROFILE_KEY_FORMAT, Character::Id())),
      m_passiveSpellProfileKey(m_profileKey + "_ps") {
    m_lockState = LockState::Locked;
}

game::Rarity Defender::Rarity() const {
    return Definition().Rarity();
}

const CharacterUnlockDefinition* Defender::UnlockRow() const {
    // The flag, not the pointer, records that the search was done, so a monster without an unlock
    // row is also looked up just once. Its weights then count as 0 and it is no limited edition.
    if (!m_unlockRowLooked) {
        m_unlockRowLooked = true;
        const auto& unlocks = Tables().unlocks;
        m_unlockRow = unlocks ? unlocks->GetDefinitionByStringId(Id(), false) : nullptr;
    }
    return m_unlockRow.get();
}

bool Defender::IsLimitedEdition() const {
    const CharacterUnlockDefinition* row = UnlockRow();
    return row && row->IsLimitedEdition();
}

int Defender::FirstTimeWeight() const {
    const CharacterUnlockDefinition* row = UnlockRow();
    return row ? row->FirstTimeWeight() : 0;
}

int Defender::Weight() const {
    const CharacterUnlockDefinition* row = UnlockRow();
    return row ? row->Weight() : 0;
}

void Defender::QueueSave() {
    if (const auto profile = Profile::Instance()) {
        profile->QueueSave(this);
    }
}

// Owning and levelling.

void Defender::OnAdopted() {
    CheckMastersOfSameArea();
    if (MissionTracker* missions = MissionTracker::Get()) {
        missions->OnOwnNewICollectable(*this);
    }
    Tracking::OnDefenderAdopted(*this);
}

// Counts the owned defenders of each location and reports a location when the count passes the
// highest one stored in the preferences. With 3 stored and 4 owned it reports once and stores 4;
// the next call with 4 owned stays quiet. A jump from 1 to 3 is also a single report.
void Defender::CheckMastersOfSameArea() {
    const auto characters = ManagerCollection::Get<CharacterManager>();
    const auto rooms = ManagerCollection::Get<CurrencyGeneratorManager>();
    auto* preferences = engine::FindService<engine::IPreferences>();
    if (!characters || !rooms || !preferences || !characters->Tables()->unlocks) {
        return;
    }
    std::map<std::string, std::vector<std::shared_ptr<Defender>>, std::less<>> byLocation;
    for (const auto& row : *characters->Tables()->unlocks) {
        auto& list = byLocation[row->UnlockLocation()];
        if (auto defender = characters->GetDefenderByStringId(row->ID())) {
            list.push_back(std::move(defender));
        } else {
            Vorlan::ZVKLog::Error("Missing character definition for defender " + row->ID() +
                                  " referenced in CharacterUnlockDatabase.");
        }
    }
    // The smaller of the two limits keeps the index inside LOCATIONS when the economy has more
    // groups than there are names.
    const int groups = std::min<int>(rooms->MaxGeneratorGroups(), CharacterSortUtility::LOCATIONS.size());
    for (int i = 0; i < groups; ++i) {
        const std::string location(CharacterSortUtility::LOCATIONS[i]);
        const auto found = byLocation.find(location);
        const int owned = found == byLocation.end()
                              ? 0
                              : static_cast<int>(std::ranges::count_if(
                                    found->second, [](const auto& defender) { return defender->IsOwned(); }));
        const std::string key = "coll." + location;
        if (owned > preferences->GetInt(key, 0)) {
            if (MissionTracker* missions = MissionTracker::Get()) {
                missions->CompletedMastersOfArea(location);
            }
            // Written out at once, so that a restart does not report the same count again.
            preferences->SetInt(key, owned);
            preferences->Save();
        }
    }
}

// Returns -1 when there is no level row. CanLevelUp takes that as "no next level", while a cost of
// 0 would let the defender level up without duplicates.
int Defender::DuplicatesRequiredForNextLevel() const {
    const CharacterLevelDefinition* row = GetLevelData();
    return row ? row->NextLevelCost(Rarity()) : -1;
}

// The level cap comes first and holds for everyone. A defender that can revive itself needs no
// duplicates below the cap; the others need at least the cost, so 10 duplicates are enough for a
// cost of 10.
bool Defender::CanLevelUp() const {
    if (IsLevelMaxed()) {
        return false;
    }
    if (CanSelfRevive()) {
        return true;
    }
    const int required = DuplicatesRequiredForNextLevel();
    return required >= 0 && m_duplicates >= required;
}

void Defender::RecalculateSpellLevels() {
    // A recomputation may swap a spell; hold all three while it runs.
    const auto spells = FiveSpells();
    for (int i = 0; i < 3; ++i) {
        spells[i]->RecalculateLevelMultipliers();
    }
}

// A living defender comes out with full health at its new maximum; a fallen one takes the level
// and its health is left alone. Spells and listeners are not touched here, that is the part of
// OnLeveledUp.
void Defender::TakeNextLevel() {
    SetLevelIfAllowed(Level() + 1);
    if (IsAlive()) {
        RecalculateMaxHealth();
        SetHealth(MaxHealth());
    }
}

void Defender::OnLeveledUp() {
    // Must come before the event: a thief that listens recomputes its stolen spell in the handler
    // and should find this defender's spells up to date.
    RecalculateSpellLevels();
    LeveledUp.Raise();
    if (const auto manager = ManagerCollection::Get<CharacterManager>()) {
        manager->OnDefenderPurchasedEvent(*this, 1);
    }
    if (MissionTracker* missions = MissionTracker::Get()) {
        missions->OnICollectableLevelUp(*this, 1);
    }
}

// Sets the level without the LeveledUp event, the purchase event or mission credit, so it suits
// rage and debug changes that are not earned levels.
void Defender::ForceSetLevel(int level) {
    SetLevel(level);
    if (IsAlive()) {
        RecalculateMaxHealth();
        SetHealth(MaxHealth());
    }
    RecalculateSpellLevels();
}

// Duplicates in hand plus those already spent on levels: 3 left after spending 10 gives 13.
int Defender::CalculateTotalDuplicatesAcquired() const {
    const auto& levels = Tables().levels;
    return m_duplicates + (levels ? levels->DuplicatesSpentToReach(Level(), Rarity()) : 0);
}

void Defender::OnSpellCast(ISpell& spell) {
    // Compares addresses, so casts of the passive, stolen and revive spells do not set the flag.
    if (&spell == &ActiveSpell()) {
        m_doSpecial = true;
    }
}

// Death and revival.

void Defender::UpdateTime(double deltaTime) {
    Character::UpdateTime(deltaTime);
    if (m_inOwnDungeon && !IsBusy()) {
        ApplyHealthRegen(deltaTime);
    }
}

void Defender::AddTime(double deltaTime) {
    // Only the two self-revive spells get the time away; the regular update of Character does not
    // run here.
    SpellOnSelfRevive().AddTime(deltaTime);
    SpellOnSelfRevive2().AddTime(deltaTime);
    if (m_inOwnDungeon && !IsBusy()) {
        ApplyHealthRegen(deltaTime);
    }
}

bool Defender::Damage(const DamageInfo& damageInfo) {
    // Any blow ends the victory pose, even one that the next check turns away.
    m_victorySecondsRemaining = 0;
    if (m_immortal || IsInvulnerable()) {
        return false;
    }
    // A defender that is down but can still rise sheds its stun before the blow is handled. The
    // order of the condition keeps ClearStunFlag from running in any other state.
    if (KilledButCanRevive() && ClearStunFlag()) {
        UnStunned.Raise();
    }
    return Character::Damage(damageInfo);
}

void Defender::OnKilled() {
    Character::OnKilled();
    m_victorySecondsRemaining = 0;
    if (m_stunned) {
        m_stunned = false;
        UnStunned.Raise();
    }
    // Stored as a point in UTC time rather than a countdown, so the wait goes on while the game is
    // closed. In another player's dungeon no time is set.
    if (m_inOwnDungeon) {
        m_reviveTime = ZVKTime::UtcNow().AddSeconds(DetermineModifiedReviveTime());
    }
    if (MissionTracker* missions = MissionTracker::Get()) {
        missions->OnRaidDefenderKilled(*this);
    }
}

void Defender::Revive() {
    // Read before Character::Revive, which ends the waiting state; afterwards the on-revive spells
    // could no longer tell that they are due.
    const bool wasWaitingToRevive = KilledButCanRevive();
    Character::Revive();
    // With the earliest possible time, the countdown and the price both read 0.
    m_reviveTime = DateTime::MinValue();
    if (wasWaitingToRevive) {
        Vorlan::ZVKLog::Debug("Casting on revive spells! {0}, {1}", SpellOnSelfRevive().Definition().ID(),
                              SpellOnSelfRevive2().Definition().ID());
        // Copies: either spell may reach hooks that replace the unit's spells.
        const auto spells = FiveSpells();
        spells[3]->Recast();
        spells[4]->PlayerCast();
    }
    if (CanSelfRevive()) {
        EnterRage();
    }
    // Raised last, so that listeners see the defender after its revive spells and any rage level.
    Revived.Raise();
}

void Defender::EnterRage() {
    // In an event run the boss comes back stronger each time: its level follows the run's reset scale.
    int level = Level();
    const int reviveCount = ReviveCount();
    const auto online = ManagerCollection::Get<OnlineServiceManager>();
    PVEEventRaidManager* events = online ? online->GetEventRaidManager() : nullptr;
    if (const EventRaidValues::EventDifficulty* difficulty = events ? events->CurrentDifficultyValues() : nullptr) {
        // Takes off the bonus for the present revive count and adds the one for the next. With a
        // scale of 1.5 and counts 0, 1 and 2 the level rises by 2, 1 and 2, together 5, which is
        // 4.5 rounded up once. Rounding each step by itself would give 6.
        const double scale = difficulty->godfatherResetScale;
        level = level - static_cast<int>(std::ceil(scale * reviveCount)) +
                static_cast<int>(std::ceil(scale * (reviveCount + 1)));
    }
    // Also runs without an event, where the level stays the same but the spells are still
    // recomputed.
    ForceSetLevel(level);
    Vorlan::ZVKLog::Warning("TEMP: Defender {0} leveled up to {1} revive count is {2}", Character::Id(), level,
                            reviveCount);
    OnRageRevive();
    m_inRageMode = true;
    m_rageDurationCounter = 0;
    if (events) {
        events->OnEnteredRage();
    }
    RageStart.Raise();
}

// A defender that can revive itself skips the placement checks. The others must be placed, and
// nobody else casts while the defence against players is being edited.
bool Defender::IsAllowedToCastSpells() const {
    if (CanSelfRevive()) {
        return true;
    }
    const auto characters = ManagerCollection::Get<CharacterManager>();
    if (!IsAssigned() || (characters && characters->InPvPDefenseSetup())) {
        return false;
    }
    return Character::IsAllowedToCastSpells();
}

void Defender::CheckRevive() {
    if (!IsAlive() && ZVKTime::UtcNow() > m_reviveTime) {
        // Reported before Revive, which resets the revive time.
        Tracking::TrackReviveAnalytics(*this, "NA");
        Revive();
    }
}

int Defender::DetermineTimeToRevive() const {
    const double seconds = (m_reviveTime - ZVKTime::UtcNow()).TotalSeconds();
    // Rounded up and never negative: 8.2 seconds left show as 9, and 0 appears only once the time
    // is reached.
    return std::max(0, static_cast<int>(std::ceil(seconds)));
}

int Defender::DetermineCostToReviveNow(float gemsPerSecond) const {
    const auto seconds = static_cast<float>(std::max(0.0, (m_reviveTime - ZVKTime::UtcNow()).TotalSeconds()));
    return static_cast<int>(std::floor(gemsPerSecond * seconds));
}

int Defender::DetermineMaxReviveCost(float gemsPerSecond) const {
    // The price of the whole wait named in the unit row, whatever time has passed; a negative
    // revive time counts as 0.
    return static_cast<int>(std::floor(gemsPerSecond * static_cast<float>(std::max(0, Definition().ReviveTime()))));
}

namespace {

float ReviveSkipCostPerSecond() {
    const auto tuning = ManagerCollection::Get<MiscValuesManager>();
    // Without the tuning values the rate is 0, and so are both prices.
    return tuning ? tuning->GetTimerValues().ReviveSkipCostPerSecond() : 0;
}

} // namespace

int Defender::DetermineCostToReviveNow() const {
    return DetermineCostToReviveNow(ReviveSkipCostPerSecond());
}

int Defender::DetermineMaxReviveCost() const {
    return DetermineMaxReviveCost(ReviveSkipCostPerSecond());
}

// Stored state.

int Defender::ClampStoredLevel(int level) const {
    return ClampToLevelTable(level, MaxLevel(), Tables().levels.get());
}

void Defender::SaveProfile() {
    const auto record = KeyValueStorage::GrabDictionary(m_profileKey);
    // Starts from an empty record, so the placement keys skipped below when they are -1 really
    // disappear; LoadProfile reads a missing key as -1 again.
    record->BulkClear();
    record->BulkSet("Level", Level());
    record->BulkSet("Health", Health());
    SaveCollectionState(*record);
    record->BulkSet("ElapsedTime", m_elapsedTime);
    record->BulkSet("ReviveTime", m_reviveTime);
    if (m_legacyEnvironmentIndex != -1) {
        record->BulkSet("CurrencyGeneratorListIndex", m_legacyEnvironmentIndex);
    }
    if (m_legacyRoomIndex != -1) {
        record->BulkSet("CurrencyGeneratorIndex", m_legacyRoomIndex);
    }
    if (m_legacyPvpDefenseRoomIndex != -1) {
        record->BulkSet("PvPDefenseRoom", m_legacyPvpDefenseRoomIndex);
    }
    ActiveSpell().SaveProfile(*record);
    // The passive spell has a record of its own under the "_ps" key. When it has nothing to save,
    // whatever is stored there is left as it is.
    if (PassiveSpell().CanSaveProfile()) {
        const auto passive = KeyValueStorage::GrabDictionary(m_passiveSpellProfileKey);
        passive->BulkClear();
        PassiveSpell().SaveProfile(*passive);
        passive->FinishBulk();
    }
    record->FinishBulk();
}

void Defender::LoadProfile() {
    const auto record = KeyValueStorage::TryGetKeyValue<DictionaryValue>(m_profileKey);
    // A monster that was never saved starts at level 1 with full health and a fresh collection
    // state. The maximum is worked out before health is set from it.
    if (!record) {
        SetLevel(1);
        RecalculateMaxHealth();
        SetHealth(MaxHealth());
        ResetCollectionState();
        m_legacyEnvironmentIndex = m_legacyRoomIndex = m_legacyPvpDefenseRoomIndex = -1;
        m_elapsedTime = -1;
        return;
    }
    // The maximum follows the stored level before the stored health is read against it; the other way round, a
    // monster above level 1 would come back healed to the share that level 1 allows.
    SetLevel(ClampStoredLevel(record->Get<int>("Level")));
    RecalculateMaxHealth();
    SetHealth(record->Get<int>("Health"));
    LoadCollectionState(*record, LockState::Locked);
    m_elapsedTime = record->Get<double>("ElapsedTime");
    m_reviveTime = record->Get<DateTime>("ReviveTime");
    m_legacyEnvironmentIndex = record->Get<int>("CurrencyGeneratorListIndex", -1);
    m_legacyRoomIndex = record->Get<int>("CurrencyGeneratorIndex", -1);
    m_legacyPvpDefenseRoomIndex = record->Get<int>("PvPDefenseRoom", -1);
    ActiveSpell().LoadProfile(record.get());
    if (const auto passive = KeyValueStorage::TryGetKeyValue<DictionaryValue>(m_passiveSpellProfileKey)) {
        PassiveSpell().LoadProfile(passive.get());
    }
}

void Defender::_Debug_Abandon() {
    m_duplicates = 0;
    ForceSetLevel(1);
    m_isNew = false;
    // Unlocked rather than locked: the monster is given up but stays available to be won again.
    m_lockState = LockState::Unlocked;
    NewStatusChanged.Raise();
    QueueSave();
}

void Defender::PostLoadProfile() {
    NewStatusChanged.Raise();
    DuplicatesChanged.Raise();
    // Lets the three regular spells of a placed, living defender run one timer step right after
    // loading, without waiting for the first update.
    if (IsAssigned() && IsAlive()) {
        ActiveSpell().OnTimer();
        PassiveSpell().OnTimer();
        StolenSpell().OnTimer();
    }
    DirtyLocationCache();
}

// Its place.

void Defender::UpdateDungeonSetupCache() const {
    // The fields belong to the unit, which the raid also reads directly; the set-up is the truth behind them.
    auto& self = const_cast<Defender&>(*this);
    // The set-up is searched only when the helper hands one back; on null the cached indices serve
    // as the answer.
    if (const DefenseSetup* setup = DefenseSetupManager::SetupToLookUpAgain(
            m_cacheDirty, m_cachedDungeonSetup, self.m_environmentIndex, self.m_roomIndex)) {
        setup->FindCharacterAssignment(Id(), self.m_environmentIndex, self.m_roomIndex);
    }
}

int Defender::EnvironmentIndex() const {
    UpdateDungeonSetupCache();
    return m_environmentIndex;
}

int Defender::RoomIndex() const {
    UpdateDungeonSetupCache();
    return m_roomIndex;
}

bool Defender::IsAssigned() const {
    UpdateDungeonSetupCache();
    // Needs both indices, while ShouldBeShownAsAssigned asks for the room alone.
    return m_environmentIndex != -1 && m_roomIndex != -1;
}

bool Defender::ShouldBeShownAsAlive() const {
    if (IsAlive()) {
        return true;
    }
    const auto characters = ManagerCollection::Get<CharacterManager>();
    return characters && characters->InPvPDefenseSetup();
}

bool Defender::ShouldBeShownAsAssigned() const {
    UpdateDungeonSetupCache();
    return m_roomIndex >= 0;
}

void Defender::OnAssigned() {
    NewStatusChanged.Raise();
    // The set-up stores the placement at once; the cleared mark must reach the store too, or a game that ends
    // before the next full save shows the placed monster as new again.
    if (std::exchange(m_isNew, false)) {
        QueueSave();
    }
}

void Defender::AssignToPvPDefense(int roomIndex) {
    m_isNew = false;
    NewStatusChanged.Raise();
    m_legacyPvpDefenseRoomIndex = roomIndex;
}

void Defender::OnPvPSpawn() {
    // A cool-down may swap a spell; hold the three while they enter it.
    const auto spells = FiveSpells();
    // The two self-revive spells, at indices 3 and 4, are left out and start without this
    // cool-down.
    for (int i = 0; i < 3; ++i) {
        spells[i]->EnterCooldown();
    }
}

void Defender::OnUnassigned() {
    // With both at -1 the next save leaves the old placement keys out.
    m_legacyEnvironmentIndex = -1;
    m_legacyRoomIndex = -1;
    m_victorySecondsRemaining = 0;
    StopAllEffects();
}

void Defender::AssignedUpdate(double deltaTime) {
    if (!IsAlive()) {
        // Death ends the pose silently; ExitVictory is kept for a pose that runs its full time.
        m_victorySecondsRemaining = 0;
        return;
    }
    // A cast may swap a spell; hold the three while they run.
    const auto spells = FiveSpells();
    for (int i = 0; i < 3; ++i) {
        spells[i]->OnTimer();
    }
    if (m_victorySecondsRemaining > 0) {
        m_victorySecondsRemaining -= static_cast<float>(deltaTime);
        // With 0.5 seconds left and a step of 0.6 the counter falls to -0.1, is set to 0 and
        // raises ExitVictory once; the outer check then skips it until a new pose starts.
        if (m_victorySecondsRemaining <= 0) {
            m_victorySecondsRemaining = 0;
            ExitVictory.Raise();
        }
    }
}

void Defender::CastSpell() {
    // Copies: a cast may swap the stolen spell while the others wait their turn.
    const auto spells = FiveSpells();
    for (const auto& spell : {spells[0], spells[1], spells[2]}) {
        spell->PlayerCast();
    }
}

void Defender::StopEffects() {
    // Goes through all five spells, those cast on revival included, as their effects have to end
    // too.
    for (const auto& spell : FiveSpells()) {
        spell->StopAllEffects();
    }
}

void Defender::Steal(Character& victim) {
    Character::Steal(victim);
    // Compares the exact type, so a class derived from Defender stops here as well.
    if (typeid(victim) != typeid(Defender)) {
        return;
    }
    // Only our own listener moves to the new victim: the victim's screens and spells go on hearing its levels.
    if (const auto previous = std::dynamic_pointer_cast<Defender>(m_stealVictim.lock())) {
        previous->LeveledUp.Remove(this, &Defender::RecalculateStolenSpell);
    }
    auto& defender = static_cast<Defender&>(victim);
    defender.LeveledUp.Add(this, &Defender::RecalculateStolenSpell);
    m_stealVictim = victim.weak_from_this();
}

void Defender::RecalculateStolenSpell() {
    Vorlan::ZVKLog::Warning("SAVATE TESTING: Recalculating stolen spell via defender levelup");
    // The recomputation may swap the spell; hold it while it runs.
    const auto spells = FiveSpells();
    // Index 2 is the stolen spell; the others do not depend on the victim's level.
    spells[2]->RecalculateLevelMultipliers();
}

} // namespace vusk::game
