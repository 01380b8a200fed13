/*
 * Gives a raid unit its visible body: a figure created under the view's node, with its visual
 * components and voice cached for later calls. Subclasses supply the unit through Unit() and
 * decide when it is shown and how it is sorted. Once the unit is set and the figure made,
 * InitialiseCallbacks routes heals, hurts and deaths to virtual handlers, which play clips, sounds
 * and damage numbers. Movement turns a room position into a local point between two floor anchors,
 * easing towards an attack slot when a raider holds one.
 */
#include "game/raids/RaidCharacter.h"

#include "engine/Diagnostics.h"
#include "engine/Time.h"
#include "engine/scene/Instantiate.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/audio/collection/ACharacterSoundController.h"
#include "game/audio/collection/RaidCharacterSoundController.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/dungeon/EnvironmentManager.h"
#include "game/dungeon/floors/IFloor.h"
#include "game/dungeon/sprites/CharacterVisualComponents.h"
#include "game/raids/DamageNumbersManager.h"
#include "game/raids/RaidLocators.h"
#include "game/raids/Raider.h"
#include "game/raids/visuals/CharacterAnimator.h"
#include "game/raids/visuals/CharacterBounds.h"
#include "game/raids/visuals/CharacterLocators.h"
#include "game/spells/DamageInfo.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vusk::game {

// Null for an unbound view as well as for a unit that is not a character, since casting a null
// pointer yields null.
Character* RaidCharacter::CharacterUnit() const {
    return dynamic_cast<Character*>(Unit());
}

void RaidCharacter::InitialiseVisualsFromDefinition(std::string_view id, SpawnFacingDirection direction,
                                                    CharacterType characterType) {
    // A figure that exists is kept, even when another id is asked for. DestroyVisual has to run
    // first to get a different one.
    if (m_visualObject) {
        return;
    }
    const auto characters = ManagerCollection::Get<CharacterManager>();
    m_visualDefinition = characters ? characters->FindVisualsFromID(id) : nullptr;
    const engine::Node* original = nullptr;
    if (m_visualDefinition) {
        switch (characterType) {
        case CharacterType::Character: original = m_visualDefinition->Template(); break;
        case CharacterType::Projectile: original = m_visualDefinition->ProjectileTemplate(); break;
        case CharacterType::ProjectileImpact: original = m_visualDefinition->ProjectileImpactTemplate(); break;
        }
    }
    // An unknown id, a missing manager and a definition without this template all arrive here as
    // null and lead to the placeholder.
    CreateVisualFromTemplate(original, direction);
}

void RaidCharacter::CreateVisualFromTemplate(const engine::Node* original, SpawnFacingDirection direction) {
    DestroyVisual();
    if (original) {
        // The figure is a child of the view's node, so moving the view carries it along and its
        // own local position can stay at zero.
        engine::Node& visual = engine::Instantiate(*original, &GetNode());
        visual.SetLocalPosition({0, 0, 0});
        m_visualObject = &visual;
        m_visualComponents = visual.GetComponent<CharacterVisualComponents>();
        m_soundController = visual.GetComponentInChildren<ACharacterSoundController>(engine::Search::All);
        if (!m_soundController) {
            // A view may carry the voice itself, for figures that share one rig.
            m_soundController = GetComponent<ACharacterSoundController>();
        }
        if (m_soundController) {
            m_soundController->Initialize(*this);
        } else {
            // The figure is kept without a voice, so users of SoundController() must check for
            // null.
            engine::LogWarning("Sound controller missing from " + original->Name() + "!");
        }
        if (direction == SpawnFacingDirection::Left) {
            // Half a turn about the upright axis: the figure faces the other way.
            const engine::Vec2 scale = visual.LocalScale();
            // Only the sign of x changes, so the template's size survives: 2 by 3 becomes -2 by 3.
            visual.SetLocalScale({-scale.x, scale.y});
        }
    } else {
        // Something to stand in for a unit without a look, so that a missing template shows rather than hides.
        engine::Node& visual = engine::Node::Create("Missing Visuals", &GetNode());
        visual.SetLocalPosition({0, 0, 0});
        visual.SetLocalScale({20, 20});
        m_visualComponents = &visual.AddComponent<CharacterVisualComponents>();
        // The placeholder gets its own sound controller, so sound calls work for it as they do for
        // a real figure. Its direction is ignored.
        m_soundController = &visual.AddComponent<RaidCharacterSoundController>();
        m_soundController->Initialize(*this);
        m_visualObject = &visual;
    }
    // The draw order belongs to the figure's components, so a new figure needs it set again. An
    // inactive view gets it from OnEnable instead.
    if (GetNode().IsActive()) {
        SetSortingOffset();
    }
}

