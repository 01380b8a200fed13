/*
 * Draws one trap's card by handing the trap to the trap widgets, and passes taps on owned traps to
 * the selection screen. Binding goes as for monsters: store the links, populate, then subscribe.
 * Besides the trap's own event, the card listens to TrapManager for purchases, so both
 * subscriptions have to be added and removed together.
 */
#include "game/collectables/setups/selection/DefenderSelectTrap.h"

#include "engine/content/Type.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/setups/selection/DefenderSelection.h"
#include "game/collectables/traps/Trap.h"
#include "game/collectables/traps/TrapManager.h"
#include "game/collectables/traps/views/TrapFrameDisplay.h"
#include "game/collectables/traps/views/TrapHealthDisplay.h"
#include "game/collectables/traps/views/TrapRarityImage.h"
#include "game/collectables/traps/views/TrapStatus.h"
#include "game/ui/widgets/UIExtensions.h"

namespace vusk::game {

using namespace UIExtensions;

namespace {

// The widgets want a shared pointer while the card holds only a weak link, so the trap is looked
// up again by its id. The result is null when there is no trap or no manager.
std::shared_ptr<Trap> Shared(Trap* trap) {
    const auto traps = ManagerCollection::Get<TrapManager>();
    return trap && traps ? traps->GetTrapByStringId(trap->Id()) : nullptr;
}

} // namespace

void DefenderSelectTrap::Describe(engine::Type<DefenderSelectTrap>& type) {
    type.Base<DefenderSelectEntry>()
        .Field("frameDisplay", &DefenderSelectTrap::m_frameDisplay)
        .Field("rarity", &DefenderSelectTrap::m_rarity)
        .Field("status", &DefenderSelectTrap::m_status)
        .Field("health", &DefenderSelectTrap::m_health)
        .Action("Select", &DefenderSelectTrap::Select);
}

void DefenderSelectTrap::Initialize(DefenderSelection& screen, Trap* trap) {
    m_defenderScreen = &screen;
    m_trap = trap;
    Populate();
    RegisterEvents();
    NewStatusChanged();
}

void DefenderSelectTrap::Populate() {
    if (!HasScreen()) {
        return;
    }
    // Undoes the hiding done by HasScreen. It also means that populating a pooled card that was
    // put away brings it back, so callers must skip those.
    SetVisible(&GetNode(), true);
    Trap* trap = m_trap.Get();
    SetVisible(m_ownedContainer, trap != nullptr);
    if (!trap) {
        return;
    }
    const std::shared_ptr<Trap> shared = Shared(trap);
    if (m_frameDisplay) {
        m_frameDisplay->SetTrap(shared, -1, false);
    }
    if (m_rarity) {
        m_rarity->SetRarity(trap->Rarity());
    }
    if (m_status) {
        m_status->SetTrap(shared);
    }
    if (m_health) {
        m_health->SetTrap(shared, false);
    }
    NewStatusChanged();
}

void DefenderSelectTrap::NewStatusChanged() {
    if (m_newBadge && m_trap) {
        SetVisible(m_newBadge, m_trap->IsNew());
    }
}

void DefenderSelectTrap::RegisterEvents() {
    Trap* trap = m_trap.Get();
    // Compares with the trap subscribed to, not the one shown before, so a rebound card lets go of
    // its old trap before taking the new one.
    if (m_listenedTrap.Get() != trap) {
        UnRegisterEvents();
    }
    if (m_hasRegisteredEvents || !trap || !IsActiveAndEnabled()) {
        return;
    }
    trap->NewStatusChanged.Add(this, &DefenderSelectTrap::NewStatusChanged);
    if (const auto traps = ManagerCollection::Get<TrapManager>()) {
        traps->OnTrapPurchased.Add(this, &DefenderSelectTrap::RefreshForLevelUp);
    }
    m_listenedTrap = trap;
    m_hasRegisteredEvents = true;
}

void DefenderSelectTrap::UnRegisterEvents() {
    if (!std::exchange(m_hasRegisteredEvents, false)) {
        return;
    }
    // The old trap may be gone by now, but the manager's subscription must still be removed, so
    // the two are handled independently.
    if (Trap* previous = m_listenedTrap.Get()) {
        previous->NewStatusChanged.Remove(this, &DefenderSelectTrap::NewStatusChanged);
    }
    if (const auto traps = ManagerCollection::Get<TrapManager>()) {
        traps->OnTrapPurchased.Remove(this, &DefenderSelectTrap::RefreshForLevelUp);
    }
    m_listenedTrap = nullptr;
}

// Runs for a purchase of any trap, not just this card's; the arguments are ignored and the card
// redraws its own trap at its present level.
void DefenderSelectTrap::RefreshForLevelUp(Trap& /*trap*/, int /*amount*/) {
    if (m_frameDisplay && m_trap) {
        m_frameDisplay->SetTrap(Shared(m_trap.Get()), m_trap->Level(), false);
    }
}

void DefenderSelectTrap::Select() {
    DefenderSelection* screen = m_defenderScreen.Get();
    // An empty card or a trap not owned ignores the tap.
    if (screen && m_trap && m_trap->IsOwned()) {
        screen->TrapClicked(m_trap.Get());
    }
}

} // namespace vusk::game
