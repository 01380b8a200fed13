/*
 * Keeps one defender for each ownable row of the unit table and answers the questions that the
 * game asks about them as a group. `UseTables` rebuilds the list and its lookup, after which
 * `LoadProfile` and then `PostLoadProfile` bring back the player's progress. From then on
 * `UpdateTime` drives the owned defenders, while `LoadRemoteDungeon` and `RestoreLocalDungeon`
 * bracket an attack, during which nothing is saved. `CheckContent` stands apart: it reads the
 * built-in tables into a set of its own and throws when they don't fit together.
 */
#include "game/collectables/characters/CharacterManager.h"

#include "base/Format.h"
#include "game/analytics/Tracking.h"
#include "game/app/data/DataLoaders.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/audio/SoundManager.h"
#include "game/collectables/CharacterSortUtility.h"
#include "game/collectables/setups/DefenseSetupManager.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/profile/Profile.h"
#include "game/raids/RaidManager.h"
#include "game/rewards/missions/MissionTracker.h"
#include "game/spells/SpellTablesCheck.h"
#include "game/ui/SceneTransitionManager.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/storage/KeyValueStorage.h"

#include <algorithm>
#include <stdexcept>

namespace vusk::game {
namespace {

constexpr std::string_view IMMORTAL_KEY = "CharacterManager.ImmortalDefenders";
constexpr std::string_view CHARACTER_TABLE = "Data/CharacterDatabase";
constexpr std::string_view LEVEL_TABLE = "Data/CharacterLevelDatabase";
constexpr std::string_view UNLOCK_TABLE = "Data/CharacterUnlockDatabase";
constexpr std::string_view VISUAL_TABLE = "Data/CharacterVisualDatabase";
constexpr std::string_view SPELL_TABLE = "Data/SpellDatabase";
constexpr std::string_view SPELL_EFFECT_TABLE = "Data/SpellEffectDatabase";
constexpr std::string_view SCALE_TABLE = "Data/ScaleDatabase";
constexpr std::string_view RESTRICTIONS = "Data/SpellRestrictionValuesDatabase";

} // namespace

// Fills a new set and leaves the manager alone, so that `CheckContent` can use it without
// disturbing the defenders in play. A table may be null afterwards, which is why the methods below
// test each one before they walk it.
std::shared_ptr<CharacterTables> CharacterManager::ReadTables(IDataLoader& loader) {
    auto tables = std::make_shared<CharacterTables>();
    tables->characters = loader.Load<CharacterDatabase>(CHARACTER_TABLE);
    tables->levels = loader.Load<CharacterLevelDatabase>(LEVEL_TABLE);
    tables->unlocks = loader.Load<CharacterUnlockDatabase>(UNLOCK_TABLE);
    tables->visuals = loader.Load<CharacterVisualDatabase>(VISUAL_TABLE);
    tables->spells = loader.Load<SpellDatabase>(SPELL_TABLE);
    tables->spellEffects = loader.Load<SpellEffectDatabase>(SPELL_EFFECT_TABLE);
    tables->scales = loader.Load<ScaleDatabase>(SCALE_TABLE);
    // The restrictions are held by value and not by pointer, so a failed load leaves the defaults
    // in place and readers have no null to test for.
    std::shared_ptr<const SpellRestrictionValues> restrictions;
    if (loader.Load(RESTRICTIONS, restrictions)) {
        tables->restrictions = *restrictions;
    }
    return tables;
}

void CharacterManager::LoadData(IDataLoader& loader) {
    UseTables(ReadTables(loader));
}

void CharacterManager::UseTables(std::shared_ptr<const CharacterTables> tables) {
    // A null set becomes an empty one, so `m_tables` itself can be used without a test from here
    // on; only the tables inside it may be null.
    m_tables = tables ? std::move(tables) : std::make_shared<CharacterTables>();
    CreateDefenders();
}

// Throws the old defenders away and makes new ones, so progress held only in the old objects is
// gone until the profile is loaded again.
void CharacterManager::CreateDefenders() {
    for (const auto& defender : m_defenders) {
        // Others may still share an old defender after the list is cleared. Taking the handler off
        // keeps it from calling this manager, and stopping its effects keeps them from outliving
        // its place in the list.
        defender->NewStatusChanged.RemoveAll(this);
        defender->StopAllEffects();
    }
    m_defenders.clear();
    m_defenderLookup.clear();
    if (!m_tables->characters) {
        return;
    }
    for (const auto& row : *m_tables->characters) {
        // Rows that can't be owned, such as raiding heroes, get no defender and so are unknown to
        // the lookup.
        if (!row->CanBeOwned()) {
            continue;
        }
        auto defender = Character::Make<Defender>(m_tables, row, 1);
        // The flag belongs to the manager and outlasts a rebuild, so each new defender has to be
        // told of it.
        defender->SetImmortal(m_defendersImmortal);
        defender->NewStatusChanged.Add(this, &CharacterManager::OnDefenderNewStatus);
        // The lookup takes its share first, because the next line moves the pointer away.
        m_defenderLookup.emplace(row->ID(), defender);
        m_defenders.push_back(std::move(defender));
    }
}

void CharacterManager::UpdateTime(double deltaTime) {
    // A raid that asks for a pause stops the clocks of all defenders, including their revival.
    // Without a raid manager time simply runs on.
    if (const auto raids = ManagerCollection::Get<RaidManager>(); raids && raids->RaidShouldPause()) {
        return;
    }
    // A revival may change what listeners hold; walk a copy, last first.
    const auto defenders = m_walk.Of(m_defenders);
    for (auto it = defenders.rbegin(); it != defenders.rend(); ++it) {
        if ((*it)->IsOwned()) {
            (*it)->UpdateTime(deltaTime);
            (*it)->CheckRevive();
        }
    }
}

// Unlike the frame step, this reaches defenders that aren't owned, ignores a raid's pause and
// doesn't call `CheckRevive`.
void CharacterManager::AddTime(double deltaTime) {
    // The copy shares each defender, so the walk stays valid even if the list changes under it.
    const auto defenders = m_defenders;
    for (const auto& defender : defenders) {
        defender->AddTime(deltaTime);
    }
}

// Turns the index into a location identifier and unlocks the defenders whose unlock row names that
// location. An index outside the group table, or a missing manager, leaves the location empty and
// nothing is unlocked.
void CharacterManager::UnlockStartingDefenders(int environmentIndex) {
    std::string location;
    if (const auto rooms = ManagerCollection::Get<CurrencyGeneratorManager>()) {
        if (const auto* groups = rooms->GetCurrencyGeneratorGroupDatabase()) {
            if (environmentIndex >= 0 && environmentIndex < groups->Count()) {
                location = groups->Definitions()[environmentIndex]->ID();
            }
        }
    }
    // Without the test for an empty location, rows that name no location would match it and be
    // unlocked.
    if (location.empty() || !m_tables->unlocks) {
        return;
    }
    for (const auto& defender : m_defenders) {
        if (defender->IsUnlocked()) {
            continue;
        }
        const auto row = m_tables->unlocks->GetDefinitionByStringId(defender->Id(), false);
        if (row && row->UnlockLocation() == location) {
            defender->Unlock();
        }
    }
}

// Serves the first defender active in that room and then stops, whether or not the revival was
// paid for. The sound and the mission count follow only a revival that went through.
void CharacterManager::ReviveDefender(int environmentIndex, int roomIndex, std::string_view cause) {
    for (const auto& defender : m_defenders) {
        if (defender->GetActiveEnvironmentIndex() == environmentIndex && defender->GetActiveRoomIndex() == roomIndex) {
            if (ReviveDefender(*defender, cause)) {
                PlaySound(SFXAudioKey::UI_Button_Revive);
                if (MissionTracker* missions = MissionTracker::Get()) {
                    missions->MasterRevived();
                }
            }
            return;
        }
    }
}

// The payment decides: if the wallet refuses, the defender is left untouched and the player sees
// the popup. Sound and mission progress are left to the caller, so a direct call gives neither.
bool CharacterManager::ReviveDefender(Defender& defender, std::string_view cause) {
    const auto profile = Profile::Instance();
    if (!profile) {
        return false;
    }
    const int cost = defender.DetermineCostToReviveNow();
    if (!profile->GetWallet(Currency::PremiumCurrency).Spend(cost, EconomyTracking::Context::Quick_Revive)) {
        if (const auto scenes = ManagerCollection::Get<SceneTransitionManager>()) {
            scenes->ShowPopup(PopupType::NotEnoughGems);
        }
        return false;
    }
    // Tracked before `Revive`, while the defender still shows the state that was paid to end; the
    // save is queued after it, so that it can pick up the new state.
    Tracking::TrackReviveAnalytics(defender, cause);
    defender.Revive();
    profile->QueueSave(&defender);
    return true;
}

void CharacterManager::SaveProfile() {
    // The defenders of an opponent's dungeon stand in for ours during an attack; nothing of theirs is ours to keep.
    if (!m_inOwnDungeon) {
        return;
    }
    for (const auto& defender : m_defenders) {
        defender->SaveProfile();
    }
    Vorlan::KeyValueStorage::SetValue(IMMORTAL_KEY, m_defendersImmortal);
}

// Sets the own-dungeon flag first, because `SaveProfile` refuses to write without it. Immortality
// comes last and goes through the setter, so that the defenders and the manager agree; a missing
// key means mortal.
void CharacterManager::LoadProfile() {
    m_inOwnDungeon = true;
    for (const auto& defender : m_defenders) {
        defender->LoadProfile();
    }
    SetDefendersImmortal(Vorlan::KeyValueStorage::GetValue<bool>(IMMORTAL_KEY, false));
}

// A second pass, run when every defender has loaded, so a defender may rely on the others here.
// Listeners are told once at the end and not once for each defender.
void CharacterManager::PostLoadProfile() {
    for (const auto& defender : m_defenders) {
        defender->PostLoadProfile();
    }
    OnNewStatusChanged.Raise();
}

void CharacterManager::EnterPvPDefenseSetup() {
    // Ignored during an attack, where the flag and the defenders' immortality belong to the remote
    // visit.
    if (!m_inOwnDungeon) {
        return;
    }
    m_pvpDefenseSetup = true;
    SetDefendersImmortal(false);
}

void CharacterManager::ExitPvPDefenseSetup() {
    m_pvpDefenseSetup = false;
}

// Takes immortality away for the attack without touching the stored setting. The cleared flag then
// makes `SaveProfile` return early, so this temporary `false` can't overwrite the player's own
// value, which `RestoreLocalDungeon` reads back.
bool CharacterManager::LoadRemoteDungeon(const AppServer::UserState& /*userState*/) {
    SetDefendersImmortal(false);
    m_inOwnDungeon = false;
    return true;
}

void CharacterManager::RestoreLocalDungeon() {
    // When already at home there is nothing to undo, and reading the stored value would replace a
    // newer one that hasn't been saved yet.
    if (m_inOwnDungeon) {
        return;
    }
    m_inOwnDungeon = true;
    SetDefendersImmortal(Vorlan::KeyValueStorage::GetValue<bool>(IMMORTAL_KEY, false));
}

// Asks only whether each identifier is an ownable unit of the current tables; levels and rooms
// aren't looked at. An empty list passes.
bool CharacterManager::MonstersAreValid(const AppServer::UserState& userState) const {
    return std::ranges::all_of(
        userState.mon, [this](const AppServer::Monster& monster) { return m_defenderLookup.contains(monster.Id()); });
}

// Falls back in steps: the defender in the lowest room of that environment, then the last owned
// one in table order, then the last unlocked one, then the first of all. With defenders in rooms 4
// and 2, the one in room 2 is chosen. The result is empty only if there are no defenders.
std::string CharacterManager::GetAvatarMonsterID(int environmentIndex) const {
    const Defender* avatar = nullptr;
    for (const auto& defender : m_defenders) {
        if (defender->IsAssigned() && defender->EnvironmentIndex() == environmentIndex &&
            (!avatar || defender->RoomIndex() < avatar->RoomIndex())) {
            avatar = defender.get();
        }
    }
    // `!avatar` in the loop condition both skips this step when an earlier one succeeded and ends
    // it at the first hit.
    for (auto it = m_defenders.rbegin(); !avatar && it != m_defenders.rend(); ++it) {
        if ((*it)->IsOwned()) {
            avatar = it->get();
        }
    }
    for (auto it = m_defenders.rbegin(); !avatar && it != m_defenders.rend(); ++it) {
        if ((*it)->IsUnlocked()) {
            avatar = it->get();
        }
    }
    if (!avatar && !m_defenders.empty()) {
        avatar = m_defenders.front().get();
    }
    return avatar ? avatar->Definition().ID() : std::string();
}

int CharacterManager::AssignedPvPDefendersCount() const {
    const auto setups = ManagerCollection::Get<DefenseSetupManager>();
    const DefenseSetup* own = setups ? setups->GetDefenseSetup(DefenseSetupType::OwnPvPDefense) : nullptr;
    return own ? own->CharactersCount() : 0;
}

void CharacterManager::DebugToggleInvul() {
    for (const auto& defender : m_defenders) {
        defender->ToggleDebugInvul();
    }
}

// The way to change the flag, since it keeps the manager's value and every defender's in step. It
// doesn't save; that waits for `SaveProfile`.
void CharacterManager::SetDefendersImmortal(bool immortal) {
    m_defendersImmortal = immortal;
    for (const auto& defender : m_defenders) {
        defender->SetImmortal(immortal);
    }
}

void CharacterManager::CheckContent() const {
    ResourceDataLoader builtIn;
    const auto tables = ReadTables(builtIn);
    // Demanded here because `CheckTables` takes visuals as optional and would pass over their
    // checks in silence.
    if (!tables->visuals) {
        throw std::runtime_error("The fighters need their visual table");
    }
    CheckTables(*tables);
}

// Stops at the first problem instead of collecting them. `Require` must not return on a false
// condition, because the lines after it use the pointers it has just tested.
void CharacterManager::CheckTables(const CharacterTables& tables) {
    if (!tables.characters || !tables.levels || !tables.unlocks) {
        throw std::runtime_error("The monsters need their unit, level and unlock tables");
    }
    for (const auto& row : *tables.characters) {
        // A hero that the audits raise to a level without a row would walk in with no health at all; a monster
        // also needs the row it would grow into, which its level-up shows in advance.
        const int highest = row->CanBeOwned() ? row->MaxLevel() + 1 : row->MaxLevel();
        // With a highest level of 10, an ownable monster needs rows 1 to 11 and a hero rows 1 to
        // 10.
        for (int level = 1; level <= highest; ++level) {
            row->Require(tables.levels->GetDataForLevel(level) != nullptr,
                         Format("the level table lacks level {0}, which this unit can reach or grow into", level));
        }
        // The rules from here to the end of the loop concern collecting and unlocking, which don't
        // apply to heroes.
        if (!row->CanBeOwned()) {
            continue;
        }
        row->Require(!row->CanSelfRevive(), "a unit that revives itself cannot be owned");
        row->Require(row->Rarity() != Rarity::None && row->Rarity() != Rarity::MAX,
                     "an ownable monster needs a rarity");
        row->Require(CharacterSortUtility::RarityWordOf(row->ID()).has_value(),
                     "an ownable monster's id begins with its rarity word");
        row->Require(row->MaxLevel() >= 1, "the highest level is at least 1");
        const auto unlock = tables.unlocks->GetDefinitionByStringId(row->ID(), false);
        row->Require(unlock != nullptr, "an ownable monster needs an unlock row");
        unlock->Require(CharacterSortUtility::IsKnownLocation(unlock->UnlockLocation()),
                        "the unlock location is one of L000 to L004, or LIMITED");
    }
    // Every fighter, ownable or not, is drawn: one that lacks its look would stand in a room or storm it unseen.
    if (tables.visuals) {
        for (const auto& row : *tables.characters) {
            const auto visuals = tables.visuals->FindVisualDefinition(row->ID());
            row->Require(visuals != nullptr, "a fighter needs a visual row");
            visuals->Require(visuals->TemplateResource().IsValid(), "a fighter's look names its figure");
            // Only `LongRanged` needs a projectile; a `Ranged` unit passes without one.
            if (row->AttackRange() == Range::LongRanged) {
                visuals->Require(visuals->ProjectileTemplate() != nullptr, "a fighter that shoots names its shot");
            }
            // Any one of the four spell identifiers is enough to call for an icon, including those
            // cast on self-revival.
            const bool hasSpell = !row->SpellID().empty() || !row->PassiveID().empty() ||
                                  !row->SpellIdCastOnSelfRevive().empty() || !row->SpellIdCastOnSelfRevive2().empty();
            visuals->Require(!hasSpell || visuals->HasSpellIcon(), "a fighter with a spell names the spell's icon");
        }
    }
    SpellTablesCheck::Check(tables.spells.get(), tables.spellEffects.get());
    // Goes one level past the highest for heroes too, although the level table above needs that
    // extra row only for ownable units.
    for (const auto& row : *tables.characters) {
        SpellTablesCheck::CheckScales(
            {row->SpellID(), row->PassiveID(), row->SpellIdCastOnSelfRevive(), row->SpellIdCastOnSelfRevive2()},
            row->MaxLevel() + 1, tables.spells.get(), tables.spellEffects.get(), tables.scales.get());
    }
}

// Counts rows of the unlock table, so the answer is the same for every player and says nothing of
// what has been unlocked.
int CharacterManager::CountUnlockedAt(std::string_view locationId) const {
    if (!m_tables->unlocks) {
        return 0;
    }
    return static_cast<int>(std::ranges::count_if(
        *m_tables->unlocks, [locationId](const auto& row) { return row->UnlockLocation() == locationId; }));
}

const CharacterVisualDefinition* CharacterManager::FindVisualsFromDefinition(const Character& character) const {
    return FindVisualsFromID(character.Id());
}

// The bare pointer takes no share of the row, so callers shouldn't keep it across a change of
// tables. Null means either no visual table or no row for that identifier.
const CharacterVisualDefinition* CharacterManager::FindVisualsFromID(std::string_view id) const {
    return m_tables->visuals ? m_tables->visuals->FindVisualDefinition(id).get() : nullptr;
}

// With five new owned defenders, two of them already seen in the collection, this gives 3 when
// `ignoreSeenInCollection` is true and 5 when it is false.
int CharacterManager::NewDefenderCount(bool ignoreSeenInCollection) const {
    return static_cast<int>(std::ranges::count_if(m_defenders, [&](const auto& defender) {
        return defender->IsOwned() && defender->IsNew() && !(ignoreSeenInCollection && defender->HasSeenInCollection());
    }));
}

int CharacterManager::ReadyToLevelDefenderCount() const {
    return static_cast<int>(std::ranges::count_if(
        m_defenders, [](const auto& defender) { return defender->IsOwned() && defender->CanLevelUp(); }));
}

// Marks defenders that aren't owned as well, then runs the manager's own handler once, after the
// last mark.
void CharacterManager::MarkAllSeenInCollection() {
    for (const auto& defender : m_defenders) {
        defender->MarkSeenInCollection();
    }
    OnDefenderNewStatus();
}

// The number of level rows, not any unit's limit: a monster that stops at level 10 still needs 11
// rows, so this can be higher than its `MaxLevel`.
int CharacterManager::MaxLevel() const {
    return m_tables->levels ? m_tables->levels->Count() : 0;
}

// Logs an error for an unknown identifier, so it suits identifiers that ought to exist and not a
// mere test for one.
std::shared_ptr<Defender> CharacterManager::GetDefenderByStringId(std::string_view id) const {
    const auto found = m_defenderLookup.find(id);
    if (found == m_defenderLookup.end()) {
        Vorlan::ZVKLog::Error(Format("Tried to get Defender with id {0} but it doesn't exist.", id));
        return nullptr;
    }
    return found->second;
}

std::vector<std::shared_ptr<Defender>> CharacterManager::GetOwnedDefenders() const {
    std::vector<std::shared_ptr<Defender>> owned;
    for (const auto& defender : m_defenders) {
        if (defender->IsOwned()) {
            owned.push_back(defender);
        }
    }
    return owned;
}

// Sums over owned defenders wherever they stand, assigned to a room or not; `side` is passed on,
// so the two sides can give different totals.
float CharacterManager::CalculateMonsterPowerLevelForPlayer(Character::Side side) const {
    float power = 0;
    for (const auto& defender : m_defenders) {
        if (defender->IsOwned()) {
            power += defender->DeterminePowerLevel(side);
        }
    }
    return power;
}

int CharacterManager::OwnedDefendersCount() const {
    return static_cast<int>(std::ranges::count_if(m_defenders, [](const auto& d) { return d->IsOwned(); }));
}

int CharacterManager::UnlockedDefendersCount() const {
    return static_cast<int>(std::ranges::count_if(m_defenders, [](const auto& d) { return d->IsUnlocked(); }));
}

// Returns shared rows, which stay valid for the caller even after the defenders are rebuilt.
std::vector<std::shared_ptr<const CharacterDefinition>> CharacterManager::GetUnlockedMonsters() const {
    std::vector<std::shared_ptr<const CharacterDefinition>> rows;
    for (const auto& defender : m_defenders) {
        if (defender->IsUnlocked()) {
            rows.push_back(defender->SharedDefinition());
        }
    }
    return rows;
}

int CharacterManager::GetUnmaxedCollectablesCount() const {
    return static_cast<int>(GetUnmaxedCollectables().size());
}

// Reads the unit table and not the defenders, so it includes monsters that the player has yet to
// unlock.
std::vector<std::shared_ptr<const CharacterDefinition>>
CharacterManager::GetCharactersOfRarity(game::Rarity rarity) const {
    std::vector<std::shared_ptr<const CharacterDefinition>> rows;
    if (m_tables->characters) {
        for (const auto& row : *m_tables->characters) {
            if (row->CanBeOwned() && row->Rarity() == rarity) {
                rows.push_back(row);
            }
        }
    }
    return rows;
}

std::vector<std::shared_ptr<ICollectable>> CharacterManager::Collectables() const {
    // The two iterators select the range constructor, which turns each pointer into one to the
    // base type; the caller gets its own list but shares the defenders.
    return {m_defenders.begin(), m_defenders.end()};
}

std::shared_ptr<ICollectable> CharacterManager::GetCollectableById(std::string_view id) const {
    return GetDefenderByStringId(id);
}

} // namespace vusk::game
