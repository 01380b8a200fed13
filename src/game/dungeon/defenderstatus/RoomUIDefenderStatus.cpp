/*
 * Keeps one room's defender and trap widgets in step with the defence set-up. Initialise binds a
 * generator, reads the placements in force and then subscribes to the managers. Assignment events
 * update m_currentDefender or m_currentTrap and call Refresh, which decides what is visible;
 * OnUpdate fills in times and prices, but only in blocks that are showing. Unregister takes back
 * the manager subscriptions, while the subscription to the trap's charges follows m_currentTrap
 * through SetCurrentTrap.
 */
#include "game/dungeon/defenderstatus/RoomUIDefenderStatus.h"

#include "engine/canvas/Image.h"
#include "engine/content/Type.h"
#include "game/app/ComponentExtensions.h"
#include "game/app/format/TimeFormatter.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/setups/DefenseSetupManager.h"
#include "game/collectables/traps/Trap.h"
#include "game/collectables/traps/TrapManager.h"
#include "game/dungeon/EnvironmentManager.h"
#include "game/economy/generators/CurrencyGenerator.h"
#include "game/economy/generators/CurrencyGeneratorGroup.h"
#include "game/spells/views/SpellButton.h"
#include "game/tutorial/TutorialVisualTarget.h"
#include "game/ui/widgets/UIExtensions.h"
#include "game/ui/widgets/UberButton.h"
#include "game/ui/widgets/ZVKButton.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game {

using namespace UIExtensions;

// The strings are the registered names of the fields and actions, separate from the member names,
// so renaming a member leaves them as they are.
void RoomUIDefenderStatus::Describe(engine::Type<RoomUIDefenderStatus>& type) {
    type.Field("reviveContainer", &RoomUIDefenderStatus::m_reviveContainer)
        .Field("reviveTimeText", &RoomUIDefenderStatus::m_reviveTimeText)
        .Field("reviveCostButton", &RoomUIDefenderStatus::m_reviveCostButton)
        .Field("gemReviveTexts", &RoomUIDefenderStatus::m_gemReviveTexts)
        .Field("freeReviveTexts", &RoomUIDefenderStatus::m_freeReviveTexts)
        .Field("defenderSelectButtonContainer", &RoomUIDefenderStatus::m_defenderSelectButtonContainer)
        .Field("defenderButtonPlusCTA", &RoomUIDefenderStatus::m_defenderButtonPlusCTA)
        .Field("portraitContainer", &RoomUIDefenderStatus::m_portraitContainer)
        .Field("openSelectionButton", &RoomUIDefenderStatus::m_openSelectionButton)
        .Field("portraitImage", &RoomUIDefenderStatus::m_portraitImage)
        .Field("spellButton", &RoomUIDefenderStatus::m_spellButton)
        .Field("trapChargesContainer", &RoomUIDefenderStatus::m_trapChargesContainer)
        .Field("trapChargesRestoreTimeText", &RoomUIDefenderStatus::m_trapChargesRestoreTimeText)
        .Field("trapChargesCostButton", &RoomUIDefenderStatus::m_trapChargesCostButton)
        .Action("PurchaseRevive", &RoomUIDefenderStatus::PurchaseRevive)
        .Action("PurchaseTrapRecharge", &RoomUIDefenderStatus::PurchaseTrapRecharge)
        .Action("ToggleTrapChargeUI", &RoomUIDefenderStatus::ToggleTrapChargeUI);
}

