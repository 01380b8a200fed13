/*
 * Binds a view to one defender at a time and turns the defender's events into animator clips,
 * sounds and health bar changes. Initialise drops the old subscriptions, sets up the figure and
 * subscribes afresh; from then on the handlers run whenever the defender raises an event, until
 * OnDestroy takes the subscriptions off. Health changes pass through OnHealthChanged, which also
 * chooses between the idle and death poses, while m_victory keeps it from breaking off a victory
 * clip. The handlers ask for the animator and the sound controller at each call and do without
 * whichever is absent.
 */
#include "game/raids/RaidDefender.h"

#include "base/Format.h"
#include "engine/render/Camera.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Node.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/audio/collection/ACharacterSoundController.h"
#include "game/audio/collection/CharacterSoundManager.h"
#include "game/dungeon/Cameras.h"
#include "game/dungeon/EnvironmentManager.h"
#include "game/dungeon/defenderstatus/RoomUIDefenderStatus.h"
#include "game/dungeon/sprites/CharacterVisualComponents.h"
#include "game/dungeon/sprites/SpriteOffsetter.h"
#include "game/dungeon/views/RoomUI.h"
#include "game/dungeon/views/RoomUIPurchasedState.h"
#include "game/events/PVEEventRaidManager.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "game/pvp/factions/FactionsManager.h"
#include "game/raids/RaidLocators.h"
#include "game/raids/RaiderUIManager.h"
#include "game/raids/visuals/CharacterBounds.h"
#include "vorlan/core/ZVKLog.h"

#include <cmath>

