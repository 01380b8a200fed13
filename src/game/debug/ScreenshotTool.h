#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <string>
#include <vector>

namespace vusk::game {

/// Takes a picture of the screen when its key is typed or its button pressed, into a folder of the data folder.
class ScreenshotTool final : public engine::Component {
public:
    static void Describe(engine::Type<ScreenshotTool>& type);

    /// Hides the objects to hide, which stay hidden, and writes the picture. Answers where it went.
    std::string TakeScreenshot();
    void TakeScreenshotPressed() { TakeScreenshot(); }
    static void ShowObjects(const std::vector<engine::Ref<engine::Node>>& objects, bool active);
    /// "FOLDER/screenshot_yyyyMMdd_HHmmssffff.png" in local time; two in the same ten-thousandth of a second share it.
    std::string GenerateFilePath() const;

private:
    void OnUpdate() override;

    /// A folder of the data folder; a setting of the tool.
    std::string ScreenshotDir = "screenshots";
    /// The character that takes a picture when typed.
    std::string ShortcutKey = "f";
    int SizeMultiplier = 1;
    std::vector<engine::Ref<engine::Node>> ObjectsToHide;
};

} // namespace vusk::game
