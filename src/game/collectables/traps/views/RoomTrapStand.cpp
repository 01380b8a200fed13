/*
 * Polls a room's status panel each frame and keeps a figure standing for the owned trap it shows.
 * OnUpdate compares that trap with the one held and hands over to Show or Clear; Show subscribes
 * to the trap's events, and Clear undoes that before the trap reference is dropped. A shot travels
 * from the trap's event through OnFired to the animator, or lands directly when there is no
 * figure.
 */
#include "game/collectables/traps/views/RoomTrapStand.h"

#include "engine/scene/Instantiate.h"
#include "engine/scene/Node.h"
#include "game/collectables/traps/Trap.h"
#include "game/dungeon/defenderstatus/RoomUIDefenderStatus.h"
#include "game/raids/RaidTrap.h"
#include "game/raids/visuals/CharacterAnimator.h"

namespace vusk::game {

void RoomTrapStand::Describe(engine::Type<RoomTrapStand>& type) {
    type.Field("roomPosition", &RoomTrapStand::m_roomPosition)
        .Field("scale", &RoomTrapStand::m_scale)
        .Field("status", &RoomTrapStand::m_status);
}

void RoomTrapStand::SetStatus(RoomUIDefenderStatus* status) {
    m_status = status;
}

void RoomTrapStand::OnUpdate() {
    // The search starts at the parent, so it also finds a panel that is a sibling of this node. It
    // repeats each frame until a panel turns up; one given through SetStatus makes it unnecessary.
    if (!m_status) {
        engine::Node* room = GetNode().Parent() ? GetNode().Parent() : &GetNode();
        m_status = room->GetComponentInChildren<RoomUIDefenderStatus>(engine::Search::All);
    }
    Trap* trap = m_status && m_status->IsActiveAndEnabled() ? m_status->CurrentTrap() : nullptr;
    if (!trap || !trap->IsOwned()) {
        Clear();
        return;
    }
    // Show destroys and rebuilds the figure, so it runs on a change of trap and not on each frame.
    if (trap != m_trap.Get()) {
        Show(*trap);
    }
}

void RoomTrapStand::OnDisable() {
    Clear();
}

void RoomTrapStand::Show(Trap& trap) {
    // Clearing first takes the handlers off the previous trap while m_trap still points to it.
    // Setting m_trap earlier would leave the old trap calling this stand.
    Clear();
    m_trap = &trap;
    trap.SetRoomPosition(m_roomPosition);
    if (!m_view) {
        RaidTrap* view = GetNode().GetComponent<RaidTrap>();
        m_view = view ? view : &GetNode().AddComponent<RaidTrap>();
    }
    if (m_view) {
        m_view->Initialise(trap.shared_from_this());
    }
    trap.SpecialAttack.Add(this, &RoomTrapStand::OnFired);
    trap.ChargesChanged.Add(this, &RoomTrapStand::OnChargesChanged);
    const std::string& figure = trap.Visuals().Template();
    // A trap without a template stays linked and subscribed, with m_animator null, so OnFired
    // lands its shots at once.
    if (figure.empty()) {
        return;
    }
    engine::Node& made = engine::Instantiate(engine::LoadTemplate(figure), &GetNode());
    made.SetLocalPosition({0, 0, 0});
    const engine::Vec2 scale = made.LocalScale();
    made.SetLocalScale({scale.x * m_scale, scale.y * m_scale});
    m_figure = &made;
    m_animator = made.GetComponent<CharacterAnimator>();
    // A trap may already be out of charges when it is first shown, so the new figure takes its
    // pose now and does not wait for the next change.
    OnChargesChanged();
}

void RoomTrapStand::Clear() {
    if (Trap* trap = m_trap.Get()) {
        trap->SpecialAttack.Remove(this, &RoomTrapStand::OnFired);
        trap->ChargesChanged.Remove(this, &RoomTrapStand::OnChargesChanged);
        // A shot that the figure will never land is landed now, so that the trap does not stay pending.
        if (trap->PendingTargets() > 0) {
            trap->HandleAnimDealDamage();
        }
    }
    if (m_view) {
        m_view->Initialise(nullptr);
    }
    if (m_figure) {
        m_figure->Destroy();
    }
    m_figure = nullptr;
    m_animator = nullptr;
    m_trap = nullptr;
}

void RoomTrapStand::OnFired() {
    if (m_animator) {
        m_animator->Trigger();
    } else if (Trap* trap = m_trap.Get()) {
        // Without a figure there is no damage frame to wait for.
        trap->HandleAnimDealDamage();
    }
}

void RoomTrapStand::OnChargesChanged() {
    const Trap* trap = m_trap.Get();
    if (!trap || !m_animator) {
        return;
    }
    // With 0 of 3 charges and one target pending, neither branch runs, so the figure can finish
    // its lunge before it sags. With 0 of 3 and none pending it is exhausted. A maximum of 0 means
    // a trap without charges, which never sags here.
    if (trap->Charges() < 1 && trap->MaxCharges() > 0 && trap->PendingTargets() == 0) {
        m_animator->Exhaust();
    } else if (trap->Charges() >= 1) {
        m_animator->Recharge();
    }
}

} // namespace vusk::game