void RaidCharacter::DestroyVisual() {
    if (m_visualObject) {
        m_visualObject->Destroy();
    }
    // The references are cleared along with the figure, so the accessors return null and the next
    // InitialiseVisualsFromDefinition can make a new one.
    m_visualObject = nullptr;
    m_visualComponents = nullptr;
    m_soundController = nullptr;
}

void RaidCharacter::InitialiseCallbacks() {
    Character* character = CharacterUnit();
    if (!character) {
        return;
    }
    // Dropping earlier subscriptions first keeps a repeated call from handling each event twice.
    ClearCallbacks();
    // The lambdas call virtual methods, so a subclass override such as RaidAttacker::OnHurt is the
    // one that runs. They hold a bare pointer to the view, which is why ClearCallbacks must run
    // before the view goes away.
    character->Healed.Add(this, [this](const DamageInfo& heal) { OnHealed(heal); });
    character->Hurt().Add(this, [this](const DamageInfo& damage) { OnHurt(damage); });
    character->Killed.Add(this, [this] { OnKilled(); });
    // A weak pointer, so the subscription alone does not keep the character alive.
    m_subscribed = character->weak_from_this();
}

void RaidCharacter::ClearCallbacks() {
    // If the character is already gone, its events went with it and there is nothing to remove.
    if (const auto character = m_subscribed.lock()) {
        character->Healed.RemoveAll(this);
        character->Hurt().RemoveAll(this);
        character->Killed.RemoveAll(this);
    }
    m_subscribed.reset();
}

IFloor* RaidCharacter::GetCurrentFloor() const {
    const IAnimatedUnit* unit = Unit();
    const Character* character = CharacterUnit();
    // A trap or an unbound view has no character and gets null, which callers have to allow for.
    return unit && character ? EnvironmentManager::GetFloor(character->RoomIndex()) : nullptr;
}

void RaidCharacter::MoveToWorldPositionBetween(engine::Vec3 start, engine::Vec3 end) {
    const Character* character = CharacterUnit();
    // Without a character the position is 0, which is the start of the line.
    MoveToWorldPositionBetween(start, end, character ? character->RoomPosition() : 0.0f);
}

void RaidCharacter::MoveToWorldPositionBetween(engine::Vec3 start, engine::Vec3 end, float targetPosition) {
    // The point is set as a local position, so both ends must be given in the space of the node's
    // parent. RaidAttacker does this by subtracting the attacker anchor.
    GetNode().SetLocalPosition(CalculatePosition(start, end, targetPosition));
}

engine::Vec3 RaidCharacter::PartyOffsetPosition(const IAnimatedUnit* unit) {
    const auto* raider = dynamic_cast<const Raider*>(unit);
    // A negative room or slot index means that none is held. The zero vector returned here is what
    // CalculatePosition reads as having no slot.
    if (!raider || raider->RoomIndex() < 0 || raider->SlotIndex() < 0) {
        return {};
    }
    IFloor* floor = EnvironmentManager::GetFloor(raider->RoomIndex());
    const RaidLocators* locators = floor ? floor->RaidLocators() : nullptr;
    const engine::Node* slot =
        locators ? locators->GetRaiderLocator(raider->SlotRangeBand(), raider->SlotIndex()) : nullptr;
    if (!slot) {
        return {};
    }
    // As seen from the attacker anchor, under which raiders walk.
    const engine::Node* walkers = locators->AttackerLocator();
    // The subtraction puts the slot in the same space as the walk line, which is also measured
    // from the attacker anchor.
    return slot->LocalPosition() - (walkers ? walkers->LocalPosition() : engine::Vec3{});
}

