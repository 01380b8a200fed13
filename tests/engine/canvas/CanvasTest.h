/*
 * Shared ground for the canvas tests: trees are spawned from YAML under one canvas, touched
 * through queued input events, and measured in screen pixels with y pointing up. Layout and input
 * take effect when a frame runs, so the helpers run one after each change.
 */
#pragma once

#include "engine/canvas/RectTransform.h"
#include "engine/input/Input.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

namespace vusk::test {

/// A canvas on a screen of the design size, and a finger to touch it with.
class CanvasTest : public EngineTest {
protected:
    static constexpr engine::Vec2 CENTRE{320, 568};

    /// Adds a tree to the canvas and lets a frame pass.
    engine::Node& Show(std::string yaml) {
        engine::Node& node = Spawn(std::move(yaml), &m_canvas);
        Frames();
        return node;
    }

    template <class T>
    static T& Get(const engine::Node& root, std::string_view path = ".") {
        return *engine::Ref(engine::Ref(root.Find(path))->GetComponent<T>());
    }

    /// In screen pixels.
    static engine::Rect Bounds(const engine::Node& root, std::string_view path = ".") {
        return Get<engine::RectTransform>(root, path).WorldBounds();
    }

    // One event to a frame, so a press and its release are not handled in the same one. A Tap
    // therefore takes two frames and a Drag three.
    void Send(engine::InputEvent event) {
        engine::Global<engine::Input>().Queue(std::move(event));
        Frames();
    }

    void Tap(engine::Vec2 position) {
        Send(engine::PointerPressed{position});
        Send(engine::PointerReleased{position});
    }

    void Drag(engine::Vec2 from, engine::Vec2 to) {
        Send(engine::PointerPressed{from});
        Send(engine::PointerMoved{to});
        Send(engine::PointerReleased{to});
    }

    // Needs the engine that the base class has set up by the time this member is initialised.
    engine::Node& m_canvas = Spawn("{Canvas: {}, GraphicRaycaster: {}}");
};

// Compares the two corners, each within 0.01 pixels. The numbers pass through double, so tests can
// write plain integers without narrowing errors.
MATCHER_P4(IsBox, left, bottom, right, top, "") {
    *result_listener << "which is " << arg.min.x << ", " << arg.min.y << ", " << arg.max.x << ", " << arg.max.y;
    const auto point = [](double x, double y) { return engine::Vec2{static_cast<float>(x), static_cast<float>(y)}; };
    return (arg.min - point(left, bottom)).Length() < 0.01f && (arg.max - point(right, top)).Length() < 0.01f;
}

} // namespace vusk::test
