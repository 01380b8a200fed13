/*
 * Keeps one room's attack slots as a flat array, three bands of three with Melee first, and
 * decides which raider stands where. A raider takes the first empty slot of a band, and the other
 * bands are tried in a wrapping order when that one is full. The defender's target is found by
 * walking the same array. The array and the raider's own note of its slot are separate records:
 * placing a raider writes both, vacating clears only the array.
 */
#include "game/raids/DefendedRoom.h"

#include "engine/scene/Node.h"
#include "game/collectables/characters/Defender.h"
#include "game/dungeon/EnvironmentManager.h"
#include "game/dungeon/construction/RoomCollection.h"
#include "game/dungeon/views/RoomUI.h"
#include "game/raids/RaidLocators.h"
#include "game/raids/RaidSlotLayout.h"
#include "game/raids/Raider.h"

namespace vusk::game {
namespace {

int BandIndex(Range range) {
    return static_cast<int>(range);
}

} // namespace

DefendedRoom::DefendedRoom() {
    // The index splits into a band and a place within it: 5 gives band 5 / 3 = 1 and slot 5 % 3 =
    // 2.
    for (int i = 0; i < TOTAL_SLOTS; ++i) {
        m_slots[i].Range = static_cast<game::Range>(i / SLOTS_PER_BAND);
        m_slots[i].SlotIndex = i % SLOTS_PER_BAND;
    }
}

Range DefendedRoom::IncrementRange(Range range) {
    return range == Range::LongRanged ? Range::Melee : static_cast<Range>(BandIndex(range) + 1);
}

Range DefendedRoom::DecrementRange(Range range) {
    return range == Range::Melee ? Range::LongRanged : static_cast<Range>(BandIndex(range) - 1);
}

// Long-ranged raiders work forward through the bands as 2, 1, 0. The others step up and wrap, so
// Melee gives 0, 1, 2 and the middle band gives 1, 2, 0.
DefendedRoom::SlotSearchOrder DefendedRoom::SearchOrder(Range range) {
    return range == Range::LongRanged ? SlotSearchOrder::Descending : SlotSearchOrder::Ascending;
}

bool DefendedRoom::IsAtleastOneRaiderInSpecificRange(Range range) const {
    for (const AttackSlot& slot : m_slots) {
        if (slot.Range == range && slot.Raider) {
            return true;
        }
    }
    return false;
}

bool DefendedRoom::IsSlotEmptyInSpecificRange(Range range) const {
    for (const AttackSlot& slot : m_slots) {
        if (slot.Range == range && !slot.Raider) {
            return true;
        }
    }
    return false;
}

const DefendedRoom::AttackSlot* DefendedRoom::FindRaidersAttackSlot(const Raider* raider) const {
    if (!raider) {
        return nullptr;
    }
    for (const AttackSlot& slot : m_slots) {
        if (slot.Raider == raider) {
            return &slot;
        }
    }
    return nullptr;
}

// A slot the raider already holds is not looked for, so a raider being moved must be vacated first
// or it would fill two.
bool DefendedRoom::TryAssignRaiderInSpecificRange(Raider& raider, Range range) {
    for (AttackSlot& slot : m_slots) {
        if (slot.Range == range && !slot.Raider) {
            slot.Raider = &raider;
            raider.SetSlot(slot.Range, slot.SlotIndex);
            return true;
        }
    }
    return false;
}

bool DefendedRoom::AssignAttackerToSlot(const Defender& defender, Raider& attacker) {
    // A raider that already notes a slot searches from that band; only one without a slot starts
    // from its definition's range.
    const Range preferred = attacker.HasAttackSlot() ? attacker.SlotRangeBand() : attacker.Definition().AttackRange();
    const Range defenderBand = defender.GetCurrentAttackRangeBand();
    // While nobody stands in the defender's own band, a raider that would rather stand further back fills it.
    if (BandIndex(defenderBand) < BandIndex(preferred) && !IsAtleastOneRaiderInSpecificRange(defenderBand) &&
        TryAssignRaiderInSpecificRange(attacker, defenderBand)) {
        return true;
    }
    const bool ascending = SearchOrder(preferred) == SlotSearchOrder::Ascending;
    // Stepping wraps, so after three steps the band is back at its start and the loop ends with
    // every band tried once.
    Range band = preferred;
    do {
        if (TryAssignRaiderInSpecificRange(attacker, band)) {
            return true;
        }
        band = ascending ? IncrementRange(band) : DecrementRange(band);
    } while (band != preferred);
    return false;
}

bool DefendedRoom::ShouldRaiderChangeSlot(const Defender& defender, const Raider& raider) const {
    if (!IsAtleastOneRaiderInSpecificRange(defender.Definition().AttackRange())) {
        return true;
    }
    const Range held = raider.SlotRangeBand();
    // A raider at or in front of its preferred band stays put. Preferring band 1 and holding 0
    // ends here; preferring 0 and holding 2 goes on to look for an empty slot in bands 1 and 0.
    if (BandIndex(raider.Definition().AttackRange()) >= BandIndex(held)) {
        return false;
    }
    for (Range band = DecrementRange(held); band != held; band = DecrementRange(band)) {
        if (IsSlotEmptyInSpecificRange(band)) {
            return true;
        }
    }
    return false;
}

void DefendedRoom::VacateSlot(const Raider* raider) {
    if (!raider) {
        return;
    }
    for (AttackSlot& slot : m_slots) {
        if (slot.Raider == raider) {
            slot.Raider = nullptr;
            return;
        }
    }
}

float DefendedRoom::DetermineAttackSlotRoomPosition(int roomIndex, Range desiredRange, int slotIndex) {
    if (slotIndex < 0 || slotIndex >= SLOTS_PER_BAND || BandIndex(desiredRange) < 0 ||
        BandIndex(desiredRange) >= BandIndex(Range::MAX)) {
        return 0;
    }
    // The room's own slot anchors, or room 0's for a room the dungeon has not built; the built-in layout, which the
    // rooms' anchors follow, only where no dungeon is built at all.
    const RoomCollection* rooms = EnvironmentManager::Rooms();
    const int count = rooms ? rooms->Count() : 0;
    RoomUI* room = roomIndex >= 0 && roomIndex < count ? rooms->GetRoom(roomIndex)
                   : count > 0                         ? rooms->GetRoom(0)
                                                       : nullptr;
    const RaidLocators* locators = room ? room->RaidLocators() : nullptr;
    if (const engine::Node* slot = locators ? locators->GetRaiderLocator(desiredRange, slotIndex) : nullptr) {
        return locators->GetLogicalPosition(slot->LocalPosition().x, false);
    }
    // The bounds checked at the top keep this index valid: band 2, slot 1 reads entry 2 * 3 + 1 =
    // 7.
    return RaidSlotLayout::DEFAULT_SLOTS[static_cast<std::size_t>(BandIndex(desiredRange) * SLOTS_PER_BAND +
                                                                  slotIndex)];
}

float DefendedRoom::DetermineAttackSlotRoomPosition(const Raider* raider) const {
    // The raider's note can outlast its slot, so it counts only while this room's array lists the
    // raider too.
    if (!raider || raider->SlotIndex() == -1 || !FindRaidersAttackSlot(raider)) {
        return 0;
    }
    return DetermineAttackSlotRoomPosition(raider->RoomIndex(), raider->SlotRangeBand(), raider->SlotIndex());
}

Raider* DefendedRoom::FindFirstAttackerInRange(const Defender& defender) const {
    const Range reach = defender.Definition().AttackRange();
    // Slot 0 of the defender's band marks the front that a walking raider has to reach.
    const float front = DetermineAttackSlotRoomPosition(defender.RoomIndex(), reach, 0);
    for (const AttackSlot& slot : m_slots) {
        if (!slot.Raider || BandIndex(slot.Range) > BandIndex(reach)) {
            continue;
        }
        // With the front at 0.6, a raider still walking at 0.65 is a target and one at 0.5 is not,
        // unless it is already attacking. Melee slots come first in the array, so they win over
        // further bands.
        if (slot.Raider->CurrentState() == Raider::State::Attacking || slot.Raider->RoomPosition() >= front) {
            return slot.Raider;
        }
    }
    return nullptr;
}

} // namespace vusk::game