void RoomUIDefenderStatus::Initialise(CurrencyGenerator& generator) {
    m_generator = &generator;
    // The selection opens from the portrait of the monster that stands here, or from the button that places one in
    // an empty room: whichever shows is where the tutorial points.
    for (engine::Node* opener :
         {m_openSelectionButton ? &m_openSelectionButton->GetNode() : nullptr, m_defenderSelectButtonContainer.Get()}) {
        if (opener) {
            // The room with index 3 gets the target id "room_assign_3". Both openers carry the
            // same id, as the portrait and the assign button are never shown together by this
            // class.
            ComponentExtensions::RequireComponent<TutorialVisualTarget>(*opener).SetTargetId(
                Format("room_assign_{0}", generator.Index()));
        }
    }
    ShowWhatStandsHere();
    // A repeated call rebinds the generator and reads the placements again, but stops here so that
    // no handler is added twice.
    if (std::exchange(m_isRegistered, true)) {
        return;
    }
    if (const auto characters = ManagerCollection::Get<CharacterManager>()) {
        characters->OnNewStatusChanged.Add(this, &RoomUIDefenderStatus::HandleNewDefender);
    }
    if (const auto setups = ManagerCollection::Get<DefenseSetupManager>()) {
        setups->OnDefenderAssigned.Add(this, &RoomUIDefenderStatus::OnDefenderChanged);
        setups->OnTrapAssigned.Add(this, &RoomUIDefenderStatus::OnTrapChanged);
    }
    if (const auto environments = EnvironmentManager::Instance()) {
        environments->OnHideRoomObjects.Add(this, &RoomUIDefenderStatus::HideDefenderStatus);
    }
}

void RoomUIDefenderStatus::ShowWhatStandsHere() {
    // Placements loaded with the game were announced before this room listened, so it asks for them.
    const auto setups = ManagerCollection::Get<DefenseSetupManager>();
    const DefenseSetup* setup = setups ? setups->GetCurrentDefenseSetup() : nullptr;
    // Without a set-up or a bound room nothing is touched: the defender, the trap and the widgets
    // stay as they were.
    if (!setup || !m_generator) {
        return;
    }
    const int location = m_generator->List().Index();
    const int room = m_generator->Index();
    m_currentDefender = setup->GetAssignedCharacter(location, room).get();
    // Goes through SetCurrentTrap rather than a plain assignment, so that the charge subscription
    // moves along with the trap.
    SetCurrentTrap(setup->GetAssignedTrap(location, room).get());
    Refresh();
}

// Undoes the subscriptions made by Initialise, and does nothing when there are none. The
// generator, defender and trap are kept, and so is the subscription to the trap's charges.
void RoomUIDefenderStatus::Unregister() {
    if (!std::exchange(m_isRegistered, false)) {
        return;
    }
    if (const auto characters = ManagerCollection::Get<CharacterManager>()) {
        characters->OnNewStatusChanged.Remove(this, &RoomUIDefenderStatus::HandleNewDefender);
    }
    if (const auto setups = ManagerCollection::Get<DefenseSetupManager>()) {
        setups->OnDefenderAssigned.Remove(this, &RoomUIDefenderStatus::OnDefenderChanged);
        setups->OnTrapAssigned.Remove(this, &RoomUIDefenderStatus::OnTrapChanged);
    }
    if (const auto environments = EnvironmentManager::Instance()) {
        environments->OnHideRoomObjects.Remove(this, &RoomUIDefenderStatus::HideDefenderStatus);
    }
}

void RoomUIDefenderStatus::OnDestroy() {
    Unregister();
    // Drops the charge subscription, which Unregister leaves in place; otherwise the trap would
    // still hold a handler on this component.
    SetCurrentTrap(nullptr);
}

void RoomUIDefenderStatus::HandleNewDefender() {
    Refresh();
}

// Room indices repeat from one location to the next, so both numbers must match. Always false
// before Initialise has bound a room.
bool RoomUIDefenderStatus::IsThisRoom(int environmentIndex, int roomIndex) const {
    return m_generator && environmentIndex == m_generator->List().Index() && roomIndex == m_generator->Index();
}

