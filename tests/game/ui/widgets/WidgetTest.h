/*
 * Builds an engine with the registered types, in-memory preferences and localisation that widget
 * tests start from. Trees written as YAML are spawned under one shared canvas, and pointer events
 * go through the engine's input queue. Frames run after a tree is shown and after an event is
 * sent, so a test can check the outcome as soon as the helper returns.
 */
#pragma once

#include "engine/canvas/RectTransform.h"
#include "engine/device/MemoryPreferences.h"
#include "engine/input/Input.h"
#include "game/RegisterTypes.h"
#include "support/EngineTest.h"
#include "vorlan/RegisterTypes.h"
#include "vorlan/localisation/Localisation.h"

#include <gmock/gmock.h>

namespace vusk::game {

/// The game's widgets on a screen of the design size, with a finger to touch them.
class WidgetTest : public test::EngineTest {
protected:
    static constexpr engine::Vec2 CENTRE{320, 568};

    WidgetTest() {
        Vorlan::RegisterTypes(m_engine->Types());
        RegisterTypes(m_engine->Types());
        m_engine->Provide<engine::IPreferences>(m_preferences);
        Vorlan::Localisation::Initialise();
    }

    /// Adds a tree to the canvas and lets a frame pass.
    engine::Node& Show(std::string yaml) {
        engine::Node& node = Spawn(std::move(yaml), &Canvas());
        Frames();
        return node;
    }

    engine::Node& Canvas() {
        // Made at the first call and kept, so later trees share one canvas and one raycaster.
        if (!m_canvas) {
            m_canvas = Spawn("{Canvas: {}, GraphicRaycaster: {}}");
        }
        return *m_canvas;
    }

    template <class T>
    static T& Get(const engine::Node& root, std::string_view path = ".") {
        return *engine::Ref(engine::Ref(root.Find(path))->GetComponent<T>());
    }

    void Send(engine::InputEvent event) {
        engine::Global<engine::Input>().Queue(std::move(event));
        Frames();
    }

    void Press(engine::Vec2 position) { Send(engine::PointerPressed{position}); }
    void Release(engine::Vec2 position) { Send(engine::PointerReleased{position}); }
    void Tap(engine::Vec2 position) {
        // Press and release are not queued together: Send runs frames after each, so the widget
        // sees the finger down before it sees it lifted.
        Press(position);
        Release(position);
    }

    std::shared_ptr<engine::MemoryPreferences> m_preferences = std::make_shared<engine::MemoryPreferences>();

private:
    engine::Ref<engine::Node> m_canvas;
};

} // namespace vusk::game