namespace vusk::game {

namespace {

// A maximum of zero or less gives 0 instead of a division by zero, and SetHealthShowStatus then
// hides the bar. Health 30 of 120 gives 0.25.
float HealthRatio(const Character& character) {
    return character.MaxHealth() > 0
               ? static_cast<float>(character.Health()) / static_cast<float>(character.MaxHealth())
               : 0.0f;
}

// Without the online service or its event manager the count is 0, which HandleEnterVictory reads
// as a retreat.
int AssaultsRemaining() {
    const auto online = ManagerCollection::Get<OnlineServiceManager>();
    const PVEEventRaidManager* events = online ? online->GetEventRaidManager() : nullptr;
    return events ? events->AssaultsRemaining() : 0;
}

} // namespace

float RaidDefender::StandPosition() {
    // The template is read once, at the first call, and the result is kept for the rest of the
    // run. A template without locators or a defender anchor gives 1, the end of the room.
    // Initialise does not use this value: it measures the anchor of the actual room.
    static const float position = [] {
        const auto* locators = engine::LoadTemplate("dungeon/RaidLocators").GetComponent<RaidLocators>();
        const engine::Node* anchor = locators ? locators->DefenderLocator() : nullptr;
        return anchor ? locators->GetLogicalPosition(anchor->LocalPosition().x, false) : 1.0f;
    }();
    return position;
}

void RaidDefender::Initialise(std::shared_ptr<game::Defender> defender, RoomUI* room) {
    // The old bindings go first, so that a second call does not leave each handler subscribed
    // twice. ClearDefenderCallbacks works from m_subscribedDefender and not from m_defender, so it
    // reaches the defender that was really subscribed to.
    StopAllRoutines();
    ClearDefenderCallbacks();
    ClearCallbacks();
    const RaidLocators* locators = room ? room->RaidLocators() : nullptr;
    if (engine::Node* anchor = locators ? locators->DefenderLocator() : nullptr) {
        GetNode().SetParent(anchor);
        GetNode().SetSiblingIndex(0);
        GetNode().SetLocalPosition({0, 0, 0});
    }
    // Compared before m_defender is overwritten, as the old value is needed to tell a change.
    // Passing null also takes the former figure down, and the method then leaves early with
    // nothing subscribed.
    if (defender != m_defender) {
        DestroyVisual();
    }
    m_defender = std::move(defender);
    m_room = room;
    m_victory = false;
    if (!m_defender) {
        return;
    }
    // Figures face the way heroes walk; a monster faces them.
    InitialiseVisualsFromDefinition(m_defender->Id(), SpawnFacingDirection::Left, CharacterType::Character);
    if (engine::Node* figure = VisualObject()) {
        const engine::Vec2 scale = figure->LocalScale();
        figure->SetLocalScale({scale.x * FIGURE_SCALE, scale.y * FIGURE_SCALE});
    }
    InitialiseCallbacks();
    // The display is attached once and kept when the view is bound to another defender; only
    // OnDestroy gives it back.
    if (game::RaiderUIManager* displays = EnvironmentManager::RaiderUIManager(); displays && !m_ui) {
        m_ui = displays->AttachUI(*this);
    }
    // A display kept from an earlier binding may still have its bar up. It is hidden here, and
    // OnHealthChanged at the end decides anew for this defender.
    SetHealthShowStatus(false);

    game::Defender& shown = *m_defender;
    shown.DealDamageTarget.Add(this, &RaidDefender::OnDealDamage);
    shown.HealthChanged.Add(this, &RaidDefender::OnHealthChanged);
    shown.Attack.Add(this, &RaidDefender::OnAttack);
    shown.EnterVictory.Add(this, &RaidDefender::HandleEnterVictory);
    shown.ExitVictory.Add(this, &RaidDefender::HandleExitVictory);
    shown.SpecialAttack.Add(this, &RaidDefender::HandleSpecialAttack);
    shown.Stunned.Add(this, &RaidDefender::HandleStunned);
    shown.UnStunned.Add(this, &RaidDefender::HandleUnStunned);
    shown.Revived.Add(this, &RaidDefender::Revived);
    shown.RageStart.Add(this, &RaidDefender::RageStart);
    shown.RageEnd.Add(this, &RaidDefender::RageEnd);
    if (const auto factions = FactionsManager::Instance()) {
        factions->DefenderBuffs.Add(this, &RaidDefender::DefenderBuffs);
    }
    // A weak pointer, so that remembering whom to unsubscribe from does not keep the defender
    // alive.
    m_subscribedDefender = m_defender;

    // The opening pose comes from the defender's present state, since anything it raised before
    // the subscriptions above was not heard.
    if (CharacterAnimator* animator = Animator()) {
        if (shown.ShouldBeShownAsAlive()) {
            animator->Idle();
        } else {
            animator->Death();
        }
    }
    SetRageReviveTime();
    if (locators && locators->DefenderLocator()) {
        shown.SetRoomPosition(locators->GetLogicalPosition(locators->DefenderLocator()->LocalPosition().x, false));
    }
    // Called once by hand, so that the bar, the room's status display and the pose agree with the
    // defender without waiting for its next health event.
    OnHealthChanged();
}

void RaidDefender::ClearDefenderCallbacks() {
    // The defender may be gone by now, and its own events with it; then there is nothing to remove
    // from them. The reset at the end makes a repeated call do nothing.
    if (const auto defender = m_subscribedDefender.lock()) {
        defender->DealDamageTarget.RemoveAll(this);
        defender->HealthChanged.RemoveAll(this);
        defender->Attack.RemoveAll(this);
        defender->EnterVictory.RemoveAll(this);
        defender->ExitVictory.RemoveAll(this);
        defender->SpecialAttack.RemoveAll(this);
        defender->Stunned.RemoveAll(this);
        defender->UnStunned.RemoveAll(this);
        defender->Revived.RemoveAll(this);
        defender->RageStart.RemoveAll(this);
        defender->RageEnd.RemoveAll(this);
        if (const auto factions = FactionsManager::Instance()) {
            factions->DefenderBuffs.RemoveAll(this);
        }
    }
    m_subscribedDefender.reset();
}

void RaidDefender::OnDestroy() {
    if (m_ui) {
        // The display is handed back while m_ui still refers to it. When the manager of the
        // displays no longer exists, only the reference is dropped.
        if (game::RaiderUIManager* displays = EnvironmentManager::RaiderUIManager()) {
            displays->DetachUI(m_ui.Get(), *this);
        }
    }
    m_ui = nullptr;
    ClearCallbacks();
    ClearDefenderCallbacks();
}

bool RaidDefender::ShouldShow(int environmentIndex) const {
    return m_defender && m_defender->GetActiveEnvironmentIndex() == environmentIndex;
}

void RaidDefender::SetSortingOffset() {
    if (SpriteOffsetter* offsetter = VisualComponents() ? VisualComponents()->SpriteOffsetter() : nullptr) {
        offsetter->SetOrderOverride(3);
    }
}

CharacterAnimator* RaidDefender::Animator() const {
    return VisualComponents() ? VisualComponents()->Animator() : nullptr;
}

std::string RaidDefender::ToString() const {
    return m_defender ? Format("DEF: {0}/{1}", m_defender->Health(), m_defender->MaxHealth()) : "DEF: -";
}

void RaidDefender::SetHealthShowStatus(bool hasIntentToShow) {
    RaiderHealthUI* bar = m_ui ? m_ui->Health() : nullptr;
    if (!bar || !m_defender) {
        return;
    }
    // The bar shows only strictly between empty and full: 50 of 200 gives 0.25 and shows, while
    // 200 of 200 gives 1 and stays hidden even when the caller wants it seen. A dead defender
    // gives 0 and is hidden too.
    const float ratio = HealthRatio(*m_defender);
    if (hasIntentToShow && ratio > 0 && ratio < 1) {
        bar->Show();
    } else {
        bar->Hide();
    }
}

void RaidDefender::SetRageReviveTime() {
    if (m_defender) {
        m_defender->SetRageReviveTime(CharacterAnimator::GetRageReviveTime());
    }
}

// Works in a fixed order: the room's status display, the bar's value and place, the bar's
// visibility, and last the pose. The early returns below skip only the pose steps, so the displays
// are up to date whichever way the method leaves.
void RaidDefender::OnHealthChanged() {
    if (!m_defender) {
        return;
    }
    // The status display is refreshed only when the defender's location is the one on view.
    if (m_room && m_defender->EnvironmentIndex() == EnvironmentManager::CurrentEnvironmentIndex()) {
        const RoomUIPurchasedState* state = m_room->PurchasedState();
        if (RoomUIDefenderStatus* status = state ? state->DefenderUI() : nullptr) {
            status->Refresh();
        }
    }
    RaiderHealthUI* bar = m_ui ? m_ui->Health() : nullptr;
    if (bar) {
        bar->SetValue(HealthRatio(*m_defender));
        // The monster does not move, but a location shown anew draws its rooms again: place the bar over it again.
        m_ui->TrackTarget();
    }
    SetHealthShowStatus(ShouldShow(EnvironmentManager::CurrentEnvironmentIndex()));
    // The pose is left as it stands for a defender that was killed but can be revived.
    if (m_defender->KilledButCanRevive()) {
        return;
    }
    CharacterAnimator* animator = Animator();
    // A defender that can revive itself is shown as fallen from health 1 downwards. With 1 of 500
    // the bar was set to 0.002 above, so it is set again to a plain 0 to match the death clip.
    if (m_defender->CanSelfRevive() && m_defender->Health() <= 1) {
        if (animator) {
            animator->Death();
        }
        if (bar) {
            bar->SetValue(0);
        }
        if (ACharacterSoundController* sounds = SoundController()) {
            sounds->PlayStaggerSound();
        }
        return;
    }
    if (!animator) {
        return;
    }
    if (!m_defender->ShouldBeShownAsAlive()) {
        animator->Death();
    } else if (!m_victory) {
        // A hit during the victory does not cut it short.
        animator->Idle();
    }
}

void RaidDefender::OnAttack() {
    CharacterAnimator* animator = Animator();
    // One blow at a time: an attack asked for while the last one still plays is not shown, and so lands nothing.
    if (!animator || !animator->IsComplete("Attack")) {
        return;
    }
    // Idle comes before Attack, and both run only once the previous attack clip has finished.
    animator->Idle();
    animator->Attack();
    ACharacterSoundController* sounds = SoundController();
    if (!sounds) {
        Vorlan::ZVKLog::Warning("RaidDefender does not have a SoundController " + GetNode().Name());
    } else if (m_defender && m_defender->CanSelfRevive() && m_defender->InRageMode()) {
        sounds->PlayAttackRageSound();
    } else {
        sounds->PlayAttackSound();
    }
}

void RaidDefender::OnDealDamage() {
    if (ACharacterSoundController* sounds = SoundController()) {
        sounds->PlayHitSound();
    } else {
        Vorlan::ZVKLog::Warning("No SoundController found for " + GetNode().Name());
    }
}

// The clip is held back for a dead defender, but the sound does not depend on its being alive.
void RaidDefender::HandleSpecialAttack() {
    if (CharacterAnimator* animator = Animator(); animator && m_defender && m_defender->IsAlive()) {
        animator->Special();
    }
    if (ACharacterSoundController* sounds = SoundController()) {
        sounds->PlaySpecialSound();
    }
}

void RaidDefender::HandleStunned() {
    if (CharacterAnimator* animator = Animator()) {
        animator->Stun();
    }
}

void RaidDefender::HandleUnStunned() {
    CharacterAnimator* animator = Animator();
    if (!animator || !m_defender) {
        return;
    }
    animator->RestoreAfterStun();
    // A defender that can revive itself gets no pose from here beyond RestoreAfterStun. For the
    // others the pose follows their state, including the death pose for one killed but revivable,
    // a state in which OnHealthChanged leaves the pose alone.
    if (m_defender->CanSelfRevive()) {
        return;
    }
    if (m_defender->IsAlive()) {
        animator->Idle();
    } else if (m_defender->KilledButCanRevive()) {
        animator->Death();
    }
}

// The base class handles the hit wherever it happens; only the numbers are limited to the location
// on view.
void RaidDefender::OnHurt(const DamageInfo& damageInfo) {
    RaidCharacter::OnHurt(damageInfo);
    if (ShouldShow(EnvironmentManager::CurrentEnvironmentIndex())) {
        DisplayDamageNumbers(damageInfo);
    }
}

// The flag goes up before the clip starts, so that a health change from here on does not idle the
// figure. The number of assaults remaining decides the clip: 1 or 0 gives a retreat with its
// sound, 2 or more a plain victory.
void RaidDefender::HandleEnterVictory() {
    m_victory = true;
    // A monster that has seen off the last assault it will face retreats in triumph.
    const bool retreat = AssaultsRemaining() < 2;
    if (CharacterAnimator* animator = Animator()) {
        animator->Victory(retreat);
    }
    if (ACharacterSoundController* sounds = SoundController(); sounds && retreat) {
        sounds->PlayRetreatSound();
    }
}

void RaidDefender::HandleExitVictory() {
    // Apart from Initialise, this is the one place that lowers the flag; while it is up,
    // OnHealthChanged does not return the figure to idle.
    m_victory = false;
    if (CharacterAnimator* animator = Animator()) {
        animator->Idle();
    }
}

void RaidDefender::Revived() {
    if (CharacterAnimator* animator = Animator()) {
        animator->Revive();
    }
}

void RaidDefender::RageStart() {
    if (CharacterAnimator* animator = Animator()) {
        animator->RageStart();
    }
    // The rage clip brings the revive sound with it and tells the defender that its revive has
    // begun; OnRageReviveEnd is the counterpart that tells it of the end.
    OnRageRevive();
}

void RaidDefender::RageEnd() {
    if (CharacterAnimator* animator = Animator()) {
        animator->RageEnd();
    }
}

void RaidDefender::OnRageRevive() {
    if (ACharacterSoundController* sounds = SoundController()) {
        sounds->PlayRageReviveSound();
    }
    if (m_defender) {
        m_defender->OnRageRevive();
    }
}

void RaidDefender::OnRageReviveEnd() {
    if (m_defender) {
        m_defender->OnRageReviveEnd();
    }
}

void RaidDefender::DefenderBuffs(Faction faction, float modifier) {
    // The event names the faction it is meant for, so defenders of other factions ignore it.
    if (m_defender && faction == m_defender->FactionAffiliation()) {
        m_defender->ModifyHpMultiplier(modifier);
    }
}

bool RaidDefender::Poke(engine::Vec2 screenPosition) {
    const CharacterBounds* bounds = VisualComponents() ? VisualComponents()->Bounds() : nullptr;
    const auto cameras = Cameras::Instance();
    engine::Camera* camera = cameras ? cameras->EnvironmentCamera() : nullptr;
    // A tap counts only on a figure with bounds, shown as alive, in the location on view; in all
    // other cases the caller gets false and nothing plays.
    if (!bounds || !camera || !m_defender || !m_defender->ShouldBeShownAsAlive() ||
        !ShouldShow(EnvironmentManager::CurrentEnvironmentIndex())) {
        return false;
    }
    // The tap is projected to the depth of this node, so that the point lies in the figure's plane
    // and can be compared with its bounds by x and y alone.
    const engine::Vec3 point = camera->ScreenToWorld(screenPosition, GetNode().Position().z);
    if (!bounds->GetBounds().Contains(point.XY())) {
        return false;
    }
    if (CharacterAnimator* animator = Animator()) {
        animator->Hurt();
    }
    if (const auto voices = CharacterSoundManager::Instance()) {
        voices->PlayPokeSound(m_defender.get());
    }
    return true;
}

} // namespace vusk::game
