#pragma once

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

#include <string>

namespace vusk::game {

class CharacterAnimator;
class Defender;
class RoomUIDefenderStatus;

/// Shows the monster that defends a room standing in it, on the right of the floor and facing the way raiders come:
/// the figure of whatever defender the room's status panel shows, breathing while it is fit and lying knocked out
/// while it waits to revive. It follows the panel every frame, so a placement, a removal or a change of location shows
/// at once; a room without a defender, or a defender without a look, shows nothing.
///
/// A tap on the figure pokes it. It owns the figure it made and nothing else.
class RoomDefenderStand final : public engine::Component {
public:
    static void Describe(engine::Type<RoomDefenderStand>& type);

    /// The status panel whose defender it shows, for a stand that no longer sits in its room.
    void SetStatus(RoomUIDefenderStatus* status);

    /// The figure now standing, or null.
    engine::Node* Figure() const { return m_figure.Get(); }

    /// A tap at that point of the screen that lands on the figure pokes it: it flinches and speaks. True when it hit.
    bool Poke(engine::Vec2 screenPosition);

private:
    void OnUpdate() override;
    void OnDisable() override;
    void Show(const Defender* defender);
    void Clear();

    /// The size at which a figure stands in its room; negative across, to face left.
    float m_scale = 0.75f;

    engine::Ref<RoomUIDefenderStatus> m_status;
    engine::Ref<engine::Node> m_figure;
    engine::Ref<CharacterAnimator> m_animator;
    std::string m_shownId;
    bool m_shownDown = false;
};

} // namespace vusk::game
