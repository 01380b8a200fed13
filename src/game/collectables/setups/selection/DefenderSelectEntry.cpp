/*
 * Shared behaviour of the selection cards: the outline, the check for a screen, and the hooks that
 * tie listening to a unit to the card being enabled.
 */
#include "game/collectables/setups/selection/DefenderSelectEntry.h"

#include "engine/content/Type.h"
#include "game/collectables/setups/selection/DefenderSelection.h"
#include "game/ui/widgets/UIExtensions.h"
#include "vorlan/core/ZVKLog.h"

namespace vusk::game {

using namespace UIExtensions;

void DefenderSelectEntry::Describe(engine::Type<DefenderSelectEntry>& type) {
    type.Field("ownedContainer", &DefenderSelectEntry::m_ownedContainer)
        .Field("newBadge", &DefenderSelectEntry::m_newBadge)
        .Field("pickedMark", &DefenderSelectEntry::m_pickedMark);
}

void DefenderSelectEntry::ShowPicked(bool picked) {
    SetVisible(m_pickedMark, picked);
}

bool DefenderSelectEntry::HasScreen() {
    if (m_defenderScreen) {
        return true;
    }
    SetVisible(&GetNode(), false);
    Vorlan::ZVKLog::Warning("DefenderSelectItem is missing m_defenderScreen or m_defender.");
    return false;
}

void DefenderSelectEntry::OnEnable() {
    // Derived cards skip registering while inactive, so a card bound when hidden starts listening
    // here, and its badge catches up on what it missed.
    RegisterEvents();
    NewStatusChanged();
}

void DefenderSelectEntry::OnDisable() {
    UnRegisterEvents();
}

void DefenderSelectEntry::OnDestroy() {
    UnRegisterEvents();
}

} // namespace vusk::game
