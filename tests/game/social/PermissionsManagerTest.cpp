/*
 * Checks how permission requests are paired with the device's answers, which come back as text and
 * some frames later. One request is pending at a time, and its callback must hear its own answer
 * and no other. The tests either run frames until the local device answers or hand the manager an
 * answer directly.
 */
#include "game/social/PermissionsManager.h"

#include "desktop/services/LocalPermissions.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

namespace vusk::game {
namespace {

using Permission = PermissionsManager::Permission;

class PermissionsManagerTest : public vusk::test::EngineTest {
protected:
    // This body runs after the members are built, so the manager exists before the device is
    // provided and must not depend on it while being constructed.
    PermissionsManagerTest() { m_engine->Provide<platform::IPermissions>(m_device); }

    std::shared_ptr<desktop::LocalPermissions> m_device = std::make_shared<desktop::LocalPermissions>();
    PermissionsManager m_manager;
};

TEST_F(PermissionsManagerTest, AnEmptyListIsAllowedAndNeedsNoRationale) {
    EXPECT_TRUE(m_manager.IsPermissionAllowed({}));
    EXPECT_FALSE(m_manager.ShouldShowRequestPermissionRationale({}));
    EXPECT_EQ(PermissionsManager::PermissionToString(Permission::WRITE_EXTERNAL_STORAGE),
              "android.permission.WRITE_EXTERNAL_STORAGE");
}

TEST_F(PermissionsManagerTest, OnlyTrueInAnyCaseIsAYes) {
    struct Case {
        const char* answer;
        bool granted;
    };
    for (const Case& example : {Case{"True", true}, Case{"true", true}, Case{"TRUE", true}, Case{"yes", false},
                                Case{"", false}, Case{"1", false}}) {
        std::optional<bool> heard;
        m_manager.RequestPermissions([&](bool granted) { heard = granted; }, {});
        // Whatever the request with an empty list reported is thrown away, so that the check sees
        // just the answer to the real request.
        heard.reset();
        m_manager.RequestPermissions([&](bool granted) { heard = granted; }, {Permission::READ_EXTERNAL_STORAGE});
        // The device's own answer is replaced by the one under test.
        m_manager.OnPermissionsRequestReturned(example.answer);
        EXPECT_EQ(heard, example.granted) << example.answer;
        // The device's own answer is still on its way. These frames let it arrive with nothing
        // pending, before the next case asks and while the captured variable still exists.
        Frames(2);
    }
}

// The pending callback has to be cleared before it is called. If it were cleared afterwards, the
// request made inside it would be wiped and "second yes" would never come.
TEST_F(PermissionsManagerTest, ARequestMadeInsideTheCallbackKeepsItsOwnAnswer) {
    std::vector<std::string> heard;
    m_manager.RequestPermissions(
        [&](bool first) {
            heard.push_back(first ? "first yes" : "first no");
            m_manager.RequestPermissions([&](bool second) { heard.push_back(second ? "second yes" : "second no"); },
                                         {Permission::WRITE_EXTERNAL_STORAGE});
        },
        {Permission::WRITE_EXTERNAL_STORAGE});
    Frames(4);
    EXPECT_THAT(heard, testing::ElementsAre("first yes", "second yes"));
    m_manager.OnPermissionsRequestReturned("true");
    EXPECT_EQ(heard.size(), 2u) << "an answer with nothing pending is dropped";
}

TEST_F(PermissionsManagerTest, ASecondRequestHearsItsOwnAnswerNotTheFirstOnes) {
    // The two permissions get different answers, so a mix-up shows: the first one's refusal would
    // reach the second callback as "second no".
    m_device->SetAnswer(PermissionsManager::PermissionToString(Permission::WRITE_EXTERNAL_STORAGE),
                        platform::Permission::Denied);
    std::vector<std::string> heard;
    m_manager.RequestPermissions([&](bool granted) { heard.push_back(granted ? "first yes" : "first no"); },
                                 {Permission::WRITE_EXTERNAL_STORAGE});
    m_manager.RequestPermissions([&](bool granted) { heard.push_back(granted ? "second yes" : "second no"); },
                                 {Permission::READ_EXTERNAL_STORAGE});
    Frames(4);
    // The refusal of the first permission, answered first, must not reach the request for the second.
    EXPECT_THAT(heard, testing::ElementsAre("second yes"));
}

} // namespace
} // namespace vusk::game
