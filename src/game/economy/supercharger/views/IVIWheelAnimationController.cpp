/*
 * Turns the wheel onto a segment chosen for a given multiplier. SpinWheelSequence picks the
 * segment, then runs through acceleration, counted turns, an uncounted approach and a curve-driven
 * stop, moving the wheel each frame through ApplyRotation, which also fires the ticks. The chosen
 * segment is kept in engine-wide state, so the next wheel starts from it in OnStart.
 */
#include "game/economy/supercharger/views/IVIWheelAnimationController.h"

#include "base/Random.h"
#include "engine/Engine.h"
#include "engine/Global.h"
#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/economy/supercharger/SuperChargerManager.h"

#include <cmath>

namespace vusk::game {
namespace {

/// The segment that every wheel of the run shows first.
struct LastWheelSlot {
    // -1 marks that no wheel has chosen a segment yet.
    int slot = -1;
};

// Returns a reference, so callers also assign through it.
int& SharedLastSlot() {
    return engine::Global<LastWheelSlot>().slot;
}

} // namespace

void IVIWheelAnimationController::Describe(engine::Type<IVIWheelAnimationController>& type) {
    using Wheel = IVIWheelAnimationController;
    // The segment lists are not registered here and keep the values given in the header.
    type.Field("wheel", &Wheel::m_wheel)
        .Field("minRotations", &Wheel::m_minRotations)
        .Field("maxRotations", &Wheel::m_maxRotations)
        .Field("accelerationTime", &Wheel::m_accelerationTime)
        .Field("maxSpeed", &Wheel::m_maxSpeed)
        .Field("slowDownSegments", &Wheel::m_slowDownSegments)
        .Field("slowdownCurve", &Wheel::m_slowdownCurve)
        .Field("slowdownTime", &Wheel::m_slowdownTime)
        .Action("Spin2", &Wheel::Spin2)
        .Action("Spin3", &Wheel::Spin3)
        .Action("Spin4", &Wheel::Spin4);
}

int IVIWheelAnimationController::LastSlot() {
    return SharedLastSlot();
}

void IVIWheelAnimationController::OnStart() {
    m_wheelAnimator = GetComponent<engine::Animator>();
    if (SharedLastSlot() == -1) {
        const auto manager = ManagerCollection::Get<SuperChargerManager>();
        SharedLastSlot() = GetSlot(manager ? manager->MultiplierBonus() : 0);
    }
    // One turn is taken off, so segment 7 starts at 315 - 360 = -45. The angle looks the same, but
    // a spin from here has to climb to 360 before its first turn counts.
    m_rotation = SharedLastSlot() * SLOT_DEGREES - 360;
    ApplyRotation();
}

// Segments 0, 2, 4 and 6 show 2x, 1, 3 and 5 show 3x, and 7 shows 4x. The lists must not be empty,
// since one element is always picked from them.
int IVIWheelAnimationController::GetSlot(int multiplier) const {
    const auto pick = [](const std::vector<int>& slots) {
        return slots[engine::CosmeticRandom().Range(0, static_cast<int>(slots.size()))];
    };
    switch (multiplier) {
    case 4: return m_4xMultiplierSlot;
    case 3: return pick(m_3xMultiplierSlots);
    case 2: return pick(m_2xMultiplierSlots);
    default: return 0;
    }
}

void IVIWheelAnimationController::ClearGlows() {
    if (m_wheelAnimator) {
        for (const char* glow : {"Glow2x", "Glow3x", "Glow4x"}) {
            m_wheelAnimator->SetBool(glow, false);
        }
    }
}

void IVIWheelAnimationController::IncreaseRotation(float rotation, bool doClamp) {
    m_rotation += rotation;
    // At most one turn is counted per call: 350 plus 20 leaves 10 and one more completed turn.
    // Without the clamp the angle may grow past 360, as the approach to the end needs.
    if (m_rotation >= 360 && doClamp) {
        ++m_completedRevolutions;
        m_rotation -= 360;
    }
    ApplyRotation();
}

void IVIWheelAnimationController::ApplyRotation() {
    if (m_wheel) {
        m_wheel->SetLocalRotation(m_rotation);
    }
    if (!m_updateTicker) {
        return;
    }
    // A tick fires only when this number changes, not on every frame. With 45 degrees per segment
    // it goes from 0 to 1 at 29.25 degrees, because 29.25 + 15.75 = 45.
    const int focus = static_cast<int>(std::floor((m_rotation + 15.75f) / SLOT_DEGREES));
    if (focus != m_currentTickerFocus) {
        m_currentTickerFocus = focus;
        if (m_wheelAnimator) {
            m_wheelAnimator->SetTrigger("Tick");
        }
    }
}

engine::Routine IVIWheelAnimationController::SpinWheelSequence(int targetMultiplier) {
    m_spinning = true;
    ClearGlows();
    if (m_wheelAnimator) {
        m_wheelAnimator->ResetTrigger("SpinWheel");
        m_wheelAnimator->ResetTrigger("StopWheel");
    }
    const int endSlot = GetSlot(targetMultiplier);
    // Stored before the wheel moves, so a wheel opened after this spin was cut short still starts
    // on the chosen segment.
    SharedLastSlot() = endSlot;
    float end = CalculateSpinEndRotation(endSlot);
    // The default limits of 2 and 4 give 3 to 5 counted turns.
    const int turns = engine::CosmeticRandom().Range(m_minRotations, m_maxRotations + 1) + 1;
    m_completedRevolutions = 0;
    m_currentTickerFocus = 0;
    float speed = 0;
    float elapsed = 0;
    bool accelerating = true;
    m_updateTicker = true;
    if (m_wheelAnimator) {
        m_wheelAnimator->SetTrigger("SpinWheel");
    }

    while (m_completedRevolutions < turns) {
        co_await engine::NextFrame();
        const float step = engine::Time::Delta();
        elapsed += step;
        if (accelerating) {
            // Testing the time first also keeps an acceleration time of 0 away from the division
            // below. With the defaults, a quarter of a second gives a speed of 25.
            if (elapsed >= m_accelerationTime) {
                speed = m_maxSpeed;
                accelerating = false;
            } else {
                speed = m_maxSpeed * elapsed / m_accelerationTime;
            }
        }
        IncreaseRotation(speed * step, true);
    }

    // Moves the angle below 0 without a visible jump, while the end is raised to 360 or more.
    // Segment 1 ends at 405, and with 2 slow-down segments the braking starts at 315.
    m_rotation -= 360;
    while (end < 360) {
        end += 360;
    }
    float slowDownStart = end - m_slowDownSegments * SLOT_DEGREES;
    if (slowDownStart <= 0.01f) {
        slowDownStart += 360;
    }
    while (m_rotation < slowDownStart) {
        co_await engine::NextFrame();
        IncreaseRotation(speed * engine::Time::Delta(), false);
    }

    // Braking starts from the angle actually reached, which may be a little past the planned one,
    // so the wheel does not jump.
    const float start = m_rotation;
    elapsed = 0;
    while (elapsed < m_slowdownTime) {
        co_await engine::NextFrame();
        elapsed += engine::Time::Delta();
        const float progress = std::min(elapsed / m_slowdownTime, 1.0f);
        m_rotation = start + m_slowdownCurve.Evaluate(progress) * (end - start);
        // For an end of 405 the ticks stop above 382.5, before the number in ApplyRotation would
        // change at 389.25, so the final segment itself does not tick.
        if (m_rotation > end - SLOT_DEGREES / 2) {
            m_updateTicker = false;
        }
        ApplyRotation();
    }

    if (m_wheelAnimator) {
        m_wheelAnimator->SetTrigger("StopWheel");
        switch (targetMultiplier) {
        case 4: m_wheelAnimator->SetBool("Glow4x", true); break;
        case 3: m_wheelAnimator->SetBool("Glow3x", true); break;
        case 2: m_wheelAnimator->SetBool("Glow2x", true); break;
        default: break;
        }
    }
    m_spinning = false;
}

// Plays the animation only; no multiplier is rolled or activated by it.
void IVIWheelAnimationController::Spin2() {
    StartRoutine(SpinWheelSequence(2));
}

void IVIWheelAnimationController::Spin3() {
    StartRoutine(SpinWheelSequence(3));
}

void IVIWheelAnimationController::Spin4() {
    StartRoutine(SpinWheelSequence(4));
}

} // namespace vusk::game
