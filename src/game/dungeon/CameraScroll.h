#pragma once

#include "base/Event.h"
#include "engine/math/Vec.h"
#include "game/app/managers/SingletonInstance.h"

namespace vusk::engine {
class Camera;
}

namespace vusk::game {

class SproingyScrollRect;

/// Moves the dungeon camera up and down the tower as the dungeon's scroll view moves: scroll position 0 shows the
/// entrance, 1 the roof. When it wakes it fits the camera's field of view and the scroll's drag sensitivity to the
/// screen's shape. A phone keeps its shape, but a window on a desktop may be resized: the camera is then fitted again
/// in the next frame, as if the game had started at the new shape, and the tower stays where it was scrolled to.
///
/// The four offsets are camera heights for the widest (3:4) and the tallest (6:13) screens: at the top of the tower
/// (the min offsets, at scroll 1) and at the entrance (the max offsets, at scroll 0). Without a camera it does nothing.
class CameraScroll final : public SingletonInstance<CameraScroll> {
public:
    static void Describe(engine::Type<CameraScroll>& type);

    static constexpr float MIN_ASPECT = 0.4615385f;
    static constexpr float MAX_ASPECT = 0.75f;
    static constexpr float MAX_FOV = 60;
    static constexpr float MIN_FOV = 46.75f;
    static constexpr float MIN_SCROLL_SENSITIVITY = 0.441f;
    static constexpr float MAX_SCROLL_SENSITIVITY = 0.483f;

    engine::Camera* MainCamera() const { return m_camera.Get(); }
    SproingyScrollRect* ScrollRect() const { return m_scrollRect.Get(); }

    void FixScale();
    void SetFinalBottomOffset(float alpha);

    /// Puts the camera where the scroll position says.
    void OnScrollValueChanged(engine::Vec2 value);
    void EnableScrolling();
    void DisableScrolling();

    /// The camera's heights at the roof end (scroll 1) and at the entrance (scroll 0).
    float MaxYOffset() const;
    float MinYOffset() const;

    /// Raised once the camera has been fitted to a screen of a new shape, before the tower is put back at the scroll
    /// position it had. What is measured from the camera's heights measures again here.
    Event<> OnRefitted;

private:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void Refit();
    /// What a narrower view than 60 degrees loses at each end, from the camera's present depth.
    float ViewOffset() const;

    engine::Ref<engine::Camera> m_camera;
    engine::Ref<SproingyScrollRect> m_scrollRect;
    float m_minOffset = 0;
    float m_minOffsetTall = 0;
    float m_maxOffset = 0;
    float m_maxOffsetTall = 0;
    float m_distanceOffset = 0;
    float m_finalMinOffset = 0;
    float m_finalMaxOffset = 0;
    /// The screen's size as of the last fitting.
    engine::Vec2 m_fittedTo;
};

} // namespace vusk::game
