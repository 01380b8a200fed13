/*
 * Compares the running version, supplied by a fake device, with given versions, part by part. A
 * missing part counts as 0, and parts compare as numbers, so "1.10" is above "1.9" although it
 * sorts below it as text.
 */
#include "vorlan/core/Application.h"
#include "engine/Engine.h"
#include "platform/IDeviceInfo.h"
#include "support/EngineTest.h"

namespace vusk::Vorlan {
namespace {

struct Device final : platform::IDeviceInfo {
    const platform::DeviceParameters& Parameters() const override { return parameters; }
    bool HasGameServices(bool /*wanted*/) override { return false; }

    platform::DeviceParameters parameters;
};

using ApplicationTest = test::EngineTest;

TEST_F(ApplicationTest, VersionsCompareByTheNumbersOfTheirParts) {
    struct Case {
        const char* running;
        const char* given;
        int order;
    };
    for (const Case& versions : {
             Case{"1.10", "1.9", 1},
             Case{"2.3", "2.3.0", 0},
             Case{"2.3", "2.3.1", -1},
             Case{"2.3.1", "2.3", 1},
             Case{"2.3b", "2.3", -1}, // a running part that is no number counts as 0
             Case{"2.3", "2.x", -1},  // a given part that is no number is compared as text
             Case{"2.y", "2.x", 1},
         }) {
        const auto device = std::make_shared<Device>();
        // Set before the application is made, so that it starts with this version.
        device->parameters.appVersion = versions.running;
        m_engine->Provide<platform::IDeviceInfo>(device);
        const engine::Ref<Application> application = Application::Instance();
        EXPECT_EQ(application->CompareApplicationVersion(versions.given), versions.order)
            << versions.running << " against " << versions.given;
        // Instance() would otherwise return the same application in the next round. The frames let
        // the destruction finish first.
        application->GetNode().Destroy();
        Frames();
    }
}

} // namespace
} // namespace vusk::Vorlan
