/*
 * Animates a button's face from pointer events. The handlers track whether the finger is held and
 * call Show, which starts a movement and sets the tint; OnUpdate then poses the face each frame
 * from the time since that start. Every pose is measured from the rest position taken in OnCreate,
 * so movements do not add up.
 */
#include "game/ui/widgets/PressFeedback.h"

#include "engine/Time.h"
#include "engine/canvas/Graphic.h"
#include "engine/canvas/RectTransform.h"
#include "engine/content/Type.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace vusk::game {

void PressFeedback::Describe(engine::Type<PressFeedback>& type) {
    type.Field("face", &PressFeedback::m_face)
        .Field("sink", &PressFeedback::m_sink)
        .Field("sinkSeconds", &PressFeedback::m_sinkSeconds)
        .Field("rebound", &PressFeedback::m_rebound)
        .Field("reboundSeconds", &PressFeedback::m_reboundSeconds)
        .Field("pressedTint", &PressFeedback::m_pressedTint);
}

void PressFeedback::CheckContent() const {
    if (!m_face) {
        throw std::invalid_argument("PressFeedback needs the face that it moves");
    }
    // Both times are divisors in the animation, so zero is refused.
    if (m_sinkSeconds <= 0 || m_reboundSeconds <= 0) {
        throw std::invalid_argument("PressFeedback needs times above zero");
    }
}

void PressFeedback::OnCreate() {
    if (m_face) {
        // Must be read before the first Pose, which moves the face away from it.
        m_restPosition = engine::RectTransform::Of(*m_face).AnchoredPosition();
    }
}

void PressFeedback::OnPointerDown(const engine::PointerEvent&) {
    m_held = true;
    Show(true);
}

void PressFeedback::OnPointerUp(const engine::PointerEvent&) {
    m_held = false;
    Show(false);
}

// Only a finger that went down on this button sinks it again on the way back in.
void PressFeedback::OnPointerEnter(const engine::PointerEvent&) {
    if (m_held) {
        Show(true);
    }
}

void PressFeedback::OnPointerExit(const engine::PointerEvent&) {
    if (m_held) {
        Show(false);
    }
}

void PressFeedback::Show(bool down) {
    // A release after sliding off finds the face already up, so it does not rebound twice.
    if (down == m_down) {
        return;
    }
    m_down = down;
    m_moving = true;
    // A release part way down springs from where the face is, not from the bottom.
    m_sinkAtRelease = down ? 0 : std::min(m_since / m_sinkSeconds, 1.0f) * m_sink;
    // Restarted only now, because the line above still needs the old time.
    m_since = 0;
    Tint(down ? m_pressedTint : engine::Color{});
}

void PressFeedback::OnUpdate() {
    if (!m_moving || !m_face) {
        return;
    }
    m_since += engine::Time::UnscaledDelta();
    if (m_down) {
        const float share = std::min(m_since / m_sinkSeconds, 1.0f);
        // The sinking slows towards the end: halfway through the time, a sink of 6 has reached
        // 4.5.
        Pose(m_sink * (1 - (1 - share) * (1 - share)), 1);
        return;
    }
    const float share = std::min(m_since / m_reboundSeconds, 1.0f);
    // The face is back up within the first third, then swells and settles.
    const float rise = std::min(share * 3, 1.0f);
    // The sine swells from 0 to 1 and back, so a rebound of 1.06 gives that scale at half time.
    Pose(m_sinkAtRelease * (1 - rise), 1 + (m_rebound - 1) * std::sin(std::numbers::pi_v<float> * share));
    if (share >= 1) {
        m_moving = false;
        // Sets the exact rest pose, free of rounding left by the sine.
        Pose(0, 1);
    }
}

// No updates finish the movement once disabled, so the face is put back at once. Dropping the hold
// keeps a later enter from sinking it.
void PressFeedback::OnDisable() {
    m_held = false;
    m_down = false;
    m_moving = false;
    m_since = 0;
    Tint(engine::Color{});
    Pose(0, 1);
}

void PressFeedback::Pose(float sink, float scale) {
    if (engine::Node* face = m_face.Get()) {
        engine::RectTransform::Of(*face).SetAnchoredPosition(m_restPosition - engine::Vec2{0, sink});
        face->SetLocalScale({scale, scale});
    }
}

void PressFeedback::Tint(engine::Color tint) const {
    if (const engine::Node* face = m_face.Get()) {
        for (engine::Graphic* graphic : face->GetComponentsInChildren<engine::Graphic>(engine::Search::All)) {
            graphic->SetTint(tint);
        }
    }
}

} // namespace vusk::game
