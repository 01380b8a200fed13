/*
 * Turns the screen's safe area into anchors for the SafeArea child of each canvas. A canvas joins
 * a shared list when it is created and fits itself when it starts. From then on the first one in
 * the list compares the screen with the values last seen. A turn or a new size goes out as an
 * event, while a new safe area is applied to the listed canvases directly.
 */
#include "game/ui/safearea/SafeAreaCanvasHelper.h"

#include "engine/Global.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasScaler.h"
#include "engine/canvas/RectTransform.h"
#include "engine/render/Screen.h"
#include "game/dungeon/Cameras.h"

#include <algorithm>

namespace vusk::game {

using namespace engine;

namespace {

/// The game runs as on a phone, which can only be held otherwise, not resized.
ScreenOrientation CurrentOrientation() {
    // A square screen counts as portrait, since the width has to be strictly greater.
    return Screen::Width() > Screen::Height() ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
}

} // namespace

/// What the canvases know of the screen together. It lasts as long as the engine.
struct SafeAreaCanvasHelper::Shared {
    Event<> onOrientationChange;
    Event<> onResolutionChange;
    bool isLandscape = false;
    std::vector<Ref<SafeAreaCanvasHelper>> helpers;
    ScreenOrientation lastOrientation = ScreenOrientation::Unknown;
    Vec2 lastResolution;
    Vec2 lastSafeArea;
    Vec2 wantedReferenceResolution = DEFAULT_REFERENCE_RESOLUTION;
    Ref<Camera> wantedCanvasCamera;
    // 132 pixels at the bottom and 102 at the top, of the screen as it was first seen.
    Rect debugSafeArea{{0, 132}, {Screen::Size().x, Screen::Size().y - 102}};
    Ref<Cameras> cameraManager;
};

SafeAreaCanvasHelper::Shared& SafeAreaCanvasHelper::State() {
    return Global<Shared>();
}

Event<>& SafeAreaCanvasHelper::OnOrientationChange() {
    return State().onOrientationChange;
}

Event<>& SafeAreaCanvasHelper::OnResolutionChange() {
    return State().onResolutionChange;
}

bool SafeAreaCanvasHelper::IsLandscape() {
    return State().isLandscape;
}

void SafeAreaCanvasHelper::SetLandscape(bool landscape) {
    State().isLandscape = landscape;
}

Rect SafeAreaCanvasHelper::DebugSafeArea() {
    return State().debugSafeArea;
}

Cameras* SafeAreaCanvasHelper::CameraManager() {
    Shared& state = State();
    // Looked up again whenever the reference is empty, so a Cameras that appears later, or
    // replaces one that is gone, is still found.
    if (!state.cameraManager) {
        state.cameraManager = Cameras::Instance();
    }
    return state.cameraManager.Get();
}

bool SafeAreaCanvasHelper::IsDebugSafeAreaOn() {
    const Cameras* cameras = CameraManager();
    return cameras && cameras->IsDebugSafeArea();
}

Rect SafeAreaCanvasHelper::CurrentSafeArea() {
    return IsDebugSafeAreaOn() ? State().debugSafeArea : Screen::SafeArea();
}

// The screen's changes.

void SafeAreaCanvasHelper::OrientationChanged() {
    Shared& state = State();
    state.lastOrientation = CurrentOrientation();
    // Taking the new size here as well keeps a turn from also counting as a resize: going from
    // 1080 by 1920 to 1920 by 1080, the update raises only the orientation event.
    state.lastResolution = Screen::Size();
    state.isLandscape = state.lastOrientation == ScreenOrientation::LandscapeLeft ||
                        state.lastOrientation == ScreenOrientation::LandscapeRight;
    state.onOrientationChange.Raise();
}

void SafeAreaCanvasHelper::SafeAreaChanged() {
    Shared& state = State();
    // Without Cameras the last size is left as it was, so the update calls again each frame until
    // one exists and the area can be applied.
    if (state.lastSafeArea == Screen::SafeArea().Size() || !CameraManager()) {
        return;
    }
    state.lastSafeArea = CurrentSafeArea().Size();
    // By copy, as a canvas that hears of it may come or go.
    for (const Ref<SafeAreaCanvasHelper>& helper : std::vector(state.helpers)) {
        if (SafeAreaCanvasHelper* alive = helper.Get()) {
            alive->ApplySafeArea();
        }
    }
}

void SafeAreaCanvasHelper::ResolutionChanged() {
    Shared& state = State();
    if (state.lastResolution == Screen::Size()) {
        return;
    }
    state.lastResolution = Screen::Size();
    // Set before the event is raised, so that listeners asking IsLandscape get the new answer.
    state.isLandscape = Screen::Width() > Screen::Height();
    state.onResolutionChange.Raise();
}

// The canvases.

void SafeAreaCanvasHelper::SetAllCanvasCamera(Camera* camera) {
    Shared& state = State();
    if (state.wantedCanvasCamera.Get() == camera) {
        return;
    }
    // Stored before the loop because UpdateCanvasCamera reads it from the shared state; canvases
    // created later pick it up there too. One that already has a camera keeps it.
    state.wantedCanvasCamera = camera;
    for (const Ref<SafeAreaCanvasHelper>& helper : std::vector(state.helpers)) {
        if (SafeAreaCanvasHelper* alive = helper.Get()) {
            alive->UpdateCanvasCamera();
        }
    }
}

void SafeAreaCanvasHelper::SetAllReferenceResolutions(Vec2 resolution) {
    State().wantedReferenceResolution = resolution;
}

Vec2 SafeAreaCanvasHelper::GetReferenceResolution() {
    return State().wantedReferenceResolution;
}

Vec2 SafeAreaCanvasHelper::CanvasSize() {
    for (const Ref<SafeAreaCanvasHelper>& helper : State().helpers) {
        if (const SafeAreaCanvasHelper* alive = helper.Get(); alive && alive->m_rect) {
            return alive->m_rect->Size();
        }
    }
    return {};
}

Vec2 SafeAreaCanvasHelper::SafeAreaSize() {
    for (const Ref<SafeAreaCanvasHelper>& helper : State().helpers) {
        if (const SafeAreaCanvasHelper* alive = helper.Get(); alive && alive->m_safeArea) {
            return alive->m_safeArea->Size();
        }
    }
    return CanvasSize();
}

void SafeAreaCanvasHelper::ApplySafeArea() {
    if (!m_safeArea || !CameraManager()) {
        return;
    }
    const Rect area = CurrentSafeArea();
    const Vec2 pixels = m_canvas ? m_canvas->PixelRect().Size() : Screen::Size();
    // An empty canvas would mean dividing by zero, so the anchors stay as they are.
    if (pixels.x <= 0 || pixels.y <= 0) {
        return;
    }
    // Anchors are fractions of the canvas. With 1000 by 2000 pixels and an area from (0, 100) to
    // (1000, 1900), they become (0, 0.05) and (1, 0.95).
    m_safeArea->SetAnchors({area.min.x / pixels.x, area.min.y / pixels.y},
                           {area.max.x / pixels.x, area.max.y / pixels.y});
}

void SafeAreaCanvasHelper::UpdateCanvasCamera() {
    if (Camera* camera = State().wantedCanvasCamera.Get(); camera && m_canvas && !m_canvas->WorldCamera()) {
        m_canvas->SetWorldCamera(camera);
    }
}

// Life.

void SafeAreaCanvasHelper::OnCreate() {
    Shared& state = State();
    if (std::ranges::find(state.helpers, Ref(this)) == state.helpers.end()) {
        state.helpers.emplace_back(this);
    }
    m_canvas = GetComponent<Canvas>();
    m_scaler = GetComponent<CanvasScaler>();
    m_rect = GetComponent<RectTransform>();
    // Has to follow the lookup of the canvas, as it does nothing while that is unset.
    UpdateCanvasCamera();
    for (Node* child : GetNode().Children()) {
        // Only direct children are looked at, and the first match wins; a SafeArea nested deeper
        // is not found.
        if (child->Name() == "SafeArea") {
            m_safeArea = child->GetComponent<RectTransform>();
            break;
        }
    }
    // Records the screen as it is now. The orientation starts as Unknown, so without this the
    // first update would report a turn that never happened.
    state.lastOrientation = CurrentOrientation();
    state.lastResolution = Screen::Size();
    state.lastSafeArea = CurrentSafeArea().Size();
}

void SafeAreaCanvasHelper::OnUpdate() {
    Shared& state = State();
    // Dead entries go first, so that the front of the list is a living canvas and the duty of
    // watching the screen passes on when the earlier one is gone.
    std::erase_if(state.helpers, [](const Ref<SafeAreaCanvasHelper>& helper) { return !helper; });
    if (state.helpers.empty() || state.helpers.front().Get() != this) {
        return;
    }
    // The turn is handled before the size, because it also updates the last resolution that the
    // next check compares with.
    if (CurrentOrientation() != state.lastOrientation) {
        OrientationChanged();
    }
    // A phone only turns, but a window on a desktop can take any size.
    if (Screen::Size() != state.lastResolution) {
        ResolutionChanged();
    }
    // Against the real safe area also while the made-up one is used, so that one is applied again until they agree.
    if (Screen::SafeArea().Size() != state.lastSafeArea) {
        SafeAreaChanged();
    }
}

// Leaves the list at once, so that CanvasSize and SafeAreaSize no longer find this canvas.
void SafeAreaCanvasHelper::OnDestroy() {
    std::erase_if(State().helpers, [this](const Ref<SafeAreaCanvasHelper>& helper) { return helper == this; });
}

} // namespace vusk::game
