/*
 * Binds a shot's figure to a shared projectile and then lets the projectile's two events drive it.
 * Initialise first gives the projectile what depends on the figure and the start point (wind-up,
 * destroy on hit, size, room position), then subscribes. A state change attaches, hides or places
 * the node, and a state update places it again and hands every state but flight straight back
 * through Continue. Only Attach switches the node on, and it refuses once m_hidden is set.
 */
#include "game/raids/RaidProjectile.h"

#include "base/Format.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/audio/collection/ACharacterSoundController.h"
#include "game/collectables/characters/Defender.h"
#include "game/raids/EnvironmentRaidManager.h"
#include "game/raids/RaidManager.h"
#include "game/raids/Raider.h"
#include "game/raids/visuals/CharacterBounds.h"
#include "game/raids/visuals/ProjectileVisualComponents.h"

#include <cmath>

namespace vusk::game {

using State = Projectile::State;

void RaidProjectile::Initialise(std::shared_ptr<game::Projectile> projectile, engine::Vec3 startPosition) {
    m_projectile = std::move(projectile);
    if (!m_projectile) {
        return;
    }
    GetNode().SetLocalPosition(startPosition);
    const auto attacker = m_projectile->Attacker();
    // A shot without an attacker fails this cast too, so it faces right and takes its figure from
    // the projectile's own id.
    const bool byDefender = dynamic_cast<const Defender*>(attacker.get()) != nullptr;
    // Monsters shoot back the way the heroes came.
    InitialiseVisualsFromDefinition(attacker ? attacker->Id() : m_projectile->Id(),
                                    byDefender ? SpawnFacingDirection::Left : SpawnFacingDirection::Right,
                                    CharacterType::Projectile);
    m_projectileVisuals = dynamic_cast<ProjectileVisualComponents*>(VisualComponents());
    if (const ProjectileVisualComponents* visuals = m_projectileVisuals.Get()) {
        const auto target = m_projectile->Target();
        if (!visuals->PlayInMeleeRange() && target && target->GetCurrentAttackRangeBand() == Range::Melee) {
            // A shot at a fighter in melee would be lost in the scuffle: the blow lands unseen.
            const auto* raider = dynamic_cast<const Raider*>(target.get());
            // A raider in the melee band hides the shot only while it is attacking; a target that
            // is no raider hides it on the band alone.
            m_hidden = !raider || raider->CurrentState() == Raider::State::Attacking;
        }
        // A hidden shot gets no wind-up, even if its figure has the animation.
        m_projectile->SetWindUp(!m_hidden && visuals->HasWindUpAnimation());
        m_projectile->SetDestroyOnHit(visuals->PlayType() == ProjectileVisualComponents::PlayAnimType::DestroyOnHit);
        // Measured in the figure's own units, so that the flight ends at the same place wherever the view hangs.
        if (const CharacterBounds* bounds = visuals->Bounds(); bounds && VisualObject()) {
            // A negative x scale makes the width negative: bounds from -1 to 1 at scale -0.5 give
            // -1. The size handed on has its sign dropped.
            const float width = (bounds->BoundsMax().x - bounds->BoundsMin().x) * VisualObject()->LocalScale().x;
            m_projectile->SetSize(std::abs(LogicalSize(width)));
        }
    }
    m_projectile->SetRoomPosition(LogicalPosition(startPosition.x));
    m_projectile->OnStateChanged.Add(this, [this] { OnStateChanged(); });
    m_projectile->OnStateUpdated.Add(this, [this] { OnStateUpdated(); });
    // The projectile already has a state that the new listeners were not told of, so both handlers
    // run once by hand. They come last because the second may call Continue, which must find
    // wind-up, size and room position set.
    OnStateChanged();
    OnStateUpdated();
}

bool RaidProjectile::ShouldShow(int environmentIndex) const {
    return m_projectile && m_projectile->EnvironmentIndex() == environmentIndex;
}

std::string RaidProjectile::ToString() const {
    return Format("PROJECTILE #{0}", m_projectile ? m_projectile->ProjectileIndex() : 0);
}

void RaidProjectile::OnEnable() {
    RaidCharacter::OnEnable();
    if (m_projectile) {
        Place();
    }
}

void RaidProjectile::OnDestroy() {
    if (m_projectile) {
        // The projectile is shared and can outlive this view, while its listeners hold a bare this
        // pointer.
        m_projectile->OnStateChanged.RemoveAll(this);
        m_projectile->OnStateUpdated.RemoveAll(this);
    }
}

void RaidProjectile::Attach() {
    engine::Node* anchor =
        m_hidden ? nullptr
                 : EnvironmentRaidManager::AttackerAnchor(m_projectile->EnvironmentIndex(), m_projectile->RoomIndex());
    if (!anchor) {
        GetNode().SetActive(false);
        return;
    }
    if (GetNode().Parent() != anchor) {
        // The position is relative to the anchor, so it is read before the change of parent and
        // written back after it.
        const engine::Vec3 local = GetNode().LocalPosition();
        GetNode().SetParent(anchor);
        GetNode().SetLocalPosition(local);
    }
    GetNode().SetLocalScale({1, 1});
    GetNode().SetActive(true);
}

void RaidProjectile::OnStateChanged() {
    switch (m_projectile->CurrentState()) {
    case State::Launch:
    case State::InFlight:
        Attach();
        Place();
        break;
    case State::Impact: {
        m_hidden = true;
        GetNode().SetActive(false);
        SpawnImpact();
        // This moves the node to the landing point before its world position is read for the
        // sounds; a static figure sounds from where it stands.
        Place();
        ACharacterSoundController* voice = SoundController();
        const auto attacker = m_projectile->Attacker();
        if (m_projectileVisuals && voice) {
            const engine::Vec3 point = GetNode().Position();
            voice->PlaySoundAtPoint(m_projectileVisuals->ImpactSound(), point, m_projectile->EnvironmentIndex());
            if (attacker) {
                voice->PlaySoundAtPoint(CollectionAudioKey::Hit, *attacker, point);
            }
        }
        break;
    }
    case State::Death: break;
    }
}

void RaidProjectile::OnStateUpdated() {
    Place();
    const State state = m_projectile->CurrentState();
    if (state != State::InFlight) {
        m_projectile->Continue(state);
    }
}

void RaidProjectile::Place() {
    if (m_projectile->CurrentState() == State::Death ||
        (m_projectileVisuals && m_projectileVisuals->MoveType() == ProjectileVisualComponents::MovementType::Static)) {
        return;
    }
    const engine::Vec3 local = GetNode().LocalPosition();
    // Only x follows the flight: both ends carry the node's own y and z.
    MoveToWorldPositionBetween({FloorStart().x, local.y, local.z}, {FloorEnd().x, local.y, local.z});
}

void RaidProjectile::SpawnImpact() {
    const auto raids = ManagerCollection::Get<RaidManager>();
    if (!raids) {
        return;
    }
    // The clamp keeps the splash on the floor: a room position of 1.2 counts as 1.0. It uses the
    // projectile's position, not the node's, so it is right for static figures too.
    const engine::Vec3 point{FloorX(std::clamp(m_projectile->RoomPosition(), 0.0f, 1.0f)), 0,
                             GetNode().LocalPosition().z};
    raids->OnProjectileImpactAdded.Raise(*m_projectile, point);
}

void RaidProjectile::OnAnimationComplete(engine::Animator& /*animator*/, const engine::AnimatorStateInfo& /*stateInfo*/,
                                         int /*layerIndex*/) {
    if (!m_projectile) {
        return;
    }
    m_projectile->OnAnimationComplete();
    if (m_projectileVisuals && m_projectileVisuals->HideInMidRange()) {
        // Either end of the shot may be the raider whose slot decides; the target is tried first,
        // and a null or other fighter fails the cast.
        auto raider = std::dynamic_pointer_cast<Raider>(m_projectile->Target());
        if (!raider) {
            raider = std::dynamic_pointer_cast<Raider>(m_projectile->Attacker());
        }
        if (raider && (raider->SlotRangeBand() == Range::Melee || raider->SlotRangeBand() == Range::Ranged)) {
            // Setting the flag as well as switching the node off keeps a later Attach from showing
            // it again.
            m_hidden = true;
            GetNode().SetActive(false);
        }
    }
}

} // namespace vusk::game
