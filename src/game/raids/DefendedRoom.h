#pragma once

#include "game/collectables/characters/CharacterDefinition.h"

#include <array>

namespace vusk::game {

class Defender;
class Raider;

/// The nine attack slots in front of one room's defender, three in each range band, so that raiders that meet the
/// defender spread out instead of crowding onto one spot. A raider asks for a slot when it reaches the room, walks to
/// it and strikes from there; it gives the slot up when it moves on, is knocked out of the room or dies. The defender
/// picks its target among the raiders standing in its reach.
///
/// The character manager owns one per room that a raid has reached; a slot links its raider by plain pointer, and
/// the raider frees its slot before it leaves the room or its party, so no slot outlives its raider.
class DefendedRoom {
public:
    static constexpr int TOTAL_SLOTS = 9;
    static constexpr int SLOTS_PER_BAND = 3;

    VUSK_NESTED_ENUM(SlotSearchOrder, Ascending = 0, Descending = 1);

    struct AttackSlot {
        game::Range Range = game::Range::Melee;
        game::Raider* Raider = nullptr;
        int SlotIndex = 0;
    };

    DefendedRoom();

    /// The next band, and the one before; both wrap around.
    static Range IncrementRange(Range range);
    static Range DecrementRange(Range range);

    bool IsAtleastOneRaiderInSpecificRange(Range range) const;
    bool IsSlotEmptyInSpecificRange(Range range) const;
    /// None for a raider that holds no slot here.
    const AttackSlot* FindRaidersAttackSlot(const Raider* raider) const;

    /// Takes the first free slot of the band for the raider and tells the raider which it is.
    bool TryAssignRaiderInSpecificRange(Raider& raider, Range range);
    /// Finds the raider a slot in front of the defender: the defender's own band first while nobody fills it, then
    /// the raider's preferred band and onwards in that band's order. False when all nine are taken.
    bool AssignAttackerToSlot(const Defender& defender, Raider& attacker);
    /// Whether the raider should give up its slot and be placed afresh.
    bool ShouldRaiderChangeSlot(const Defender& defender, const Raider& raider) const;
    /// Frees the raider's slot; the raider's own note of it is its own business.
    void VacateSlot(const Raider* raider);

    /// The room position of a slot, from the room's layout: 0 at the room's start, 1 at its end; 0 for no slot.
    static float DetermineAttackSlotRoomPosition(int roomIndex, Range desiredRange, int slotIndex);
    /// The position of the slot that the raider holds here, 0 when it holds none.
    float DetermineAttackSlotRoomPosition(const Raider* raider) const;

    /// The first raider in reach of the defender: on its slot, or past the front of the defender's band.
    Raider* FindFirstAttackerInRange(const Defender& defender) const;

    const std::array<AttackSlot, TOTAL_SLOTS>& Slots() const { return m_slots; }

private:
    static SlotSearchOrder SearchOrder(Range range);

    std::array<AttackSlot, TOTAL_SLOTS> m_slots;
};

} // namespace vusk::game
