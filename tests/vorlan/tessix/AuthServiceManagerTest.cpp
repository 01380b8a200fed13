/*
 * Checks the lookup of sign-in handlers through the manager, the answer of the device handler, and
 * the path of a dropped token from handler to listener. A test that needs handlers spawns a node
 * from a short scene text, which works because the fixture has registered the component types
 * first. One test spawns nothing and lets Instance() make the manager.
 */
#include "vorlan/tessix/AuthServiceManager.h"
#include "support/EngineTest.h"
#include "vorlan/tessix/RegisterTypes.h"

#include <gtest/gtest.h>

namespace vusk::Vorlan::Tessix::AppIntegration {
namespace {

class AuthServiceManagerTest : public test::EngineTest {
protected:
    AuthServiceManagerTest() { RegisterTessixTypes(m_engine->Types()); }
};

TEST_F(AuthServiceManagerTest, HandlersAreFoundByTheirExactNameAndTheDeviceAnswersAtOnce) {
    // The dot lists the spawned node itself, so the handler beside the manager is the one found.
    // The log-in tests list a child by its name instead.
    engine::Node& node = Spawn("GUIDAuthHandler: {}\nAuthServiceManager: {authServiceHandlers: [.]}");
    AuthServiceManager& manager = AuthServiceManager::Instance();
    EXPECT_EQ(&manager, node.GetComponent<AuthServiceManager>());
    AuthServiceHandler* device = manager.GetAuthService(AuthType::Guid);
    ASSERT_NE(device, nullptr);
    // The service calls itself "guid", as the token test below shows, so a capital letter is
    // enough to miss it.
    EXPECT_EQ(manager.GetAuthService("Guid"), nullptr);
    EXPECT_EQ(manager.GetAuthService(AuthType::Facebook), nullptr);

    // No frame runs between the call and the check, so the callback must run inside
    // AuthenticateUser; an answer that came later would leave this empty.
    std::optional<std::pair<bool, std::string>> answer;
    device->AuthenticateUser(false, [&](bool success, const std::string& token) { answer = {success, token}; });
    EXPECT_EQ(answer, std::make_pair(true, std::string("0")));
}

TEST_F(AuthServiceManagerTest, ItIsMadeWhenTheSceneHasNone) {
    AuthServiceManager& made = AuthServiceManager::Instance();
    EXPECT_EQ(made.Name(), AuthServiceManager::NODE_NAME);
    EXPECT_EQ(&AuthServiceManager::Instance(), &made);
}

TEST_F(AuthServiceManagerTest, AProviderThatDropsATokenIsHeard) {
    engine::Node& node = Spawn("GUIDAuthHandler: {}\nAuthServiceManager: {authServiceHandlers: [.]}");
    Frames();
    std::vector<std::string> heard;
    node.GetComponent<AuthServiceManager>()->AuthTokenInvalidated.Add(
        this, [&](const std::string& service, const std::string& token) { heard.push_back(service + ":" + token); });
    node.GetComponent<GUIDAuthHandler>()->InvokeAuthInvalidated("old");
    EXPECT_EQ(heard, std::vector<std::string>{"guid:old"});
}

} // namespace
} // namespace vusk::Vorlan::Tessix::AppIntegration
