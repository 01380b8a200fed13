/*
 * Checks which texts the startup popup shows for the language of the device. A fake device
 * supplies the language, the popup is spawned from a small scene, and the two labels are read back
 * at once.
 */
#include "engine/Engine.h"
#include "engine/canvas/text/Text.h"
#include "engine/content/TypeRegistry.h"
#include "game/app/startup/OBBUIPopup.h"
#include "platform/IDeviceInfo.h"
#include "support/EngineTest.h"

namespace vusk::game {
namespace {

struct Device final : platform::IDeviceInfo {
    const platform::DeviceParameters& Parameters() const override { return parameters; }
    bool HasGameServices(bool /*wanted*/) override { return false; }

    platform::DeviceParameters parameters;
};

class StartupPopupTest : public test::EngineTest {
protected:
    StartupPopupTest() {
        m_engine->Types().Add<OBBUIPopup>();
        m_engine->Provide<platform::IDeviceInfo>(m_device);
    }

    /// The popup's texts in the device's language.
    std::pair<std::string, std::string> Texts(std::string language) {
        // Has to be set before the popup is spawned, because its texts are read straight
        // afterwards.
        m_device->parameters.systemLanguage = std::move(language);
        engine::Node& popup = Spawn(R"yaml(
Canvas: {}
OBBUIPopup:
  filePermissionsText: Ask
  okText: Ok
  locs:
    - {language: German, filePermission: Darf ich?, ok: Gut}
    - {language: German, filePermission: Bitte?, ok: ""}
children:
  Ask: {Text: {text: May I?}}
  Ok: {Text: {text: OK}}
)yaml");
        return {popup.Find("Ask")->GetComponent<engine::Text>()->GetText(),
                popup.Find("Ok")->GetComponent<engine::Text>()->GetText()};
    }

    std::shared_ptr<Device> m_device = std::make_shared<Device>();
};

TEST_F(StartupPopupTest, TheLastTextsForTheDevicesLanguageWinAndAnEmptyOneKeepsTheScenes) {
    using Shown = std::pair<std::string, std::string>;
    // The second German row replaces the first as a whole. Its empty ok does not bring back Gut
    // from the first row but leaves the scene's own OK.
    EXPECT_EQ(Texts("German"), Shown("Bitte?", "OK"));
    // No row matches French, so both texts of the scene stay.
    EXPECT_EQ(Texts("French"), Shown("May I?", "OK"));
}

} // namespace
} // namespace vusk::game
