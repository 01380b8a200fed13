#pragma once

#include "engine/scene/Component.h"

#include <string>

namespace vusk::game {

class CharacterAnimator;
class RaidTrap;
class RoomUIDefenderStatus;
class Trap;

/// Shows the trap set in a room on its floor: the figure of whatever trap the room's status panel shows, which lunges
/// when the trap fires (its shot lands on the figure's damage frame) and sags while the trap has no charges left. It
/// also tells the trap where in the room it stands, so that heroes set it off there. It follows the panel every frame,
/// so a placement, a removal or a change of location shows at once.
///
/// It owns the figure it made, and a trap view on its own node (made when missing) that links the trap for the
/// figure's events.
class RoomTrapStand final : public engine::Component {
public:
    static void Describe(engine::Type<RoomTrapStand>& type);

    /// The status panel whose trap it shows, for a stand that no longer sits in its room.
    void SetStatus(RoomUIDefenderStatus* status);

    /// The figure now standing, or null.
    engine::Node* Figure() const { return m_figure.Get(); }

private:
    void OnUpdate() override;
    void OnDisable() override;
    void Show(Trap& trap);
    void Clear();
    void OnFired();
    void OnChargesChanged();

    /// Where on the floor it stands, from the room's start (0) to its end (1).
    float m_roomPosition = 0.45f;
    float m_scale = 0.6f;

    engine::Ref<RoomUIDefenderStatus> m_status;
    engine::Ref<RaidTrap> m_view;
    engine::Ref<engine::Node> m_figure;
    engine::Ref<CharacterAnimator> m_animator;
    engine::Ref<Trap> m_trap;
};

} // namespace vusk::game
