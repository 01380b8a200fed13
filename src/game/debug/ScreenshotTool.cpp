/*
 * Captures the screen to a PNG when the shortcut character is typed or the registered action runs.
 * Both ways lead to TakeScreenshot, which hides the listed nodes, picks a path, captures, and
 * writes the file.
 */
#include "game/debug/ScreenshotTool.h"

#include "engine/Diagnostics.h"
#include "engine/Engine.h"
#include "engine/Global.h"
#include "engine/device/IFileSystem.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/scene/Node.h"
#include "game/app/time/ZVKTime.h"

namespace vusk::game {

void ScreenshotTool::Describe(engine::Type<ScreenshotTool>& type) {
    type.Field("ScreenshotDir", &ScreenshotTool::ScreenshotDir)
        .Field("ShortcutKey", &ScreenshotTool::ShortcutKey)
        .Field("SizeMultiplier", &ScreenshotTool::SizeMultiplier)
        .Field("ObjectsToHide", &ScreenshotTool::ObjectsToHide)
        .Action("TakeScreenshot", &ScreenshotTool::TakeScreenshotPressed);
}

void ScreenshotTool::OnUpdate() {
    for (const engine::InputEvent& event : engine::Global<engine::Input>().KeyboardEvents()) {
        // The typed text is compared whole and by case, so "F" does not match "f". Every matching
        // event in a frame takes its own picture.
        if (const auto* typed = std::get_if<engine::TextTyped>(&event); typed && typed->utf8 == ShortcutKey) {
            TakeScreenshot();
        }
    }
}

void ScreenshotTool::ShowObjects(const std::vector<engine::Ref<engine::Node>>& objects, bool active) {
    for (const auto& object : objects) {
        if (object) {
            object->SetActive(active);
        }
    }
}

std::string ScreenshotTool::GenerateFilePath() const {
    // The time parts have fixed widths, so names sort by local time: 14:07:09.1234 ends the name
    // in _1407091234.png.
    return ScreenshotDir + "/screenshot_" + ZVKTime::UtcNow().ToLocalTime().ToString("yyyyMMdd_HHmmssffff") + ".png";
}

std::string ScreenshotTool::TakeScreenshot() {
    ShowObjects(ObjectsToHide, false);
    const std::string path = GenerateFilePath();
    // Zero or a negative multiplier is raised to 1. With 2, a 1920 by 1080 screen is captured at
    // 3840 by 2160.
    const int multiplier = std::max(SizeMultiplier, 1);
    const std::vector<std::uint8_t> png =
        engine::Global<engine::RenderSystem>()
            .CaptureScreen(engine::Screen::Width() * multiplier, engine::Screen::Height() * multiplier)
            .ToPng();
    try {
        engine::Service<engine::IFileSystem>().WriteAtomically(path, png);
        engine::LogInfo("Screenshot saved at " + path);
    } catch (const engine::FileError& error) {
        // A FileError ends here as a warning and the path is still returned, so a path alone does
        // not prove that the file exists.
        engine::LogWarning(std::string("The screenshot could not be written: ") + error.what());
    }
    return path;
}

} // namespace vusk::game