engine::Vec3 RaidCharacter::CalculatePosition(engine::Vec3 start, engine::Vec3 end, float targetPosition) {
    const engine::Vec3 offset = PartyOffsetPosition(Unit());
    if (offset.x == 0 && offset.y == 0 && offset.z == 0) {
        // The plain case is a straight line: from x -300 to 300, position 0.25 gives -150.
        // Positions outside 0 to 1 stop at the ends. The eased offset is left untouched and
        // carries on from its last value when a slot is next held.
        return start + (end - start) * std::clamp(targetPosition, 0.0f, 1.0f);
    }
    // Height and depth are taken relative to the start because it is added back below. With the
    // start at height 10 and the slot at 25 the goal is 15, and the view settles at 25.
    const engine::Vec3 goal{offset.x, offset.y - start.y, offset.z - start.z};
    constexpr float SMOOTHING = 0.05f;
    const float step = engine::Time::Delta();
    constexpr float unlimited = std::numeric_limits<float>::infinity();
    // The velocities live in members because each step of the easing continues from the one
    // before. Each call on this path advances it by one frame's time.
    m_currentOffset = {Raider::SmoothDamp(m_currentOffset.x, goal.x, m_offsetVelocity.x, SMOOTHING, unlimited, step),
                       Raider::SmoothDamp(m_currentOffset.y, goal.y, m_offsetVelocity.y, SMOOTHING, unlimited, step),
                       Raider::SmoothDamp(m_currentOffset.z, goal.z, m_offsetVelocity.z, SMOOTHING, unlimited, step)};
    const engine::Vec3 c = m_currentOffset;
    const IAnimatedUnit* unit = Unit();
    const float position = unit ? unit->RoomPosition() : targetPosition;
    // The weight is 1 when the unit stands at the target position and drops with the distance: 0.5
    // against 0.8 gives 0.7.
    const float weight = std::clamp(1 - std::abs(position - targetPosition), 0.0f, 1.0f);
    // At weight 1 the sideways offset cancels out and only height and depth are shifted. At 0.7
    // with an x offset of 20, the line begins 6 before the start and finishes 6 past the end. Both
    // points use the start's height and depth, so those of the end play no part here.
    const engine::Vec3 from{start.x - c.x + c.x * weight, start.y + c.y * weight, start.z + c.z * weight};
    const engine::Vec3 to{end.x + c.x - c.x * weight, start.y + c.y * weight, start.z + c.z * weight};
    return from + (to - from) * std::clamp(position, 0.0f, 1.0f);
}

engine::Vec3 RaidCharacter::DetermineStartPosition(engine::Vec3 start, engine::Vec3 end) const {
    const CharacterBounds* bounds = m_visualComponents ? m_visualComponents->Bounds() : nullptr;
    // Without bounds the offset is 0 and the view stands on the start point itself.
    const float offset = bounds ? bounds->OffsetOfEdgeClosestToEnd(end, start) : 0.0f;
    return start + engine::Vec3{offset, 0, 0};
}

void RaidCharacter::DisplayDamageNumbers(const DamageInfo& damageInfo) {
    IFloor* floor = GetCurrentFloor();
    engine::Node* container = floor ? floor->DamageNumberContainer() : nullptr;
    if (!container || !container->IsActive()) {
        return;
    }
    // The node's own position is the fallback when the figure has no damage anchor; the number
    // still appears, along with a warning.
    engine::Vec3 point = GetNode().Position();
    const CharacterLocators* locators = m_visualComponents ? m_visualComponents->Locators() : nullptr;
    if (locators && locators->Damage()) {
        point = locators->Damage()->Position();
    } else {
        engine::LogWarning("RaidCharacter: Missing CharacterLocators!");
    }
    const auto numbers = ManagerCollection::Get<DamageNumberUI::DamageNumbersManager>();
    if (!numbers) {
        return;
    }
    const Character* character = CharacterUnit();
    // The special display is for a character that is killed but can revive, and only for damage of
    // a type other than Points. Everything else, including a unit that is not a character, shows
    // the ordinary number.
    if (!character || !character->KilledButCanRevive() || damageInfo.Type() == DamageType::Points) {
        numbers->SpawnNumbers(damageInfo, container, point);
    } else {
        numbers->SpawnSpecialDamage(container, point);
    }
}

void RaidCharacter::OnEnable() {
    // Sets the draw order that CreateVisualFromTemplate skips on an inactive view. Without a
    // figure there is nothing to sort yet.
    if (m_visualComponents) {
        SetSortingOffset();
    }
}

void RaidCharacter::OnHealed(const DamageInfo& damageInfo) {
    if (ShouldShow(EnvironmentManager::CurrentEnvironmentIndex())) {
        DisplayDamageNumbers(damageInfo);
    }
}

void RaidCharacter::OnHurt(const DamageInfo& damageInfo) {
    const Character* character = CharacterUnit();
    // A character that is down but can revive itself shows the damage display in place of the
    // flinch. This branch does not ask ShouldShow; DisplayDamageNumbers still needs an active
    // container on the floor.
    if (character && character->CanSelfRevive() && character->KilledButCanRevive()) {
        DisplayDamageNumbers(damageInfo);
    } else if (CharacterAnimator* animator = m_visualComponents ? m_visualComponents->Animator() : nullptr) {
        animator->Hurt();
    }
}

void RaidCharacter::OnKilled() {
    if (m_soundController) {
        m_soundController->PlayDeathSound();
    }
}

// RaidAttacker makes the same two animator calls, for stun and recovery, from its raider's state
// changes.
void RaidCharacter::OnStunned() {
    if (CharacterAnimator* animator = m_visualComponents ? m_visualComponents->Animator() : nullptr) {
        animator->Stun();
    }
}

void RaidCharacter::OnStunExpired() {
    if (CharacterAnimator* animator = m_visualComponents ? m_visualComponents->Animator() : nullptr) {
        animator->RestoreAfterStun();
    }
}

} // namespace vusk::game
