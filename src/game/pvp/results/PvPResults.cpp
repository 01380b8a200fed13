/*
 * Turns a finished fight into two PVPResultSide records, one for the local player and one for the
 * opponent. For an attack the local player is the attacker and the numbers come from the result's
 * own fields; for a defence the roles swap and most of them are read from the message's data by
 * key. In both cases only one score is known, and the other is the rest of the rooms in a
 * location. Pictures fall back to the local side's avatar monster when the opponent's is unknown.
 */
#include "game/pvp/results/PvPResults.h"

#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/economy/level/PlayerLevel.h"
#include "game/offers/SubscriptionManager.h"
#include "game/ui/localisation/LocalisationStrings.h"

namespace vusk::game {

namespace {

int RoomsPerLocation() {
    const auto rooms = ManagerCollection::Get<CurrencyGeneratorManager>();
    return rooms ? rooms->MaxGeneratorsPerGroup() : 0;
}

int Locations() {
    const auto rooms = ManagerCollection::Get<CurrencyGeneratorManager>();
    return rooms ? rooms->MaxGeneratorGroups() : 0;
}

std::string AvatarOf(int location) {
    const auto characters = ManagerCollection::Get<CharacterManager>();
    return characters ? characters->GetAvatarMonsterID(location) : std::string();
}

} // namespace

// The old monster id is cleared first, so a defender without monsters does not keep the previous
// one's picture. Otherwise the first monster in the list stands for the player.
void PvPAttackResult::SetValuesFromDefender(const LeaderboardEntry& defender) {
    DefenderPlayerName = defender.alias;
    DefenderMonsterID.clear();
    if (defender.u && !defender.u->mon.empty()) {
        DefenderMonsterID = defender.u->mon.front().Id();
        IsDefenderSubscribed = defender.IsSubscriber();
    }
}

// Both records are reset first, so nothing a caller left in them survives. The local name stays
// empty here.
void PvPAttackResult::GetPlayerResults(PVPResultSide& local, PVPResultSide& remote) const {
    local = {};
    remote = {};
    local.IsLocal = true;
    local.IsAttacker = true;
    local.MonsterID = AvatarOf(Location);
    local.Location = Location;
    local.PowerLevel = AttackerPowerLevel;
    local.Score = AttackScore;
    local.IsSubscribed = SubscriptionManager::AnyAreActive();
    local.Casualties = AttackerCasualties;
    local.TotalSent = TotalAttackers;

    remote.Name = DefenderPlayerName;
    remote.MonsterID = DefenderMonsterID.empty() ? local.MonsterID : DefenderMonsterID;
    remote.Location = Location;
    remote.PowerLevel = DefenderPowerLevel;
    // With 6 rooms and an attack score of 4, the defender gets 2.
    remote.Score = RoomsPerLocation() - AttackScore;
    remote.IsSubscribed = IsDefenderSubscribed;
    remote.Casualties = DefenderCasualties;
    remote.TotalSent = TotalDefenders;
}

// With 6 rooms, a score of 4 leaves 2 for the defender and wins; a score of 3 leaves 3 and does
// not.
bool PvPAttackResult::IsWon() const {
    return RoomsPerLocation() - AttackScore < AttackScore;
}

// A missing message, missing data or missing key all end as nullopt, so callers choose their own
// fallback.
std::optional<std::string> PvPDefenseResult::ReadText(std::string_view key) const {
    const InboxData* data = Message ? Message->Data() : nullptr;
    const JsonValue* value = data ? data->Find(key) : nullptr;
    return value ? value->AsString() : std::nullopt;
}

std::optional<int> PvPDefenseResult::ReadInt(std::string_view key) const {
    // The report's numbers come from another player's game: one that is not a 32-bit whole number counts as absent.
    const InboxData* data = Message ? Message->Data() : nullptr;
    const JsonValue* value = data ? data->Find(key) : nullptr;
    return value ? value->AsInt() : std::nullopt;
}

void PvPDefenseResult::GetPlayerResults(PVPResultSide& local, PVPResultSide& remote) const {
    local = {};
    remote = {};
    local.IsLocal = true;
    remote.IsAttacker = true;
    // The location comes from the attacker's report: one outside the dungeon reads as the first.
    int location = ReadInt("raid_location").value_or(0);
    // Without a CurrencyGeneratorManager, Locations() is 0 and every reported location becomes 0.
    if (location < 0 || location >= Locations()) {
        location = 0;
    }
    // The defending side is named after the location, not after the player.
    local.Name = LocalisationStrings::GetLocationName(location);
    if (const auto levels = ManagerCollection::Get<PlayerLevel>()) {
        local.PlayerLevel = levels->DetermineLevel();
    }
    remote.Name = AttackerAlias;
    if (remote.Name.empty()) {
        remote.Name = ReadText("alias").value_or("");
    }
    // Writes only when the report has a usable number; otherwise the field keeps the 0 it got from
    // the reset.
    const auto set = [this](std::string_view key, int& field) {
        if (const auto value = ReadInt(key)) {
            field = *value;
        }
    };
    set("attacker_level", remote.PlayerLevel);
    set("defender_power", local.PowerLevel);
    set("attacker_power", remote.PowerLevel);
    set("score", local.Score);
    // Has to follow the reading of the score: with 6 rooms and a reported 2, the attacker gets 4.
    remote.Score = RoomsPerLocation() - local.Score;
    set("defenders_killed", local.Casualties);
    set("attackers_killed", remote.Casualties);
    set("defenders_total", local.TotalSent);
    set("attackers_total", remote.TotalSent);
    local.MonsterID = AvatarOf(location);
    // AttackerMonsterId replaces only an absent id. An id that is present but empty passes through
    // and is caught by the check below.
    remote.MonsterID = ReadText("monster_id").value_or(AttackerMonsterId);
    if (remote.MonsterID.empty()) {
        remote.MonsterID = local.MonsterID;
    }
}

} // namespace vusk::game
