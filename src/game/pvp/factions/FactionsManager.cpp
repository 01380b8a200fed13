/*
 * Keeps the player's school and the raided one, and turns the numbers of units on each side into
 * bonuses. Units are counted in and out per school, a Distribute call looks up the dominant school
 * in the side's table, and events carry the multipliers to the listeners. The school last given a
 * bonus is remembered for each side, so that the next distribution can take it back. Loading has
 * two steps: the value is read first and announced afterwards.
 */
#include "game/pvp/factions/FactionsManager.h"

#include "game/app/managers/ManagerCollection.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/storage/DictionaryValue.h"
#include "vorlan/storage/KeyValueStorage.h"

#include <algorithm>

namespace vusk::game {
namespace {

constexpr std::string_view PROFILE_KEY = "vusk:fac";
constexpr std::string_view FACTION_KEY = "faction";

} // namespace

void FactionsManager::Describe(engine::Type<FactionsManager>& type) {
    type.Field("rpsAttackModifier", &FactionsManager::m_rpsAttackModifier)
        .Field("defaultHealthModifier", &FactionsManager::m_defaultHealthModifier)
        .Field("defaultAttackModifier", &FactionsManager::m_defaultAttackModifier)
        .Field("dmgModifierList", &FactionsManager::m_dmgModifierList)
        .Field("hpModifierList", &FactionsManager::m_hpModifierList);
}

void FactionsManager::ModifierRange::Describe(engine::Type<ModifierRange>& type) {
    type.Field("range", &ModifierRange::range).Field("modifier", &ModifierRange::modifier);
}

void FactionsManager::Initialise() {
    Vorlan::ZVKLog::Debug("Init factions");
}

void FactionsManager::Shutdown() {
    Vorlan::ZVKLog::Debug("Shutdown factions");
}

// The member is set first because Store and SubmitDungeonState both read it. Null is stored and
// announced too, but not sent.
void FactionsManager::SetFaction(Faction faction) {
    m_faction = faction;
    Store();
    SubmitDungeonState();
    OnFactionUpdate.Raise(faction);
}

// Raises the same event as the player's own school, so listeners show whichever was raised last.
// Nothing is stored or sent.
void FactionsManager::SetRaidFaction(Faction faction) {
    m_raidFaction = faction;
    OnFactionUpdate.Raise(faction);
}

void FactionsManager::SubmitDungeonState() const {
    if (m_faction == Faction::Null) {
        return;
    }
    if (const auto online = ManagerCollection::Get<OnlineServiceManager>()) {
        online->SubmitDungeonState(m_faction);
    }
}

void FactionsManager::UpdateFactionRooms(Faction faction) {
    if (OnFactionUpdate.HasListeners()) {
        OnFactionUpdate.Raise(faction);
    }
}

void FactionsManager::Count(Counts& counts, Faction faction, UpdateType change) {
    if (faction == Faction::Null) {
        return;
    }
    const auto found = std::ranges::find(counts, faction, &std::pair<Faction, int>::first);
    if (found != counts.end()) {
        // The enum's value is the amount itself: two increments and a decrement leave 1. A school
        // that falls to 0 keeps its entry and its place in the order.
        found->second += static_cast<int>(change);
    } else {
        // Callers take a unit off only after counting it in, so a faction met first on its way out is a new one.
        counts.emplace_back(faction, 1);
    }
}

// The schools last given a bonus are not cleared, so the next distribution still takes the old
// bonuses back.
void FactionsManager::ResetFactionEntries() {
    m_raiderCount.clear();
    m_defenderCount.clear();
}

FactionsManager::DominantFaction
FactionsManager::IdentifyDominantFaction(const Counts& counts, const std::vector<ModifierRange>& modifierList) {
    DominantFaction dominant;
    for (const auto& [faction, count] : counts) {
        for (const ModifierRange& row : modifierList) {
            if (count >= row.range) {
                // Later matches overwrite earlier ones, so a table should list its ranges in
                // ascending order. With rows 2 for 1.1 and 3 for 1.2, a count of 3 matches both
                // and ends at 1.2.
                dominant = {faction, count, row.modifier};
            }
        }
    }
    return dominant;
}

FactionsManager::DominantFaction FactionsManager::IdentifyDefenderFaction() {
    const DominantFaction dominant = IdentifyDominantFaction(m_defenderCount, m_hpModifierList);
    ShowDefenderBonus.Raise(dominant);
    return dominant;
}

void FactionsManager::DistributeDmgBuff() {
    const DominantFaction dominant = IdentifyDominantFaction(m_raiderCount, m_dmgModifierList);
    if (!RaiderBuffs.HasListeners()) {
        // Leaves the remembered school alone, since nobody has been told of a new bonus.
        return;
    }
    // Taking back comes before giving: if the same school stays dominant, its listeners get the
    // default first and the bonus last. On the first call the remembered school is Null.
    RaiderBuffs.Raise(m_storedAtkFaction, m_defaultAttackModifier);
    m_storedAtkFaction = dominant.dominantFaction;
    RaiderBuffs.Raise(dominant.dominantFaction, dominant.modifier);
}

void FactionsManager::DistributeHpBuff() {
    const DominantFaction dominant = IdentifyDominantFaction(m_defenderCount, m_hpModifierList);
    // The display is told even when no defender listens for the multiplier itself.
    if (ShowDefenderBonus.HasListeners()) {
        ShowDefenderBonus.Raise(dominant);
    }
    if (!DefenderBuffs.HasListeners()) {
        return;
    }
    DefenderBuffs.Raise(m_storedDefFaction, m_defaultHealthModifier);
    m_storedDefFaction = dominant.dominantFaction;
    DefenderBuffs.Raise(dominant.dominantFaction, dominant.modifier);
}

// New tables do not change bonuses already given; they count from the next lookup on.
void FactionsManager::SetModifierLists(std::vector<ModifierRange> dmgModifierList,
                                       std::vector<ModifierRange> hpModifierList) {
    m_dmgModifierList = std::move(dmgModifierList);
    m_hpModifierList = std::move(hpModifierList);
}

void FactionsManager::Store() const {
    const auto record = Vorlan::KeyValueStorage::GrabDictionary(PROFILE_KEY);
    record->BulkClear();
    record->BulkSet(FACTION_KEY, static_cast<int>(m_faction));
    record->FinishBulk();
}

void FactionsManager::SaveProfile() {
    Vorlan::ZVKLog::Debug("Save factions profile");
    Store();
}

void FactionsManager::LoadProfile() {
    Vorlan::ZVKLog::Debug("Load factions profile");
    const auto record = Vorlan::KeyValueStorage::TryGetKeyValue<Vorlan::DictionaryValue>(PROFILE_KEY);
    // A missing record reads as 0, which is Null.
    const int stored = record ? record->Get<int>(FACTION_KEY) : 0;
    // A value from a later version that this one does not know stands for no faction.
    const bool known = stored >= static_cast<int>(Faction::Null) && stored <= static_cast<int>(Faction::Monkey);
    m_faction = known ? static_cast<Faction>(stored) : Faction::Null;
}

// Listeners hear of the loaded school only here, as LoadProfile sets the member silently.
void FactionsManager::PostLoadProfile() {
    Vorlan::ZVKLog::Debug("POSTLoad factions profile, got {0}", ToString(m_faction));
    OnFactionUpdate.Raise(m_faction);
}

} // namespace vusk::game
