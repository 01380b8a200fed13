/*
 * Works out who holds the attack slots in front of the defenders. A raider that wants to advance
 * or take a slot is matched with the defender that the set-up in force places in its room, and the
 * room's record is made on demand. Vacating, positions and target searches use a record only if
 * one exists. The records sit behind unique_ptr in one flat vector, so pointers handed out survive
 * its growth.
 */
#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/setups/DefenseSetupManager.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/raids/Raider.h"

namespace vusk::game {

std::shared_ptr<Defender> CharacterManager::GetDefender(int environmentIndex, int roomIndex) const {
    const auto setups = ManagerCollection::Get<DefenseSetupManager>();
    const DefenseSetup* setup = setups ? setups->GetCurrentDefenseSetup() : nullptr;
    return setup ? setup->GetAssignedCharacter(environmentIndex, roomIndex) : nullptr;
}

// Without the economy manager both limits are 0, so every pair of indices is refused.
int CharacterManager::DefendedRoomIndex(int environmentIndex, int roomIndex) {
    const auto economy = ManagerCollection::Get<CurrencyGeneratorManager>();
    const int locations = economy ? economy->MaxGeneratorGroups() : 0;
    const int rooms = economy ? economy->MaxGeneratorsPerGroup() : 0;
    if (environmentIndex < 0 || environmentIndex >= locations || roomIndex < 0 || roomIndex >= rooms) {
        return -1;
    }
    // Row by row: with 5 rooms per location, location 2, room 3 gives 13. The number of rooms must
    // not change while records exist, or they would answer for other rooms.
    return environmentIndex * rooms + roomIndex;
}

DefendedRoom* CharacterManager::GetOrCreateDefendedRoom(int environmentIndex, int roomIndex) {
    const int index = DefendedRoomIndex(environmentIndex, roomIndex);
    if (index < 0) {
        return nullptr;
    }
    // Grows just far enough: index 13 makes 14 entries. The skipped ones stay null until a raid
    // reaches them, hence the separate check below.
    if (static_cast<int>(m_defendedRooms.size()) <= index) {
        m_defendedRooms.resize(index + 1);
    }
    if (!m_defendedRooms[index]) {
        m_defendedRooms[index] = std::make_unique<DefendedRoom>();
    }
    return m_defendedRooms[index].get();
}

DefendedRoom* CharacterManager::GetDefendedRoom(int environmentIndex, int roomIndex) const {
    const int index = DefendedRoomIndex(environmentIndex, roomIndex);
    return index >= 0 && index < static_cast<int>(m_defendedRooms.size()) ? m_defendedRooms[index].get() : nullptr;
}

// The defender is looked up first, so an undefended room gets no record and the raider gets false.
bool CharacterManager::ShouldRaiderMoveForward(const Raider& attacker) {
    const auto defender = GetDefender(attacker.EnvironmentIndex(), attacker.RoomIndex());
    DefendedRoom* room =
        defender ? GetOrCreateDefendedRoom(attacker.EnvironmentIndex(), attacker.RoomIndex()) : nullptr;
    return room && room->ShouldRaiderChangeSlot(*defender, attacker);
}

bool CharacterManager::AssignAttackerToSlot(Raider& attacker) {
    const auto defender = GetDefender(attacker.EnvironmentIndex(), attacker.RoomIndex());
    DefendedRoom* room =
        defender ? GetOrCreateDefendedRoom(attacker.EnvironmentIndex(), attacker.RoomIndex()) : nullptr;
    return room && room->AssignAttackerToSlot(*defender, attacker);
}

void CharacterManager::VacateSlot(const Raider& attacker) {
    // Uses the plain lookup, so leaving a room never creates a record for it.
    if (DefendedRoom* room = GetDefendedRoom(attacker.EnvironmentIndex(), attacker.RoomIndex())) {
        room->VacateSlot(&attacker);
    }
}

float CharacterManager::DetermineAttackSlotPosition(const Raider& attacker) const {
    const DefendedRoom* room = GetDefendedRoom(attacker.EnvironmentIndex(), attacker.RoomIndex());
    return room ? room->DetermineAttackSlotRoomPosition(&attacker) : 1.0F;
}

Raider* CharacterManager::FirstAttackerInRange(const Defender& defender) const {
    const DefendedRoom* room = GetDefendedRoom(defender.GetActiveEnvironmentIndex(), defender.GetActiveRoomIndex());
    return room ? room->FindFirstAttackerInRange(defender) : nullptr;
}

} // namespace vusk::game
