/*
 * Shows one trap in its room: a figure at the trap's anchor and a charge display over it. The trap
 * holds the state and raises events; the handlers here turn them into animation, sound and display
 * states. Raid events only decide which raid is followed, and that matters for showing the display
 * as disabled. Initialise can be run again for another trap or room, so it first removes the
 * earlier subscriptions, and OnDestroy removes them for good.
 */
#include "game/raids/RaidTrap.h"

#include "engine/scene/Instantiate.h"
#include "engine/scene/Node.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/audio/collection/ACharacterSoundController.h"
#include "game/collectables/setups/DefenseSetupManager.h"
#include "game/dungeon/EnvironmentManager.h"
#include "game/dungeon/defenderstatus/RoomUIDefenderStatus.h"
#include "game/dungeon/sprites/CharacterVisualComponents.h"
#include "game/dungeon/sprites/SpriteOffsetter.h"
#include "game/dungeon/views/RoomUI.h"
#include "game/dungeon/views/RoomUIPurchasedState.h"
#include "game/raids/Raid.h"
#include "game/raids/RaidLocators.h"
#include "game/raids/RaidManager.h"
#include "game/raids/RaiderUIManager.h"
#include "game/raids/visuals/CharacterAnimator.h"
#include "vorlan/core/ZVKLog.h"

