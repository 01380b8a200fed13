// Runs the game's window and main loop over a scene that prints whatever it hears, and the screen's size whenever it
// changes. Its top half is red, the rest blue.

#include "base/Format.h"
#include "desktop/GameHost.h"
#include "desktop/window/MainLoop.h"
#include "desktop/window/SystemClock.h"
#include "desktop/window/Window.h"
#include "engine/content/Type.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"

#include <iostream>

namespace vusk::desktop {
namespace {

using namespace engine;

void Say(const std::string& line) {
    // std::endl flushes, so a program that reads through a pipe gets each line as it happens.
    std::cout << line << std::endl;
}

class Reporter final : public Component {
public:
    void OnUpdate() override {
        // Compared in every update with the last size printed, so a size is said once per change
        // and ahead of that frame's events.
        if (Screen::Size() != m_screen) {
            m_screen = Screen::Size();
            Say(Format("screen {0} {1}", Screen::Width(), Screen::Height()));
        }
        Say("frame");
        const Input& input = Global<Input>();
        if (const std::optional<Touch> touch = input.FirstTouch()) {
            Say(Format("{0} {1} {2}", touch->phase, std::floor(touch->position.x), std::floor(touch->position.y)));
        }
        if (input.WheelDelta().y != 0) {
            Say(Format("wheel {0}", input.WheelDelta().y));
        }
        if (input.WasBackPressed()) {
            Say("back");
        }
        // get_if gives null for other kinds of keyboard event, so only typed text is printed.
        for (const InputEvent& event : input.KeyboardEvents()) {
            if (const auto* text = std::get_if<TextTyped>(&event)) {
                Say("text " + text->utf8);
            }
        }
    }

    void OnApplicationFocus(bool hasFocus) override { Say(hasFocus ? "focus" : "blur"); }
    void OnApplicationPause(bool isPaused) override { Say(isPaused ? "pause" : "resume"); }
    void OnApplicationQuit() override { Say("quit"); }

private:
    Vec2 m_screen;
};

void BuildScene() {
    Node& eye = Node::Create("Eye");
    eye.SetPosition({0, 0, -100});
    eye.AddComponent<Camera>().SetClearColor(Color{0, 0, 1});
    eye.AddComponent<Reporter>();

    auto& sheet = Node::Create("Sheet").AddComponent<SpriteRenderer>();
    // The sprite's lower edge lies at y 0, the height of the eye, so it covers the upper half of
    // the view; below it the blue that the camera clears to stays visible.
    sheet.SetSprite(std::make_shared<Sprite>("", nullptr, Rect{}, Rect{{-999, 0}, {999, 999}}));
    sheet.SetColor({1, 0, 0});
}

} // namespace
} // namespace vusk::desktop

int main(int argc, char** argv) {
    using namespace vusk::desktop;
    if (argc != 2) {
        std::cerr << "Usage: window-probe DATA_FOLDER\n";
        return 2;
    }
    // Declared ahead of the host that is given its address, so it is destroyed after the host.
    Window window(ScreenSize{200, 400});
    // The host and the main loop share this one clock, so both go by the same time.
    const auto clock = std::make_shared<SystemClock>();
    GameHost host({.dataFolder = argv[1], .clock = clock, .screen = window.GameScreen(), .window = &window});
    BuildScene();
    RunMainLoop(host.GetEngine(), window, *clock);
}
