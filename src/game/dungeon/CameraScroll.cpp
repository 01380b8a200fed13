/*
 * Turns scroll positions into camera heights and fits the camera to the screen's shape. FixScale
 * derives the field of view, the drag sensitivity and the two end heights from the aspect ratio,
 * and OnScrollValueChanged places the camera between those ends. OnUpdate compares the screen's
 * size with the last fitted one and refits on a difference.
 */
#include "game/dungeon/CameraScroll.h"

#include "engine/canvas/CanvasSystem.h"
#include "engine/math/Scalar.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/ui/scroll/SproingyScrollRect.h"
#include "vorlan/core/ZVKLog.h"

#include <cmath>

namespace vusk::game {

using namespace engine;

namespace {

constexpr float TAN_30 = 0.57735026f;

float Radians(float degrees) {
    return degrees * 3.14159265f / 180;
}

} // namespace

void CameraScroll::Describe(Type<CameraScroll>& type) {
    type.Field("camera", &CameraScroll::m_camera)
        .Field("scrollRect", &CameraScroll::m_scrollRect)
        .Field("minOffset", &CameraScroll::m_minOffset)
        .Field("minOffsetTall", &CameraScroll::m_minOffsetTall)
        .Field("maxOffset", &CameraScroll::m_maxOffset)
        .Field("maxOffsetTall", &CameraScroll::m_maxOffsetTall)
        .Field("distanceOffset", &CameraScroll::m_distanceOffset);
}

void CameraScroll::OnCreate() {
    FixScale();
    if (m_scrollRect) {
        // The listener joins after this reset, so the camera's first height is set directly below.
        m_scrollRect->SetVerticalNormalizedPosition(0);
        m_scrollRect->OnValueChanged.Add(this, &CameraScroll::OnScrollValueChanged);
    }
    if (m_camera) {
        Node& node = m_camera->GetNode();
        const Vec3 position = node.Position();
        node.SetPosition({position.x, m_finalMaxOffset, position.z});
    }
}

void CameraScroll::OnUpdate() {
    if (Screen::Size() != m_fittedTo) {
        Refit();
    }
}

void CameraScroll::Refit() {
    // Read while the scroll view still has the old window's size, so that the same part of the tower stays in view.
    const float position = m_scrollRect ? m_scrollRect->VerticalNormalizedPosition() : 0;
    // The scroll view's window is a screen canvas, which otherwise takes the new size only after this frame's updates.
    Global<CanvasSystem>().Update();
    FixScale();
    // Listeners may move the camera nearer or farther, which changes ViewOffset, so the camera is
    // placed only after they have run.
    OnRefitted.Raise();
    if (m_scrollRect) {
        m_scrollRect->SetVerticalNormalizedPosition(position);
    }
    // Called directly so that the camera is placed even if the restored position equals the one
    // the view already had.
    OnScrollValueChanged({0, position});
}

void CameraScroll::OnDestroy() {
    if (m_scrollRect) {
        m_scrollRect->OnValueChanged.RemoveAll(this);
    }
}

void CameraScroll::FixScale() {
    m_fittedTo = Screen::Size();
    // A 1080 by 1920 screen gives 0.5625, rounded to 0.56, so a is about 0.34: the field of view
    // is 55.48, floored to 55, and the sensitivity about 0.455. The alpha passed on below runs the
    // other way, about 0.66.
    const float aspect = std::round(Screen::Size().x / Screen::Size().y * 100) / 100;
    const float a = (aspect - MIN_ASPECT) / (MAX_ASPECT - MIN_ASPECT);
    if (m_camera) {
        m_camera->SetFieldOfView(std::floor(Lerp(MAX_FOV, MIN_FOV, a)));
    }
    if (m_scrollRect) {
        m_scrollRect->SetDragSensitivity(Lerp(MIN_SCROLL_SENSITIVITY, MAX_SCROLL_SENSITIVITY, a));
    }
    SetFinalBottomOffset((MAX_ASPECT - aspect) / (MAX_ASPECT - MIN_ASPECT));
}

// Sets both ends, not just the bottom: 0 takes the offsets for the widest screen, 1 those for the
// tallest.
void CameraScroll::SetFinalBottomOffset(float alpha) {
    m_finalMinOffset = Lerp(m_minOffset, m_minOffsetTall, alpha);
    m_finalMaxOffset = Lerp(m_maxOffset, m_maxOffsetTall, alpha);
    Vorlan::ZVKLog::Debug("CameraScroll: Final min {0}, max {1}", m_finalMinOffset, m_finalMaxOffset);
}

float CameraScroll::ViewOffset() const {
    if (!m_camera) {
        return 0;
    }
    const float depth = m_camera->GetNode().Position().z - m_distanceOffset;
    const float halfView = std::tan(Radians(m_camera->FieldOfView()) / 2);
    // At 60 degrees both terms agree and the result is 0. At a depth of 100 and 46 degrees it is
    // 57.7 - 42.4, about 15.3.
    return std::abs(std::abs(depth * halfView) - std::abs(depth * TAN_30));
}

void CameraScroll::OnScrollValueChanged(Vec2 value) {
    if (!m_camera) {
        return;
    }
    const float off = ViewOffset();
    const float top = m_finalMinOffset + off;
    const float bottom = m_finalMaxOffset - off;
    Node& node = m_camera->GetNode();
    const Vec3 local = node.LocalPosition();
    // Unclamped, so a scroll view pulled past its end takes the camera along: a value of 1.05
    // gives the factor -0.05, a little beyond the top.
    node.SetLocalPosition({local.x, LerpUnclamped(top, bottom, 1 - value.y), local.z});
}

void CameraScroll::EnableScrolling() {
    if (m_scrollRect) {
        m_scrollRect->SetVertical(true);
    }
}

void CameraScroll::DisableScrolling() {
    if (m_scrollRect) {
        m_scrollRect->SetVertical(false);
    }
}

// The names cross over: the min offset belongs to the top of the tower, where y is greatest.
float CameraScroll::MaxYOffset() const {
    return m_finalMinOffset + ViewOffset();
}

float CameraScroll::MinYOffset() const {
    return m_finalMaxOffset - ViewOffset();
}

} // namespace vusk::game
