/*
 * Binds one raid character to a figure on the dungeon floor and keeps the two in step. Initialise
 * makes the figure, borrows a health display and subscribes to the unit's events; from then on
 * state changes pick the clip and the floor, state updates move the node, and health changes drive
 * the bar. Attacks and specials run the other way too: Follow and OnStateUpdated tell the raider
 * when a blow lands or a special ends. Release undoes the binding, and Initialise calls it first,
 * so a view can be bound again.
 */
#include "game/raids/RaidAttacker.h"

#include "base/Format.h"
#include "engine/scene/Node.h"
#include "game/audio/collection/ACharacterSoundController.h"
#include "game/dungeon/EnvironmentManager.h"
#include "game/dungeon/floors/IFloor.h"
#include "game/dungeon/sprites/CharacterVisualComponents.h"
#include "game/dungeon/sprites/SpriteOffsetter.h"
#include "game/pvp/factions/FactionsManager.h"
#include "game/raids/RaidLocators.h"
#include "game/raids/RaiderUIManager.h"
#include "game/raids/visuals/CharacterAnimator.h"
#include "vorlan/core/ZVKLog.h"

namespace vusk::game {

namespace {

/// The floor's start and end anchors, as seen from its attacker anchor, under which the raiders walk.
std::pair<engine::Vec3, engine::Vec3> WalkLine(const RaidLocators& locators) {
    // A missing locator counts as the zero vector, so a floor with gaps still yields a line. With
    // the attacker anchor at x 50 and the start anchor at x -300, the start comes out at -350,
    // which is what a child of the attacker anchor needs as its local position.
    const engine::Vec3 origin =
        locators.AttackerLocator() ? locators.AttackerLocator()->LocalPosition() : engine::Vec3{};
    const engine::Vec3 start = locators.StartLocator() ? locators.StartLocator()->LocalPosition() : engine::Vec3{};
    const engine::Vec3 end = locators.EndLocator() ? locators.EndLocator()->LocalPosition() : engine::Vec3{};
    return {start - origin, end - origin};
}

} // namespace

void RaidAttacker::Initialise(std::shared_ptr<Character> attacker, const RaidingParty* /*party*/) {
    // The old binding has to go first: the base class makes no new figure while one exists, and
    // the handlers added below would otherwise be registered twice on the same unit.
    Release();
    // Set before the figure is made, because Unit() returns this pointer and the figure's sound
    // controller is handed the view while it is being created.
    m_attacker = std::move(attacker);
    // Stays null for a character that is not a raider; such a unit gets a figure and a health bar,
    // but no state-driven clips or movement.
    m_raider = dynamic_cast<Raider*>(m_attacker.get());
    m_isInitialised = true;
    if (!m_attacker) {
        return;
    }
    // Figures face the way heroes walk.
    InitialiseVisualsFromDefinition(m_attacker->Id(), SpawnFacingDirection::Right, CharacterType::Character);
    // Applied only when a visual definition was found, so the placeholder figure keeps its own
    // size. Multiplying preserves the template's proportions: a scale of 2 by 3 becomes 1.4 by
    // 2.1.
    if (engine::Node* figure = VisualObject(); figure && VisualDefinition()) {
        const engine::Vec2 scale = figure->LocalScale();
        figure->SetLocalScale({scale.x * FIGURE_SCALE, scale.y * FIGURE_SCALE});
    }
    InitialiseCallbacks();
    if (game::RaiderUIManager* displays = EnvironmentManager::RaiderUIManager()) {
        m_ui = displays->AttachUI(*this);
    }
    if (RaiderHealthUI* bar = m_ui ? m_ui->Health() : nullptr) {
        bar->Hide();
    }
    // Each handler is registered under this view, and Release removes it by the same key. A
    // subscription added here needs its counterpart there.
    m_attacker->HealthChanged.Add(this, &RaidAttacker::OnHealthChanged);
    m_attacker->Attack.Add(this, &RaidAttacker::OnAttack);
    m_attacker->DealDamageTarget.Add(this, &RaidAttacker::OnDealDamage);
    if (m_raider) {
        m_raider->OnStateChanged.Add(this, &RaidAttacker::OnStateChanged);
        m_raider->OnStateUpdated.Add(this, &RaidAttacker::OnStateUpdated);
        m_raider->OnSpawn.Add(this, &RaidAttacker::OnSpawn);
    }
    if (const auto factions = FactionsManager::Instance()) {
        factions->RaiderBuffs.Add(this, &RaidAttacker::RaiderBuffs);
    }
    // Events report only later changes, so the handlers are run once by hand to bring the figure,
    // its place and its bar up to the unit's present condition.
    OnStateChanged();
    OnStateUpdated();
    OnHealthChanged();
}

// Handlers are removed while m_attacker still holds the unit, since m_raider is a plain pointer to
// that same object and both are cleared together near the end. A second call finds no unit,
// display or figure and does nothing more, which lets both Initialise and OnDestroy call this
// freely.
void RaidAttacker::Release() {
    if (m_attacker) {
        m_attacker->HealthChanged.RemoveAll(this);
        m_attacker->Attack.RemoveAll(this);
        m_attacker->DealDamageTarget.RemoveAll(this);
        if (m_raider) {
            m_raider->OnStateChanged.RemoveAll(this);
            m_raider->OnStateUpdated.RemoveAll(this);
            m_raider->OnSpawn.RemoveAll(this);
        }
        if (const auto factions = FactionsManager::Instance()) {
            factions->RaiderBuffs.RemoveAll(this);
        }
    }
    ClearCallbacks();
    if (m_ui) {
        // The display goes back to its manager before the reference is dropped, as DetachUI needs
        // to be told which one it is.
        if (game::RaiderUIManager* displays = EnvironmentManager::RaiderUIManager()) {
            displays->DetachUI(m_ui.Get(), *this);
        }
    }
    m_ui = nullptr;
    DestroyVisual();
    m_attacker.reset();
    m_raider = nullptr;
    m_isInitialised = false;
    m_attackPending = false;
}

std::string RaidAttacker::ToString() const {
    // A unit that is not a raider reads "ATK #-1".
    return Format("ATK #{0}", m_raider ? m_raider->RaidPartyIndex() : -1);
}

CharacterAnimator* RaidAttacker::Animator() const {
    return VisualComponents() ? VisualComponents()->Animator() : nullptr;
}

// False both without an animator and with one that lacks the parameter. OnAttack and Follow share
// this test, so they agree on whether a clip will play or the view must act in its place.
bool RaidAttacker::CanPlay(std::string_view parameter) const {
    const CharacterAnimator* animator = Animator();
    return animator && animator->HasParameter(engine::AnimatorId(parameter));
}

void RaidAttacker::SetHealthShowStatus(bool hasIntentToShow) {
    RaiderHealthUI* bar = m_ui ? m_ui->Health() : nullptr;
    if (!bar || !m_attacker) {
        return;
    }
    const int maximum = m_attacker->MaxHealth();
    // The casts keep the fraction: 30 of 40 gives 0.75, where integer division would give 0. A
    // maximum of zero gives 0 and so hides the bar.
    const float ratio = maximum > 0 ? static_cast<float>(m_attacker->Health()) / static_cast<float>(maximum) : 0.0f;
    // An unhurt hero needs no gauge, and a fallen one has none left to show.
    if (hasIntentToShow && ratio > 0 && ratio < 1) {
        bar->Show();
    } else {
        bar->Hide();
    }
}

bool RaidAttacker::ShouldShow(int environmentIndex) const {
    return m_raider && m_raider->EnvironmentIndex() == environmentIndex &&
           m_raider->CurrentState() < Raider::State::ReachedEnd;
}

void RaidAttacker::SetSortingOffset() {
    SpriteOffsetter* offsetter = VisualComponents() ? VisualComponents()->SpriteOffsetter() : nullptr;
    if (offsetter && m_attacker) {
        offsetter->SetOrderOverride(static_cast<int>(m_attacker->GetCurrentAttackRangeBand()));
    }
}

const RaidLocators* RaidAttacker::FloorLocators() const {
    IFloor* floor = GetCurrentFloor();
    return floor ? floor->RaidLocators() : nullptr;
}

void RaidAttacker::MoveOntoFloor() {
    const RaidLocators* locators = FloorLocators();
    engine::Node* anchor = locators ? locators->AttackerLocator() : nullptr;
    if (!anchor) {
        return;
    }
    if (GetNode().Parent() != anchor) {
        GetNode().SetParent(anchor);
    }
    // Runs even when the parent is unchanged. FIGURE_SCALE sits on the figure, a child of this
    // node, so the reset does not undo it.
    GetNode().SetLocalScale({1, 1});
}

void RaidAttacker::OnEnable() {
    // The base class restores the draw order, then the current state is replayed on the figure.
    // Enabling may come before Initialise; OnStateChanged returns early in that case.
    RaidCharacter::OnEnable();
    OnStateChanged();
}

void RaidAttacker::OnStateChanged() {
    if (!m_isInitialised || !m_raider) {
        return;
    }
    const Raider::State state = m_raider->CurrentState();
    CharacterAnimator* animator = Animator();
    // Only a frozen figure is thawed; the wrapper leaves one that is not alone.
    if (animator && state != Raider::State::Stunned) {
        // Comes before the switch, so that the new state's clip is requested on a figure that is
        // already thawed.
        animator->RestoreAfterStun();
    }
    // Both values are cleared before the clip is requested, so that nothing left from an earlier
    // special can end this one in OnStateUpdated or Follow.
    if (state == Raider::State::SpecialAttack) {
        m_specialTime = 0;
        m_specialSeen = false;
    }
    switch (state) {
    case Raider::State::WaitingForSpawn:
        // The parent comes first, because the position set next is local to the attacker anchor.
        MoveOntoFloor();
        if (const RaidLocators* locators = FloorLocators()) {
            const auto [start, end] = WalkLine(*locators);
            GetNode().SetLocalPosition(DetermineStartPosition(start, end));
        }
        break;
    case Raider::State::EnteringEnvironment:
    case Raider::State::MovingThroughRoom:
        if (animator) {
            animator->Walk();
        }
        MoveOntoFloor();
        // Places the view at once rather than leaving it at its old spot under a new parent until
        // the next state update.
        UpdatePositionForCurrentState();
        break;
    case Raider::State::Stunned:
        if (animator) {
            animator->Stun();
        }
        break;
    case Raider::State::Attacking:
        // The swing itself comes with the raider's attack.
        if (animator) {
            animator->Idle();
        }
        break;
    case Raider::State::SpecialAttack:
        // A raider that is no longer alive starts no clip here; Follow then ends the special, at
        // once if the figure cannot play it or after the timeout.
        if (animator && m_raider->IsAlive()) {
            animator->Special();
        }
        break;
    case Raider::State::KnockBack:
        if (animator) {
            animator->Walk();
        }
        UpdatePositionForCurrentState();
        break;
    // Moving is left to OnStateUpdated, which puts the view at the start of the line. The view
    // changes its parent when the raider enters the environment or moves through the room.
    case Raider::State::ChangingRoom:
        if (animator) {
            animator->Walk();
        }
        break;
    case Raider::State::ReachedEnd:
        // A hero that made it through leaves the tower at once.
        if (engine::Node* figure = VisualObject()) {
            figure->SetActive(false);
        }
        // The display is separate from the figure, so it has to be hidden as well.
        SetHealthShowStatus(false);
        break;
    case Raider::State::Victory:
        if (animator) {
            animator->Victory(false);
        }
        MoveOntoFloor();
        UpdatePositionForCurrentState();
        break;
    case Raider::State::Dead:
        if (animator) {
            animator->Death();
        }
        break;
    default: break;
    }
}

// Turns the raider's state into a place on its floor. States not listed, such as Stunned and
// SpecialAttack, leave the view where it stands, and so does a floor without locators.
void RaidAttacker::UpdatePositionForCurrentState() {
    const RaidLocators* locators = m_raider ? FloorLocators() : nullptr;
    if (!locators) {
        return;
    }
    const auto [start, end] = WalkLine(*locators);
    switch (m_raider->CurrentState()) {
    case Raider::State::EnteringEnvironment:
    case Raider::State::MovingThroughRoom:
    case Raider::State::Attacking:
    case Raider::State::KnockBack:
    case Raider::State::Dead: MoveToWorldPositionBetween(start, end); break;
    case Raider::State::ChangingRoom: GetNode().SetLocalPosition(DetermineStartPosition(start, end)); break;
    case Raider::State::Victory: {
        // The winners gather at the depth of the middle ranged slot at the far end.
        const engine::Node* slot = locators->GetRaiderLocator(Range::Ranged, 1);
        MoveToWorldPositionBetween(start, {end.x, end.y, slot ? slot->LocalPosition().z : 0.0f});
        break;
    }
    default: break;
    }
}

void RaidAttacker::OnStateUpdated() {
    if (!m_raider) {
        return;
    }
    UpdatePositionForCurrentState();
    if (m_raider->CurrentState() != Raider::State::SpecialAttack) {
        return;
    }
    // The special is over once the figure has been seen playing it and is seen outside it again.
    const CharacterAnimator* animator = Animator();
    const bool playing = animator && animator->IsCurrentState("SpecialAttack");
    // Remembers a sighting, because the clip may not have begun on the first updates. Seen as no,
    // yes, yes, no, the special ends on the fourth update; without the memory it would end on the
    // first.
    m_specialSeen = m_specialSeen || playing;
    if (m_specialSeen && !playing) {
        m_raider->OnSpecialAttackComplete();
    }
}

void RaidAttacker::OnHealthChanged() {
    if (!m_attacker) {
        return;
    }
    if (RaiderHealthUI* bar = m_ui ? m_ui->Health() : nullptr) {
        const int maximum = m_attacker->MaxHealth();
        bar->SetValue(maximum > 0 ? static_cast<float>(m_attacker->Health()) / static_cast<float>(maximum) : 0.0f);
    }
    // Decided afresh on each health change, so the bar also disappears at full health, at zero, or
    // while another location is shown.
    SetHealthShowStatus(ShouldShow(EnvironmentManager::CurrentEnvironmentIndex()));
}

void RaidAttacker::OnAttack() {
    // Set whether or not a clip plays: Follow uses it to land a blow that has no clip and to time
    // one that has.
    m_attackPending = true;
    m_attackTime = 0;
    if (CharacterAnimator* animator = Animator(); animator && CanPlay("Attack")) {
        animator->Attack();
        if (ACharacterSoundController* sounds = SoundController()) {
            sounds->PlayAttackSound();
        }
    }
}

void RaidAttacker::OnDealDamage() {
    if (ACharacterSoundController* sounds = SoundController()) {
        sounds->PlayHitSound();
    } else {
        Vorlan::ZVKLog::Warning("No SoundController found for " + GetNode().Name());
    }
}

void RaidAttacker::OnSpawn() {
    if (ACharacterSoundController* sounds = SoundController()) {
        sounds->PlayEnterSound();
    }
}

void RaidAttacker::RaiderBuffs(Faction faction, float modifier) {
    // Passes the modifier on to the unit itself, so this handler affects more than the display.
    // Removing it in Release keeps a rebound view from applying a buff twice.
    if (m_attacker && faction == m_attacker->FactionAffiliation()) {
        m_attacker->ModifyDmgMultiplier(modifier);
    }
}

void RaidAttacker::OnHurt(const DamageInfo& damageInfo) {
    RaidCharacter::OnHurt(damageInfo);
    // The base reaction runs whichever location is shown; these numbers appear only when the
    // raider's own is.
    if (ShouldShow(EnvironmentManager::CurrentEnvironmentIndex())) {
        DisplayDamageNumbers(damageInfo);
    }
}

void RaidAttacker::Follow(double deltaTime) {
    Raider* raider = m_raider;
    if (!raider) {
        return;
    }
    // Watches an attack begun in OnAttack. If the raider has already finished, the watch is
    // dropped. Without a playable clip the blow lands on the first call; otherwise it waits for
    // the timeout, which steps of 0.5 seconds reach on the sixth call.
    if (m_attackPending) {
        m_attackTime += deltaTime;
        if (!raider->IsAttacking()) {
            m_attackPending = false;
        } else if (!CanPlay("Attack") || m_attackTime >= ATTACK_TIMEOUT) {
            // Nothing plays the blow, or a figure took too long: land it and end the attack here.
            raider->HandleAnimDealDamage();
            // Asked again because landing the blow may already have ended the attack.
            if (raider->IsAttacking()) {
                raider->ResetAttack();
            }
            m_attackPending = false;
        }
    }
    // The state is read after the attack above is settled, so a change caused by that blow is
    // taken into account. This is the fallback for a special whose end OnStateUpdated does not
    // see.
    if (raider->CurrentState() == Raider::State::SpecialAttack) {
        m_specialTime += deltaTime;
        if (!CanPlay("SpecialAttack") || m_specialTime >= ATTACK_TIMEOUT) {
            raider->OnSpecialAttackComplete();
        }
    }
}

} // namespace vusk::game
