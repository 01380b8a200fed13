#pragma once

#include "base/Event.h"
#include "engine/math/Rect.h"
#include "engine/scene/Component.h"

namespace vusk::engine {
class Camera;
class Canvas;
class CanvasScaler;
class RectTransform;
} // namespace vusk::engine

namespace vusk::game {

class Cameras;

/// How the device is held. The screen says only how wide and tall it is, so anything wider than tall counts as
/// turned to the left.
VUSK_ENUM(ScreenOrientation, Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight);

/// Fits the child named "SafeArea" of its canvas to the part of the screen that no notch, rounded corner or system bar
/// covers, and keeps every such canvas fitted when the orientation or the safe area changes; it also tells of a change
/// of the screen's size, as a resized window makes. What it knows of the screen is shared by all canvases, and only
/// the first of them looks at the screen each frame.
///
/// A canvas without a "SafeArea" child is left alone, and without a Cameras in the scene no safe area is applied.
class SafeAreaCanvasHelper final : public engine::Component {
public:
    static constexpr engine::Vec2 DEFAULT_REFERENCE_RESOLUTION{2048, 2048};

    /// Raised after the device has been turned.
    static Event<>& OnOrientationChange();
    /// Raised after the screen has changed size.
    static Event<>& OnResolutionChange();

    /// Whether the last change that was seen left the screen lying on its side. False until a change is seen.
    static bool IsLandscape();
    static void SetLandscape(bool landscape);

    static void OrientationChanged();
    static void SafeAreaChanged();
    static void ResolutionChanged();

    /// Has every canvas without a camera draw through this one.
    static void SetAllCanvasCamera(engine::Camera* camera);
    /// Remembers a reference resolution; the canvases keep their own scalers'.
    static void SetAllReferenceResolutions(engine::Vec2 resolution);
    static engine::Vec2 GetReferenceResolution();

    /// The size of the first canvas, or nothing without one.
    static engine::Vec2 CanvasSize();
    /// The size of the first safe area, or the canvas's when no canvas has one.
    static engine::Vec2 SafeAreaSize();

    /// The made-up safe area used while the cameras say so: room for a notch at the top and a home bar below, on the
    /// screen as it was when the first canvas woke.
    static engine::Rect DebugSafeArea();

    void ApplySafeArea();
    void UpdateCanvasCamera();
    void UpdateReferenceResolution() {}

    void OnCreate() override;
    void OnStart() override { ApplySafeArea(); }
    void OnUpdate() override;
    void OnDestroy() override;

private:
    struct Shared;
    static Shared& State();
    static Cameras* CameraManager();
    static bool IsDebugSafeAreaOn();
    static engine::Rect CurrentSafeArea();

    engine::Ref<engine::Canvas> m_canvas;
    engine::Ref<engine::CanvasScaler> m_scaler;
    engine::Ref<engine::RectTransform> m_rect;
    engine::Ref<engine::RectTransform> m_safeArea;
};

} // namespace vusk::game
