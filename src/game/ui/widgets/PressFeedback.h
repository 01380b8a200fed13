#pragma once

#include "engine/input/PointerEvent.h"
#include "engine/math/Color.h"
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace vusk::game {

/// Makes a button feel pressed: its face sinks while the finger is on it and darkens a little, and on the release it
/// springs up past its size and settles. It follows the finger as Pressable does: sliding off lifts the face, sliding
/// back sinks it again. Runs on unscaled time, so that it answers while the game is paused.
class PressFeedback final : public engine::Component, public engine::IPressHandler, public engine::IHoverHandler {
public:
    static void Describe(engine::Type<PressFeedback>& type);

    /// Whether the face shows the press now.
    bool IsDown() const { return m_down; }

    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;
    void OnPointerEnter(const engine::PointerEvent& event) override;
    void OnPointerExit(const engine::PointerEvent& event) override;

    void OnCreate() override;
    void OnUpdate() override;
    void OnDisable() override;
    void CheckContent() const override;

private:
    void Show(bool down);
    void Pose(float sink, float scale);
    void Tint(engine::Color tint) const;

    engine::Ref<engine::Node> m_face;
    float m_sink = 6;
    float m_sinkSeconds = 0.06f;
    float m_rebound = 1.06f;
    float m_reboundSeconds = 0.14f;
    engine::Color m_pressedTint{0.84f, 0.82f, 0.9f};

    engine::Vec2 m_restPosition;
    float m_since = 0;
    float m_sinkAtRelease = 0;
    bool m_down = false;
    bool m_held = false;
    bool m_moving = false;
};

} // namespace vusk::game
