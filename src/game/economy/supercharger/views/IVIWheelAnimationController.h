#pragma once

#include "engine/animation/AnimationCurve.h"
#include "engine/scene/Component.h"

namespace vusk::engine {
class Animator;
}

namespace vusk::game {

/// The wheel on the supercharger popup. A spin speeds up, turns a few times at full speed and slows down onto a
/// segment of the won multiplier, ticking at each segment it passes. Every wheel of a run reopens on the segment the
/// last one stopped on.
class IVIWheelAnimationController final : public engine::Component {
public:
    static constexpr int TOTAL_SLOTS = 8;
    static constexpr float SLOT_DEGREES = 45;

    static void Describe(engine::Type<IVIWheelAnimationController>& type);

    /// Ends when the wheel has stopped on a segment of the multiplier.
    engine::Routine SpinWheelSequence(int targetMultiplier);

    /// A segment that shows the multiplier; 0 for one the wheel lacks.
    int GetSlot(int multiplier) const;
    static float CalculateSpinEndRotation(int targetSlot) { return targetSlot * SLOT_DEGREES; }
    void ClearGlows();
    void IncreaseRotation(float rotation, bool doClamp);

    /// The segment under the pointer, or -1 before any spin.
    static int LastSlot();
    float Rotation() const { return m_rotation; }
    bool IsSpinning() const { return m_spinning; }

private:
    void OnStart() override;
    void ApplyRotation();
    void Spin2();
    void Spin3();
    void Spin4();

    engine::Ref<engine::Node> m_wheel;
    int m_minRotations = 2;
    int m_maxRotations = 4;
    float m_accelerationTime = 1;
    float m_maxSpeed = 100;
    float m_slowDownSegments = 2;
    engine::AnimationCurve m_slowdownCurve{engine::Easing::OutCubic};
    float m_slowdownTime = 2;

    std::vector<int> m_2xMultiplierSlots{0, 2, 4, 6};
    std::vector<int> m_3xMultiplierSlots{1, 3, 5};
    int m_4xMultiplierSlot = 7;

    engine::Ref<engine::Animator> m_wheelAnimator;
    float m_rotation = 0;
    int m_completedRevolutions = 0;
    int m_currentTickerFocus = 0;
    bool m_updateTicker = false;
    bool m_spinning = false;
};

} // namespace vusk::game