// Sorts an assignment into three cases. For room 2 of location 0: a defender whose own active
// indices are (0, 2) now stands here; otherwise an event that names (0, 2) means the room has been
// emptied; anything else concerns another room.
void RoomUIDefenderStatus::OnDefenderChanged(Defender* defender, int environmentIndex, int roomIndex) {
    if (!m_generator) {
        Vorlan::ZVKLog::Warning("A defender was assigned before the room's status knew its room");
        return;
    }
    if (defender && IsThisRoom(defender->GetActiveEnvironmentIndex(), defender->GetActiveRoomIndex())) {
        m_currentDefender = defender;
    } else if (IsThisRoom(environmentIndex, roomIndex)) {
        m_currentDefender = nullptr;
    } else if (m_currentDefender) {
        // News from another room cannot change an occupied one. An empty room falls through to
        // Refresh, because the placement elsewhere may have changed whether a defender is still
        // available for its plus sign.
        return;
    }
    Refresh();
}

void RoomUIDefenderStatus::OnTrapChanged(Trap* trap, int environmentIndex, int roomIndex) {
    if (!m_generator) {
        return;
    }
    const auto setups = ManagerCollection::Get<DefenseSetupManager>();
    const DefenseSetup* setup = setups ? setups->GetCurrentDefenseSetup() : nullptr;
    // The set-up is asked which trap it has here, instead of the trap being asked where it stands
    // as OnDefenderChanged does with a defender.
    const std::shared_ptr<Trap> assigned =
        setup ? setup->GetAssignedTrap(m_generator->List().Index(), m_generator->Index()) : nullptr;
    if (trap && assigned.get() == trap) {
        SetCurrentTrap(trap);
    } else if (IsThisRoom(environmentIndex, roomIndex)) {
        SetCurrentTrap(nullptr);
    } else if (m_currentTrap) {
        // As with defenders, an assignment elsewhere matters only to a room that has no trap.
        return;
    }
    Refresh();
}

void RoomUIDefenderStatus::SetCurrentTrap(Trap* trap) {
    // The old trap is let go before the new one is taken, so at most one trap reports here.
    // Setting the same trap again removes and re-adds the handler, leaving a single subscription.
    if (Trap* previous = m_currentTrap.Get()) {
        previous->ChargesChanged.Remove(this, &RoomUIDefenderStatus::TrapChargesChanges);
    }
    m_currentTrap = trap;
    if (trap) {
        trap->ChargesChanged.Add(this, &RoomUIDefenderStatus::TrapChargesChanges);
    }
}

// Works only from the stored state, so it can be called again at any time after a flag, the
// defender or the trap has changed.
void RoomUIDefenderStatus::Refresh() {
    RefreshDefenders();
    RefreshTraps();
}

bool RoomUIDefenderStatus::HidesUpkeep() const {
    const auto characters = ManagerCollection::Get<CharacterManager>();
    return m_hasBeenVisitedByRaid || (characters && characters->InPvPDefenseSetup());
}

void RoomUIDefenderStatus::RefreshDefenders() {
    Defender* defender = m_currentDefender.Get();
    if (m_spellButton) {
        // Also runs with null, so the spell button does not hold on to a defender who has left.
        m_spellButton->SetDefender(defender);
    }
    if (!defender) {
        SetVisible(m_portraitContainer, false);
        SetVisible(m_defenderSelectButtonContainer, !m_defenderIsHidden);
        SetVisible(m_reviveContainer, false);
        // The plus sign is decided only while the room is empty; once a defender stands here its
        // container is hidden instead.
        SetVisible(m_defenderButtonPlusCTA, HasAvailableDefender());
        return;
    }
    SetVisible(m_portraitContainer, !m_defenderIsHidden);
    SetVisible(m_defenderSelectButtonContainer, false);
    const auto characters = ManagerCollection::Get<CharacterManager>();
    const CharacterVisualDefinition* visuals = characters ? characters->FindVisualsFromDefinition(*defender) : nullptr;
    // With no portrait to be found the image keeps the sprite it had.
    if (m_portraitImage && visuals && visuals->RoundPortraitSprite()) {
        m_portraitImage->SetSprite(visuals->RoundPortraitSprite());
    }
    // Health of exactly 0 counts as dead. The block is still held back while upkeep is hidden.
    SetVisible(m_reviveContainer, !HidesUpkeep() && defender->Health() == 0);
}

