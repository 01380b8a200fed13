#include "game/collectables/setups/selection/DefenderSelectTrap.h"

#include "engine/content/Type.h"
#include "game/collectables/setups/selection/DefenderSelection.h"
#include "game/collectables/traps/Trap.h"
#include "game/ui/localisation/LocalisationStrings.h"
#include "game/ui/widgets/UIExtensions.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game {

using namespace UIExtensions;

void DefenderSelectTrap::Describe(engine::Type<DefenderSelectTrap>& type) {
    type.Field("ownedContainer", &DefenderSelectTrap::m_ownedContainer)
        .Field("name", &DefenderSelectTrap::m_name)
        .Field("level", &DefenderSelectTrap::m_level)
        .Field("charges", &DefenderSelectTrap::m_charges)
        .Action("Select", &DefenderSelectTrap::Select);
}

void DefenderSelectTrap::Initialize(DefenderSelection& screen, Trap* trap) {
    m_defenderScreen = &screen;
    m_trap = trap;
    Populate();
}

void DefenderSelectTrap::Populate() {
    if (!m_defenderScreen) {
        SetVisible(&GetNode(), false);
        Vorlan::ZVKLog::Warning("DefenderSelectItem is missing m_defenderScreen or m_defender.");
        return;
    }
    const Trap* trap = m_trap.Get();
    SetVisible(m_ownedContainer, trap != nullptr);
    if (!trap) {
        return;
    }
    // TODO(collectables): the trap's own card, once the trap screens have one.
    SetLocalisedText(m_name.Get(), LocalisationStrings::GetTrapName(trap->Id()));
    SetText(m_level.Get(), std::to_string(trap->Level()));
    SetText(m_charges.Get(), "{0}/{1}", {trap->Charges(), trap->MaxCharges()});
}

void DefenderSelectTrap::Select() {
    DefenderSelection* screen = m_defenderScreen.Get();
    if (screen && m_trap && m_trap->IsOwned()) {
        screen->TrapClicked(m_trap.Get());
    }
}

} // namespace vusk::game
