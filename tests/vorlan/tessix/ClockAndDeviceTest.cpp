/*
 * Drives the server clock and the device service through faked replies, a settable clock and a
 * settable network. The clock tests follow one state, the reliability, as replies, pauses and lost
 * connections move it, and check that the offset survives a bad reply. The device tests log a user
 * in and then look at which requests follow and what they carry. A service is fetched before the
 * events it must hear are raised, because fetching it is what creates it.
 */
#include "PlatformFixture.h"
#include "engine/Engine.h"
#include "platform/IDeviceInfo.h"
#include "vorlan/core/Application.h"
#include "vorlan/notifications/PushNotifications.h"
#include "vorlan/tessix/services/DeviceService.h"
#include "vorlan/tessix/services/TimeService.h"
#include "vorlan/tessix/services/UserService.h"

#include <cmath>

namespace vusk::Vorlan::Tessix::Services {
namespace {

using Reliability = TimeService::Reliability;

class TimeServiceTest : public test::PlatformFixture {
protected:
    TimeService& Clock() { return Service<TimeService>(); }
    double Device() const { return engine::Service<engine::IClock>().UnixSeconds(); }
};

TEST_F(TimeServiceTest, TheOffsetIsTakenInWholeSecondsFromTheReply) {
    EXPECT_EQ(Clock().ServerTimeReliability(), Reliability::NoTime);
    // With no offset yet, the server time is the device's own time, cut to whole seconds.
    EXPECT_EQ(Clock().ComputedCurrentServerTimeRaw(), static_cast<std::int64_t>(std::trunc(Device())));
    // The fraction makes the cut to whole seconds visible in the offset; on an exact second it
    // would not show.
    m_clock->Set(std::floor(Device()) + 0.3);
    Clock().Synchronise(false);
    // A tenth of a frame is less than the 0.3 s past the second, so the reply is read 999.7 seconds short of it.
    const std::int64_t second = static_cast<std::int64_t>(std::floor(Device()));
    http->Waiting("/time").front()->Answer(R"({"utc": )" + std::to_string(second + 1000) + "}");
    // The clock goes back by one STEP so that the frame below brings it to second + 0.3 again. The
    // offset is then 1000 - 0.3 = 999.7, which is cut to 999 and not rounded to 1000.
    m_clock->Set(second + 0.3 - STEP);
    Frames();
    EXPECT_EQ(Clock().LocalToServerOffsetRaw(), 999);
    EXPECT_EQ(Clock().ServerTimeReliability(), Reliability::TimeReliable);
    m_clock->Advance(3600.5);
    // The device now stands at second + 3600.8, so adding 999 and cutting gives second + 4599.
    EXPECT_EQ(Clock().ComputedCurrentServerTimeRaw(), static_cast<std::int64_t>(std::trunc(Device() + 999)));

    Clock().Synchronise(false);
    EXPECT_EQ(Sent("/time"), 1) << "a trusted time is asked again only when forced";
    Clock().Synchronise(true);
    // A text where a number belongs counts as a failed synchronisation: the trust drops, but the
    // last good offset stays in use.
    Answer("/time", R"({"utc": "soon"})");
    EXPECT_EQ(Clock().ServerTimeReliability(), Reliability::TimeUnreliableDisconnected);
    EXPECT_EQ(Clock().LocalToServerOffsetRaw(), 999);
}

TEST_F(TimeServiceTest, PausesAndTheNetworkLowerTheTrust) {
    // The service must exist before the pause is raised, or it would not hear it.
    Clock();
    Application::ApplicationPaused().Raise(true);
    // Coming back from a pause asks for the time, which is the request answered with an error
    // below.
    Application::ApplicationPaused().Raise(false);
    Answer("/time", R"({"error": {"code": 1001, "message": "down"}})");
    // Never synchronised, nothing to distrust: a failure leaves NoTime.
    EXPECT_EQ(Clock().ServerTimeReliability(), Reliability::NoTime);
    network->connected = false;
    NetworkState::Instance().ForceRefreshNetworkState();
    EXPECT_EQ(Clock().ServerTimeReliability(), Reliability::NoTime);

    network->connected = true;
    NetworkState::Instance().ForceRefreshNetworkState();
    // The restored connection leads to a new request by itself; the test does not call
    // Synchronise.
    Frames(2);
    Answer("/time", R"({"utc": 2000000000})");
    EXPECT_EQ(Clock().ServerTimeReliability(), Reliability::TimeReliable);
    Application::ApplicationPaused().Raise(true);
    // Only now is there a trusted time to lose, so the same pause that left NoTime alone above
    // lowers the state. The next good reply restores it.
    EXPECT_EQ(Clock().ServerTimeReliability(), Reliability::TimeUnreliableLostFocus);
    Application::ApplicationPaused().Raise(false);
    Answer("/time", R"({"utc": 2000000100})");
    EXPECT_EQ(Clock().ServerTimeReliability(), Reliability::TimeReliable);
}

// Stands in for the platform's device information. The parameters are public so that a test can
// change them after the object has been provided.
struct Device final : platform::IDeviceInfo {
    const platform::DeviceParameters& Parameters() const override { return parameters; }
    bool HasGameServices(bool) override { return false; }
    platform::DeviceParameters parameters;
};

class DeviceServiceTest : public test::PlatformFixture {
protected:
    DeviceServiceTest() {
        m_device->parameters.udid = "device-1";
        m_device->parameters.deviceName = "Desk";
        m_engine->Provide<platform::IDeviceInfo>(m_device);
    }