// One match is enough. Empty entries in the list are skipped, and without a character manager the
// answer is no.
bool RoomUIDefenderStatus::HasAvailableDefender() {
    const auto characters = ManagerCollection::Get<CharacterManager>();
    if (!characters) {
        return false;
    }
    return std::ranges::any_of(characters->Defenders(), [](const std::shared_ptr<Defender>& defender) {
        return defender && defender->IsOwned() && !defender->ShouldBeShownAsAssigned();
    });
}

// The charge count at which the recharge block opens by itself: a scale of 0.25 on a trap of 8
// charges gives 2. It stays a float, so fractional thresholds are not rounded.
float RoomUIDefenderStatus::TrapThreshold() const {
    const Trap* trap = m_currentTrap.Get();
    return trap ? trap->RechargeShowUIScale() * static_cast<float>(trap->MaxCharges()) : 0;
}

// Two flags decide: m_showTrapChargeRevive says the block is open, m_autoShowTrapChargeRevive that
// it may open by itself. With a threshold of 2 out of 8, 3 charges leave an armed block shut,
// while 2 open it and use up the automatic opening. If the player then closes it, it stays shut at
// 1 charge, since it is no longer armed.
void RoomUIDefenderStatus::RefreshTraps() {
    const Trap* trap = m_currentTrap.Get();
    bool show = false;
    // A full trap hides the block without clearing the open flag.
    if (trap && !HidesUpkeep() && trap->Charges() < trap->MaxCharges()) {
        if (m_showTrapChargeRevive) {
            show = true;
        } else if (TrapThreshold() >= static_cast<float>(trap->Charges()) && m_autoShowTrapChargeRevive) {
            m_showTrapChargeRevive = true;
            m_autoShowTrapChargeRevive = false;
            show = true;
        }
    }
    SetVisible(m_trapChargesContainer, show);
}

// Closes the block and arms it again after a recharge. With a threshold of 2, climbing from 1 to 3
// resets both flags and RefreshTraps hides the block. While the block is still armed this does
// nothing.
void RoomUIDefenderStatus::TrapChargesChanges() {
    const Trap* trap = m_currentTrap.Get();
    if (trap && TrapThreshold() <= static_cast<float>(trap->Charges()) && !m_autoShowTrapChargeRevive) {
        m_showTrapChargeRevive = false;
        m_autoShowTrapChargeRevive = true;
        RefreshTraps();
    }
}

void RoomUIDefenderStatus::OnUpdate() {
    UpdateReviveBlock();
    UpdateTrapBlock();
}

// Runs each frame, so it leaves early when there is no dead defender's block on show, and again
// when the displayed second has not changed.
void RoomUIDefenderStatus::UpdateReviveBlock() {
    const Defender* defender = m_currentDefender.Get();
    if (!defender || !m_reviveContainer || !m_reviveContainer->IsActiveSelf()) {
        return;
    }
    const int seconds = defender->DetermineTimeToRevive();
    // The exchange stores the new value and compares the old one in a single step. The starting
    // value of -1 differs from any real countdown, so the first reading is written out.
    if (std::exchange(m_lastKnownReviveSeconds, seconds) == seconds) {
        return;
    }
    if (m_reviveTimeText) {
        m_reviveTimeText->SetText(TimeFormatter::TimeToString(seconds, 0));
    }
    // The price is read again only when the time has moved on.
    const int cost = defender->DetermineCostToReviveNow();
    if (std::exchange(m_lastKnownReviveCost, cost) == cost) {
        return;
    }
    // A price of 0 swaps the gem texts for the free ones; any other price swaps them back.
    for (const engine::Ref<engine::Node>& text : m_gemReviveTexts) {
        SetVisible(text, cost != 0);
    }
    for (const engine::Ref<engine::Node>& text : m_freeReviveTexts) {
        SetVisible(text, cost == 0);
    }
    if (m_reviveCostButton) {
        m_reviveCostButton->SetSpecifiedText(std::to_string(cost));
    }
}

