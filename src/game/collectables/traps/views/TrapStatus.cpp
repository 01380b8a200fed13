/*
 * Shows whether a trap is placed, whether it is busy and in which room. SetTrap stores the trap
 * and draws it at once, and OnUpdate then draws it again from the trap's current state, so a
 * change in the trap needs no event to reach the card.
 */
#include "game/collectables/traps/views/TrapStatus.h"

#include "game/collectables/traps/Trap.h"
#include "game/ui/localisation/LocalisationStrings.h"
#include "game/ui/widgets/UIExtensions.h"
#include "vorlan/localisation/Localisation.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game {

void TrapStatus::Describe(engine::Type<TrapStatus>& type) {
    type.Field("busyStatus", &TrapStatus::m_busyStatus)
        .Field("assignedStatus", &TrapStatus::m_assignedStatus)
        .Field("darkenator", &TrapStatus::m_darkenator)
        .Field("roomLocation", &TrapStatus::m_roomLocation);
}

void TrapStatus::SetTrap(std::shared_ptr<Trap> trap) {
    m_trap = std::move(trap);
    UpdateTrapStatus();
}

void TrapStatus::UpdateTrapStatus() {
    // Without a trap the widgets keep their last state; SetEmpty is the call that clears them.
    if (!m_trap) {
        return;
    }
    const bool placed = m_trap->IsAssigned();
    UIExtensions::SetVisible(m_assignedStatus, placed);
    UIExtensions::SetVisible(m_darkenator, placed);
    UIExtensions::SetVisible(m_busyStatus, m_trap->IsBusy());
    const int room = m_trap->RoomIndex();
    // Room 0 is a real room, so the test is against -1 and not for a positive index.
    UIExtensions::SetVisible(m_roomLocation, room != -1);
    // Polled every frame: the room's name is only looked up where there is a line to write it on.
    if (room != -1 && m_roomLocation) {
        using Vorlan::Localisation;
        const int location = m_trap->EnvironmentIndex();
        UIExtensions::SetLocalisedTextParams(
            m_roomLocation.Get(), {Localisation::Translate(LocalisationStrings::GetLocationName(location)),
                                   Localisation::Translate(LocalisationStrings::GetRoomName(location, room))});
    }
}

// The trap stays stored. For a lasting empty slot, pass null to SetTrap as well, or the next
// update draws the held trap again.
void TrapStatus::SetEmpty() {
    UIExtensions::Hide(m_roomLocation);
    UIExtensions::Hide(m_assignedStatus);
    UIExtensions::Hide(m_darkenator);
    UIExtensions::Hide(m_busyStatus);
}

} // namespace vusk::game