    // Answers the log-in and the friends list that is asked for after it, and stops there. What
    // the device service sends is left for the test to answer.
    void LogIn() {
        Service<UserService>().Login(nullptr, "guid", "t");
        Answer("/user/login/login", R"({"login": {"session_id": "s", "user": {"id": 1, "name": "", "alias": "",
            "services": [{"type": "guid", "id": "g", "primary": true}]}}})");
        Answer("/user/login/friendslist", R"({"friends": []})");
    }

    std::shared_ptr<Device> m_device = std::make_shared<Device>();
};

TEST_F(DeviceServiceTest, EveryLogInDescribesTheDeviceAndThePushTokenGoesOnce) {
    Service<DeviceService>();
    // The token arrives before anybody is logged in, so it has to be kept until the device has
    // been described.
    PushNotifications::Instance().OnRegistered("push-1");
    LogIn();
    const JsonValue device = Answer("/device/set", "{}");
    EXPECT_EQ(device["device_identifier"].AsString(), "device-1");
    EXPECT_EQ(device["device"].AsString(), "Desk");
    // The session comes from the log-in reply, so the device can be described only after that
    // reply.
    EXPECT_EQ(device["session_id"].AsString(), "s");
    EXPECT_EQ(Answer("/device/register/apn", "{}")["push_token"].AsString(), "push-1");

    LogIn();
    Answer("/device/set", "{}");
    PushNotifications::Instance().OnRegistered("push-2");
    Frames();
    EXPECT_EQ(Sent("/device/set"), 2);
    // Neither the second log-in nor the new token "push-2" causes another registration, while the
    // description is sent again.
    EXPECT_EQ(Sent("/device/register/apn"), 1);
}

TEST_F(DeviceServiceTest, ATokenThatComesLaterIsSentThen) {
    Service<DeviceService>();
    LogIn();
    Answer("/device/set", "{}");
    EXPECT_EQ(Sent("/device/register/apn"), 0);
    // The device is already described by now, so the token's arrival alone sets off the
    // registration.
    PushNotifications::Instance().OnRegistered("push-late");
    EXPECT_EQ(Answer("/device/register/apn", "{}")["push_token"].AsString(), "push-late");
}

TEST_F(DeviceServiceTest, ADeviceWithoutAnIdentifierSendsNothing) {
    // The engine shares this object with the fixture, so the change reaches the service, which is
    // created on the next line.
    m_device->parameters.udid = "";
    Service<DeviceService>();
    PushNotifications::Instance().OnRegistered("push-1");
    LogIn();
    Frames();
    EXPECT_EQ(Sent("/device/"), 0);
}

} // namespace
} // namespace vusk::Vorlan::Tessix::Services