// Follows the same scheme as the revival: time first, and the price only when the second has
// changed. The last price is remembered too, so the button's text is rewritten only for a new one.
void RoomUIDefenderStatus::UpdateTrapBlock() {
    const Trap* trap = m_currentTrap.Get();
    if (!trap || !m_trapChargesContainer || !m_trapChargesContainer->IsActiveSelf()) {
        return;
    }
    const int seconds = trap->CalculateRemainingSecondsToFullyRecharge();
    if (std::exchange(m_lastKnownTrapRestoreSeconds, seconds) == seconds) {
        return;
    }
    if (m_trapChargesRestoreTimeText) {
        m_trapChargesRestoreTimeText->SetText(TimeFormatter::TimeToString(seconds, 0));
    }
    const int price = trap->CalculateTotalRechargePrice();
    if (std::exchange(m_lastKnownTrapRestoreCost, price) == price) {
        return;
    }
    if (m_trapChargesCostButton) {
        m_trapChargesCostButton->SetSpecifiedText(std::to_string(price));
    }
}

void RoomUIDefenderStatus::PurchaseRevive() {
    // The defender is named by place, not by pointer: the location is the current environment's
    // and the room is the bound generator's.
    if (const auto characters = ManagerCollection::Get<CharacterManager>(); characters && m_generator) {
        characters->ReviveDefender(EnvironmentManager::CurrentEnvironmentIndex(), m_generator->Index(), "Room");
    }
}

void RoomUIDefenderStatus::PurchaseTrapRecharge() {
    // The trap is checked first because it is passed by reference.
    if (const auto traps = ManagerCollection::Get<TrapManager>(); traps && m_currentTrap) {
        traps->RechargeTrap(*m_currentTrap, "Room");
    }
}

// The raid flag feeds HidesUpkeep, so a change has to go through Refresh to hide or restore the
// revival and recharge blocks. Repeating the same value costs nothing.
void RoomUIDefenderStatus::SetHasBeenVisitedByRaidState(bool visited) {
    if (std::exchange(m_hasBeenVisitedByRaid, visited) != visited) {
        Refresh();
    }
}

void RoomUIDefenderStatus::EnablePortraitSelect(bool state) {
    // The flag starts as true, so a first call with true leaves the button as it was set up.
    if (state == m_isInteractablePortrait) {
        return;
    }
    if (m_openSelectionButton) {
        m_openSelectionButton->SetInteractable(state);
    }
    m_isInteractablePortrait = state;
}

void RoomUIDefenderStatus::ToggleTrapChargeUI() {
    // Only the open flag is flipped; Refresh still applies the rules on upkeep and full traps, so
    // opening may show nothing.
    m_showTrapChargeRevive = !m_showTrapChargeRevive;
    Refresh();
}

void RoomUIDefenderStatus::HideDefenderStatus(bool isHidden) {
    // Remembered because RefreshDefenders reads it; without it the next assignment event would
    // bring the hidden portrait or button back. The revival and recharge blocks are not affected.
    m_defenderIsHidden = isHidden;
    const bool hasDefender = static_cast<bool>(m_currentDefender);
    if (m_portraitContainer) {
        SetVisible(m_portraitContainer, !isHidden && hasDefender);
    }
    // Showing room objects again shows the assign button only where no defender stands.
    if (m_defenderSelectButtonContainer) {
        SetVisible(m_defenderSelectButtonContainer, !isHidden && !hasDefender);
    }
}

} // namespace vusk::game
