/*
 * Checks the session count and the device values, with files and preferences kept in memory so
 * that each test begins at zero sessions.
 */
#include "vorlan/core/Parameters.h"
#include "engine/Engine.h"
#include "platform/IDeviceInfo.h"
#include "support/EngineTest.h"
#include "support/FakePreferences.h"
#include "support/MemoryFileSystem.h"
#include "vorlan/core/Application.h"

namespace vusk::Vorlan {
namespace {

class ParametersTest : public test::EngineTest {
protected:
    ParametersTest() {
        m_engine->Provide<engine::IFileSystem>(std::make_shared<test::MemoryFileSystem>());
        m_engine->Provide<engine::IPreferences>(std::make_shared<test::FakePreferences>());
    }
};

TEST_F(ParametersTest, EveryStartAndResumeIsASession) {
    // Making the application counts the first session. Reading the count twice shows that a read
    // adds none, and only the resume makes it 2.
    Application::Instance();
    EXPECT_EQ(Parameters::SessionCount(), 1);
    EXPECT_EQ(Parameters::SessionCount(), 1);
    m_engine->SetPaused(true);
    m_engine->SetPaused(false);
    EXPECT_EQ(Parameters::SessionCount(), 2);
}

TEST_F(ParametersTest, ADeviceThatTellsNothingHasPlaceholders) {
    EXPECT_EQ(Parameters::Device().appVersion, platform::UNKNOWN_PARAMETER);
    EXPECT_EQ(Parameters::DeviceType(), "phone");
}

} // namespace
} // namespace vusk::Vorlan