namespace vusk::game {

// Without a setup manager the player's own audit defence is assumed.
DefenseSetupType RaidTrap::ActiveSetupType() {
    const auto setups = ManagerCollection::Get<DefenseSetupManager>();
    return setups ? setups->SetupType() : DefenseSetupType::OwnAuditDefense;
}

// A null room leaves the node where it is, and a null trap leaves the view empty and without
// subscriptions. Old callbacks go first, while the previous trap can still be reached.
void RaidTrap::Initialise(std::shared_ptr<game::Trap> trap, RoomUI* room) {
    StopAllRoutines();
    ClearTrapCallbacks();
    ClearCallbacks();
    const RaidLocators* locators = room ? room->RaidLocators() : nullptr;
    if (engine::Node* anchor = locators ? locators->TrapLocator() : nullptr) {
        GetNode().SetParent(anchor);
        GetNode().SetSiblingIndex(0);
        GetNode().SetLocalPosition({0, 0, 0});
    }
    // The same trap keeps its figure when it is only placed in another room; a different trap gets
    // a new one below.
    if (trap != m_trap) {
        DestroyVisual();
    }
    m_trap = std::move(trap);
    m_room = room;
    m_raid = nullptr;
    if (!m_trap) {
        return;
    }
    if (!VisualObject()) {
        const std::string& figure = m_trap->Visuals().Template();
        const engine::Node* original = figure.empty() ? nullptr : &engine::LoadTemplate(figure);
        CreateVisualFromTemplate(original, SpawnFacingDirection::Right);
        // Scaling belongs to the making of the figure. Done outside this branch, a second call for
        // the same trap would multiply FIGURE_SCALE in again.
        if (engine::Node* made = original ? VisualObject() : nullptr) {
            const engine::Vec2 scale = made->LocalScale();
            made->SetLocalScale({scale.x * FIGURE_SCALE, scale.y * FIGURE_SCALE});
        }
    }
    InitialiseCallbacks();
    if (game::RaiderUIManager* displays = EnvironmentManager::RaiderUIManager(); displays && !m_ui) {
        m_ui = displays->AttachUI(*this);
    }
    SetHealthShowStatus(false);

    game::Trap& shown = *m_trap;
    shown.ChargesChanged.Add(this, &RaidTrap::OnChargesChanged);
    shown.RechargeProgress.Add(this, &RaidTrap::OnRechargeProgress);
    shown.SpecialAttack.Add(this, &RaidTrap::OnSpecialAttack);
    shown.AssignedStateChanged.Add(this, &RaidTrap::OnAssignedStateChanged);
    // Remembered apart from m_trap, so the callbacks are removed from the trap that received them.
    m_subscribedTrap = m_trap;

    // The setup at this moment is kept; ShouldShow later compares it with the active one and hides
    // the display when they differ.
    m_setupType = ActiveSetupType();
    Rest();
    if (const auto raids = ManagerCollection::Get<RaidManager>()) {
        raids->OnRaidStarted.Add(this, &RaidTrap::OnRaidStarted);
        raids->OnRaidEnded.Add(this, &RaidTrap::OnRaidEnded);
        raids->OnRaidStatusUpdated.Add(this, &RaidTrap::OnRaidStatusUpdated);
        m_followsRaids = true;
        // A view made for a raid already under way follows it at once.
        if (const Raid* raid = raids->GetCurrentRaid(); RaidManager::IsActive(raid)) {
            m_raid = raid;
        }
    }
    if (locators && locators->TrapLocator()) {
        shown.SetRoomPosition(locators->GetLogicalPosition(locators->TrapLocator()->LocalPosition().x, false));
    }
    // Comes last because it draws the charges and chooses the display state, which depends on the
    // raid and setup stored above.
    OnChargesChanged();
}

void RaidTrap::ClearTrapCallbacks() {
    // The lock fails if the trap no longer exists, and then there is nothing to unsubscribe from.
    if (const auto trap = m_subscribedTrap.lock()) {
        trap->ChargesChanged.RemoveAll(this);
        trap->RechargeProgress.RemoveAll(this);
        trap->SpecialAttack.RemoveAll(this);
        trap->AssignedStateChanged.RemoveAll(this);
    }
    m_subscribedTrap.reset();
    if (const auto raids = ManagerCollection::Get<RaidManager>(); raids && m_followsRaids) {
        raids->OnRaidStarted.RemoveAll(this);
        raids->OnRaidEnded.RemoveAll(this);
        raids->OnRaidStatusUpdated.RemoveAll(this);
    }
    m_followsRaids = false;
}

void RaidTrap::OnDestroy() {
    // A shot that the figure will now never land is landed here, so that the trap is not left waiting on it.
    if (m_trap && m_trap->PendingTargets() > 0) {
        m_trap->HandleAnimDealDamage();
    }
    if (m_ui) {
        // The display manager may be missing at this point, so it is looked up and tested before
        // detaching.
        if (game::RaiderUIManager* displays = EnvironmentManager::RaiderUIManager()) {
            displays->DetachUI(m_ui.Get(), *this);
        }
    }
    m_ui = nullptr;
    ClearCallbacks();
    ClearTrapCallbacks();
}

bool RaidTrap::ShouldShow(int environmentIndex) const {
    return m_trap && m_setupType == ActiveSetupType() && m_trap->EnvironmentIndex() == environmentIndex;
}

void RaidTrap::SetSortingOffset() {
    if (SpriteOffsetter* offsetter = VisualComponents() ? VisualComponents()->SpriteOffsetter() : nullptr) {
        offsetter->SetOrderOverride(3);
    }
}

CharacterAnimator* RaidTrap::Animator() const {
    if (CharacterAnimator* animator = VisualComponents() ? VisualComponents()->Animator() : nullptr) {
        return animator;
    }
    return VisualObject() ? VisualObject()->GetComponent<CharacterAnimator>() : nullptr;
}

// The reasons to hide are tested first and win over the rest. A busy trap shows as Disabled only
// while a raid is followed; the same trap outside a raid shows as Normal. A trap with a maximum of
// 0 charges has no display.
void RaidTrap::SetHealthShowStatus(bool hasIntentToShow) {
    if (!m_trap || ActiveSetupType() == DefenseSetupType::OwnPvPDefense || !hasIntentToShow ||
        m_trap->MaxCharges() == 0) {
        m_displayState = DisplayState::Hidden;
    } else if (m_raid && m_trap->IsBusy()) {
        m_displayState = DisplayState::Disabled;
    } else {
        m_displayState = DisplayState::Normal;
    }
    if (TrapHealthUI* display = m_ui ? m_ui->Health() : nullptr) {
        // The state is passed on by its number, so both enums must keep the same values in the
        // same order.
        display->SetState(static_cast<TrapHealthUI::State>(static_cast<int>(m_displayState)));
    }
}

// Chooses the pose for a trap that is not firing: idle when ready, exhausted while it cools down.
void RaidTrap::Rest() {
    CharacterAnimator* animator = Animator();
    if (!animator || !m_trap) {
        return;
    }
    // While the player arranges the PvP defence, every trap stands ready.
    if (!m_trap->IsCoolingDown() || m_setupType == DefenseSetupType::OwnPvPDefense) {
        animator->Idle();
    } else {
        animator->Exhaust();
    }
}

void RaidTrap::OnChargesChanged() {
    if (!m_trap) {
        return;
    }
    // The room's defender status is refreshed only if the trap belongs to the location on screen.
    if (m_room && m_trap->EnvironmentIndex() == EnvironmentManager::CurrentEnvironmentIndex()) {
        const RoomUIPurchasedState* state = m_room->PurchasedState();
        if (RoomUIDefenderStatus* status = state ? state->DefenderUI() : nullptr) {
            status->Refresh();
        }
    }
    if (TrapHealthUI* display = m_ui ? m_ui->Health() : nullptr) {
        display->SetCharges(m_trap->Charges(), m_trap->MaxCharges());
        // The trap does not move, but a location shown anew draws its rooms again: place the display over it again.
        m_ui->TrackTarget();
    }
    SetHealthShowStatus(ShouldShow(EnvironmentManager::CurrentEnvironmentIndex()));
    Rest();
}

void RaidTrap::OnRechargeProgress() {
    if (TrapHealthUI* display = m_ui && m_trap ? m_ui->Health() : nullptr) {
        display->SetRechargeCooldown(m_trap->CalculateRechargeAmount());
    }
}

void RaidTrap::OnSpecialAttack() {
    if (CharacterAnimator* animator = Animator()) {
        animator->Trigger();
    }
    if (ACharacterSoundController* sounds = SoundController()) {
        sounds->PlayAttackSound();
    } else {
        Vorlan::ZVKLog::Warning("RaidTrap does not have a SoundController " + GetNode().Name());
    }
}

void RaidTrap::OnAssignedStateChanged() {
    const auto raids = ManagerCollection::Get<RaidManager>();
    if (!raids || !m_trap) {
        return;
    }
    // Removing first keeps the handler from being added twice, since Initialise has already
    // subscribed it. An unassigned trap stays unsubscribed.
    raids->OnRaidStatusUpdated.Remove(this, &RaidTrap::OnRaidStatusUpdated);
    if (m_trap->IsAssigned()) {
        raids->OnRaidStatusUpdated.Add(this, &RaidTrap::OnRaidStatusUpdated);
    }
}

void RaidTrap::OnRaidStarted(Raid& raid) {
    // The display is not redrawn here; it follows with the next status update or charge change.
    m_raid = &raid;
}

void RaidTrap::OnRaidEnded(Raid& raid) {
    if (&raid != m_raid) {
        return;
    }
    // Cleared before the display is chosen: with no raid to follow, a trap that is still busy goes
    // back from Disabled to Normal.
    m_raid = nullptr;
    SetHealthShowStatus(ShouldShow(EnvironmentManager::CurrentEnvironmentIndex()));
}

void RaidTrap::OnRaidStatusUpdated(Raid& raid) {
    if (&raid == m_raid) {
        SetHealthShowStatus(ShouldShow(EnvironmentManager::CurrentEnvironmentIndex()));
    }
}

} // namespace vusk::game
