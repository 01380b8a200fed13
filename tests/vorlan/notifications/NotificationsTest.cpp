/*
 * Follows local and push notifications from the game's calls to the device and back. The fixture
 * provides a recording device, so local notifications are checked by the arguments that reach it.
 * Push runs the other way: a fake service answers a registration by a message to a named node,
 * which updates the token and raises the event. Both fakes work synchronously, so these tests run
 * no frames.
 */
#include "base/Json.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "platform/INotifications.h"
#include "support/EngineTest.h"
#include "vorlan/notifications/LocalNotifications.h"
#include "vorlan/notifications/PushNotifications.h"

#include <gmock/gmock.h>

namespace vusk::Vorlan {
namespace {

struct Scheduled {
    int identifier;
    int shownAs;
    std::int64_t milliseconds;
    std::string payload;
};

class RecordingDevice final : public platform::ILocalNotificationsPlatform {
public:
    void ScheduleNotification(int identifier, int shownAs, std::int64_t milliseconds,
                              const std::string& payload) override {
        scheduled.push_back({identifier, shownAs, milliseconds, payload});
    }
    void CancelNotification(int identifier) override { cancelled.push_back(identifier); }
    void CancelAllNotifications() override { ++cancelledAll; }

    std::vector<Scheduled> scheduled;
    std::vector<int> cancelled;
    int cancelledAll = 0;
};

class NotificationsTest : public test::EngineTest {
protected:
    // Member initialisers run before this body, so the device exists when it is provided. The
    // fixture keeps its own share of it to read the records afterwards.
    NotificationsTest() { m_engine->Provide<platform::ILocalNotificationsPlatform>(m_device); }

    std::shared_ptr<RecordingDevice> m_device = std::make_shared<RecordingDevice>();
};

TEST_F(NotificationsTest, HandsTheDeviceItsNumbersTimeAndPayload) {
    // One second after the Unix epoch, which must reach the device as 1000 milliseconds.
    const DateTime second = DateTime(1970, 1, 1, 0, 0, 1, DateTimeKind::Utc);
    LocalNotifications::Instance().ScheduleNotification(
        LocalNotification::Builder().SetID(12).SetTitle("T").SetMessage("M").SetScheduledTime(second).Build());
    LocalNotifications::Instance().ScheduleNotification(LocalNotification::Builder()
                                                            .SetID(12)
                                                            .SetAndroidNotificationIdentifier(3)
                                                            .SetDeepLink("vusk://open/chest?from=reminder")
                                                            .SetScheduledTime(second)
                                                            .Build());
    ASSERT_EQ(m_device->scheduled.size(), 2u);
    // The references into the vector hold because both notifications are already scheduled; a
    // further one could move the elements.
    const Scheduled& plain = m_device->scheduled[0];
    EXPECT_EQ(plain.identifier, 12);
    EXPECT_EQ(plain.shownAs, 12);
    EXPECT_EQ(plain.milliseconds, 1000);
    // The icon and the channel were never set: the device is told they are missing.
    EXPECT_EQ(plain.payload, R"({"title":"T","message":"M","small_icon":null,"badge_number":0,"notification_id":12,)"
                             R"("channel_id":null})");
    const Scheduled& stacked = m_device->scheduled[1];
    EXPECT_EQ(stacked.identifier, 12);
    // A separate Android identifier changes the number shown and the payload's notification_id,
    // both 3, while the device still gets 12 as the identifier. Without one, 12 serves for all
    // three.
    EXPECT_EQ(stacked.shownAs, 3);
    const JsonValue payload = JSON::Deserialise(stacked.payload);
    EXPECT_EQ(payload["notification_id"].AsInt(), 3);
    EXPECT_TRUE(payload["title"].IsNull());
    EXPECT_EQ(payload["deep_link"].AsString(), "/chest") << "the link's path alone";
}

TEST_F(NotificationsTest, TakesALocalTimeForTheDevicesOwnZone) {
    const DateTime local = DateTime(2026, 6, 1, 7, 0, 0, DateTimeKind::Local);
    // Comparing two conversions instead of a fixed number keeps the test independent of the zone
    // of the machine it runs on.
    EXPECT_EQ(LocalNotifications::UnixMilliseconds(local),
              LocalNotifications::UnixMilliseconds(local.ToUniversalTime()));
    // A time of unspecified kind is read as local, not as UTC.
    EXPECT_EQ(LocalNotifications::UnixMilliseconds(local.WithKind(DateTimeKind::Unspecified)),
              LocalNotifications::UnixMilliseconds(local));
}

/// A push service that answers at once, by message to the node it was told of, as a device does.
class AnsweringPush final : public platform::IPushNotificationsPlatform {
public:
    void Initialise(const std::string& receiver, const std::string& registeredMessage,
                    const std::string& /*errorMessage*/) override {
        m_receiver = receiver;
        m_registered = registeredMessage;
    }
    void RegisterDevice(const std::string& /*project*/) override {
        ++asked;
        // The answer arrives before RegisterDevice returns. If no node has the name given to
        // Initialise, it is lost without an error.
        if (engine::Node* receiver = engine::Scenes::FindNode(m_receiver)) {
            receiver->SendMessage(m_registered, "token-" + std::to_string(asked));
        }
    }
    void UnregisterDevice() override {}
    void SetAllowed(bool /*allowed*/) override {}
    int asked = 0;

private:
    std::string m_receiver;
    std::string m_registered;
};

TEST_F(NotificationsTest, EveryRegistrationRaisesAgainAndKeepsTheLatestToken) {
    m_engine->Types().Add<PushNotificationsComponent>();
    PushNotifications& push = PushNotifications::Instance();
    // Registering before a service is provided must be harmless, and must not keep the later
    // registrations from working.
    push.RegisterDevice();
    EXPECT_TRUE(push.PushToken().empty()) << "no push service, no token";

    m_engine->Provide<platform::IPushNotificationsPlatform>(std::make_shared<AnsweringPush>());
    std::vector<std::string> heard;
    push.DeviceRegistered.Add(this, [&](const std::string& token) { heard.push_back(token); });
    // The second call isn't swallowed because a token is already there: the service is asked
    // again, and its new answer replaces "token-1".
    push.RegisterDevice();
    push.RegisterDevice();
    EXPECT_THAT(heard, testing::ElementsAre("token-1", "token-2"));
    EXPECT_EQ(push.PushToken(), "token-2");
    EXPECT_NE(engine::Scenes::FindNode("PushNotificationsComponent"), nullptr)
        << "the answers come to a node of that name";
}

} // namespace
} // namespace vusk::Vorlan
