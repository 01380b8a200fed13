/*
 * Keeps two lists of records, one for monsters and one for traps, in step with the placement
 * events of a set-up, and plays them back into that set-up when a room is bought. An event passes
 * the handlers' filters, goes through Follow into its list and queues a save; SaveProfile and
 * LoadProfile move both lists to and from storage as JSON text. The replay itself causes placement
 * events, so m_ignoringEvents shuts the handlers while it runs. Initialise and SetDefenseSetup
 * make the subscriptions, and Shutdown undoes both.
 */
#include "game/collectables/setups/CharacterAssignmentManager.h"

#include "base/Format.h"
#include "base/Json.h"
#include "base/ScopeExit.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/characters/Defender.h"
#include "game/collectables/setups/DefenseSetup.h"
#include "game/collectables/traps/Trap.h"
#include "game/dungeon/EnvironmentManager.h"
#include "game/economy/generators/CurrencyGenerator.h"
#include "game/economy/generators/CurrencyGeneratorGroup.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/profile/Profile.h"
#include "vorlan/storage/KeyValueStorage.h"
#include "vorlan/storage/ListValue.h"

#include <stdexcept>

namespace vusk::game {

std::string CharacterAssignmentManager::Assignment::ToJson() const {
    JsonObject members;
    members["CharacterID"] = JsonValue(CharacterID);
    members["AssignedLocation"] = JsonValue(AssignedLocation);
    members["AssignedRoom"] = JsonValue(AssignedRoom);
    return JSON::Serialise(JsonValue(std::move(members)));
}

CharacterAssignmentManager::Assignment CharacterAssignmentManager::Assignment::FromJson(std::string_view text) {
    const JsonValue parsed = JSON::Deserialise(text);
    if (!parsed.AsObject()) {
        throw std::runtime_error(Format("A remembered placement is not a record: {0}", text));
    }
    // A member that yields no string or number falls back to the struct's idle values, an empty
    // identifier or -1, so only text that is not an object at all is refused above.
    return {parsed["CharacterID"].AsString().value_or(""), parsed["AssignedLocation"].AsInt().value_or(-1),
            parsed["AssignedRoom"].AsInt().value_or(-1)};
}

// The set-up is held by a bare pointer and its events hold this object as listener, so the set-up
// must still exist here unless it was replaced by null earlier.
CharacterAssignmentManager::~CharacterAssignmentManager() {
    SetDefenseSetup(nullptr);
}

void CharacterAssignmentManager::Initialise() {
    // The flag keeps a second call from subscribing twice, which would replay each purchase twice.
    // Without a generator manager it stays false, so a later call can still subscribe.
    if (const auto rooms = ManagerCollection::Get<CurrencyGeneratorManager>(); rooms && !m_listensToRooms) {
        rooms->OnGeneratorPurchased.Add(this, &CharacterAssignmentManager::OnGeneratorPurchased);
        m_listensToRooms = true;
    }
}

void CharacterAssignmentManager::Shutdown() {
    if (const auto rooms = ManagerCollection::Get<CurrencyGeneratorManager>(); rooms && m_listensToRooms) {
        rooms->OnGeneratorPurchased.Remove(this, &CharacterAssignmentManager::OnGeneratorPurchased);
    }
    m_listensToRooms = false;
    SetDefenseSetup(nullptr);
}

// Leaves the old set-up before joining the new one. Passing the same set-up again therefore ends
// with one subscription, not two.
void CharacterAssignmentManager::SetDefenseSetup(DefenseSetup* defenseSetup) {
    if (m_defenseSetup) {
        m_defenseSetup->OnDefenderAssigned.Remove(this, &CharacterAssignmentManager::OnDefenderAssigned);
        m_defenseSetup->OnTrapAssigned.Remove(this, &CharacterAssignmentManager::OnTrapAssigned);
    }
    m_defenseSetup = defenseSetup;
    if (m_defenseSetup) {
        m_defenseSetup->OnDefenderAssigned.Add(this, &CharacterAssignmentManager::OnDefenderAssigned);
        m_defenseSetup->OnTrapAssigned.Add(this, &CharacterAssignmentManager::OnTrapAssigned);
    }
}

// The unit's identifier is the key, so a list gains no second record for it here. When assigned is
// false, location and room are not read. An assigned unit yields true even if the record already
// named that place.
bool CharacterAssignmentManager::Follow(std::vector<Assignment>& records, const std::string& id, bool assigned,
                                        int location, int room) {
    const auto found = std::ranges::find(records, id, &Assignment::CharacterID);
    if (assigned) {
        if (found != records.end()) {
            found->AssignedLocation = location;
            found->AssignedRoom = room;
        } else {
            records.push_back({id, location, room});
        }
        return true;
    }
    if (found == records.end()) {
        return false;
    }
    records.erase(found);
    return true;
}

void CharacterAssignmentManager::OnDefenderAssigned(Defender* defender, int environmentIndex, int roomIndex) {
    // The same event announces placing and removal; the arguments do not tell which, so IsAssigned
    // on the unit decides below whether the record is written or erased.
    if (!defender || m_ignoringEvents || !EnvironmentManager::IsInOwnDungeon() || defender->Team() == Teams::Enemy) {
        return;
    }
    if (Follow(m_assignments, defender->Id(), defender->IsAssigned(), environmentIndex, roomIndex)) {
        QueueSave();
    }
}

void CharacterAssignmentManager::OnTrapAssigned(Trap* trap, int environmentIndex, int roomIndex) {
    // Traps are held to the player's own dungeon as monsters are: otherwise leaving the defence that other players
    // meet, which announces its traps while that defence is still on screen, would forget where they stood.
    if (!trap || m_ignoringEvents || !EnvironmentManager::IsInOwnDungeon() || trap->Team() == Teams::Enemy) {
        return;
    }
    if (Follow(m_trapAssignments, trap->Id(), trap->IsAssigned(), environmentIndex, roomIndex)) {
        QueueSave();
    }
}

void CharacterAssignmentManager::OnGeneratorPurchased(CurrencyGenerator& generator, int increase) {
    // The increase equals the new count only if the room held nothing before: buying 10 from 0
    // gives a count of 10 and goes on, while buying 1 more gives 11 against 1 and returns.
    if (increase != generator.Count() || !m_defenseSetup) {
        return;
    }
    const int location = generator.List().Index();
    const int room = generator.Index();
    const auto inRoom = [location, room](const Assignment& record) {
        return record.AssignedLocation == location && record.AssignedRoom == room;
    };
    // Copies: the placements below raise events, which must not reach the records.
    const auto defender = std::ranges::find_if(m_assignments, inRoom);
    // Only the first record that names the room is taken from each list.
    const std::optional<Assignment> monster = defender != m_assignments.end() ? std::optional(*defender) : std::nullopt;
    const auto trap = std::ranges::find_if(m_trapAssignments, inRoom);
    const std::optional<Assignment> trapRecord = trap != m_trapAssignments.end() ? std::optional(*trap) : std::nullopt;

    // Putting a unit back may push another out of the room, and that removal must not erase the
    // other's record. The earlier value is restored on leaving, even by an exception, so an
    // IgnoreEvents made outside stays in force.
    const bool wasIgnoring = std::exchange(m_ignoringEvents, true);
    const ScopeExit resume([this, wasIgnoring] { m_ignoringEvents = wasIgnoring; });
    if (monster) {
        m_defenseSetup->AssignCharacter(monster->CharacterID, monster->AssignedLocation, monster->AssignedRoom);
    }
    if (trapRecord) {
        m_defenseSetup->AssignTrap(trapRecord->CharacterID, trapRecord->AssignedLocation, trapRecord->AssignedRoom);
    }
}

// Only asks for a save; SaveProfile does the writing. Without a profile the change lives in memory
// alone.
void CharacterAssignmentManager::QueueSave() {
    if (const auto profile = Profile::Instance()) {
        profile->QueueSave(this);
    }
}

void CharacterAssignmentManager::SaveProfile() {
    for (const auto& [key, records] :
         {std::pair{PROFILE_KEY, &m_assignments}, {TRAPS_PROFILE_KEY, &m_trapAssignments}}) {
        const auto list = Vorlan::KeyValueStorage::GrabList(key);
        // The stored list is rebuilt from nothing, so records erased since the last save vanish
        // from it too.
        list->BulkClear();
        for (const Assignment& record : *records) {
            list->BulkAdd(record.ToJson());
        }
        list->FinishBulk();
    }
}

void CharacterAssignmentManager::LoadProfile() {
    for (const auto& [key, records] :
         {std::pair{PROFILE_KEY, &m_assignments}, {TRAPS_PROFILE_KEY, &m_trapAssignments}}) {
        const auto list = Vorlan::KeyValueStorage::TryGetKeyValue<Vorlan::ListValue>(key);
        // A key that was not stored leaves the list in memory as it is, rather than emptying it.
        if (!list) {
            continue;
        }
        records->clear();
        for (const Vorlan::Value& element : *list) {
            const auto text = element.GetIf<std::string>();
            if (!text) {
                throw std::runtime_error(Format("A remembered placement under {0} is not text", key));
            }
            records->push_back(Assignment::FromJson(*text));
        }
    }
}

} // namespace vusk::game
