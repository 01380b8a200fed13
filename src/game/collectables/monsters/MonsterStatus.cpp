/*
 * Shows or hides a monster's markers from its current state, and writes the name of the room it
 * stands in. While the monster exists, OnUpdate recomputes all of this, so markers set through
 * ShowStatus or SetEmpty last only until the next update. Once the monster is null or gone, they
 * stay as last set.
 */
#include "game/collectables/monsters/MonsterStatus.h"

#include "game/collectables/characters/Defender.h"
#include "game/ui/widgets/UIExtensions.h"
#include "vorlan/localisation/Localisation.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game {

void MonsterStatus::Describe(engine::Type<MonsterStatus>& type) {
    type.Field("deadStatus", &MonsterStatus::m_deadStatus)
        .Field("busyStatus", &MonsterStatus::m_busyStatus)
        .Field("assignedStatus", &MonsterStatus::m_assignedStatus)
        .Field("darkenator", &MonsterStatus::m_darkenator)
        .Field("roomLocation", &MonsterStatus::m_roomLocation);
}

void MonsterStatus::OnUpdate() {
    if (!m_defender.expired()) {
        UpdateMonsterStatus();
    }
}

void MonsterStatus::UpdateMonsterStatus() {
    const auto defender = m_defender.lock();
    if (!defender) {
        return;
    }
    const bool assigned = defender->ShouldBeShownAsAssigned();
    // Polled every frame: the room's name is only looked up where there is a line to write it on.
    if (assigned && m_roomLocation) {
        // For environment 3 and room 2 the parameters are the translations of LOCATION_3_NAME and
        // LOCATION_3_ROOM_2.
        const int location = defender->GetActiveEnvironmentIndex();
        const int room = defender->GetActiveRoomIndex();
        UIExtensions::SetLocalisedTextParams(
            m_roomLocation.Get(), {Vorlan::Localisation::Translate(Format("LOCATION_{0}_NAME", location)),
                                   Vorlan::Localisation::Translate(Format("LOCATION_{0}_ROOM_{1}", location, room))});
    }
    UIExtensions::SetVisible(m_roomLocation, assigned);
    // The markers are independent: a dead monster that still counts as assigned shows both. The
    // darkening overlay follows the assignment alone.
    UIExtensions::SetVisible(m_assignedStatus, assigned);
    UIExtensions::SetVisible(m_busyStatus, defender->IsBusy());
    UIExtensions::SetVisible(m_deadStatus, !defender->IsAlive());
    UIExtensions::SetVisible(m_darkenator, assigned);
}

// Markers are matched by node identity. The null test keeps a null status from matching a marker
// field that is not set.
void MonsterStatus::ShowStatus(const engine::Node* status) {
    UIExtensions::SetVisible(m_deadStatus, status && status == m_deadStatus.Get());
    UIExtensions::SetVisible(m_busyStatus, status && status == m_busyStatus.Get());
    UIExtensions::SetVisible(m_assignedStatus, status && status == m_assignedStatus.Get());
}

void MonsterStatus::SetEmpty() {
    ShowStatus(nullptr);
    UIExtensions::Hide(m_roomLocation);
}

} // namespace vusk::game
