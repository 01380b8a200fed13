/*
 * Tests the platform client from its first handshake to the services it hosts. The manager sends a
 * handshake to the configured server, becomes ready when the reply names an acceptable address,
 * and from then on sends requests there; while it is not ready it refuses them. Fakes stand in for
 * HTTP, connectivity, the server address and alerts, so a test changes one of them and then runs
 * frames for the manager to act. Without a hook that answers, a handshake simply stays waiting,
 * and some tests rely on that.
 */
#include "vorlan/tessix/TessixManager.h"
#include "base/Json.h"
#include "engine/Time.h"
#include "engine/device/MemoryPreferences.h"
#include "platform/IAlertView.h"
#include "platform/INetworkConnectivity.h"
#include "support/EngineTest.h"
#include "support/FakeHttp.h"
#include "support/FakeOnlineServer.h"
#include "support/MemoryFileSystem.h"
#include "vorlan/core/AlertView.h"
#include "vorlan/core/NetworkState.h"
#include "vorlan/tessix/CoreObjectManager.h"
#include "vorlan/tessix/ForceUpgradeHandler.h"
#include "vorlan/tessix/RegisterTypes.h"
#include "vorlan/tessix/Request.h"
#include "vorlan/tessix/WWWRequestManager.h"
#include "vorlan/tessix/services/DeviceService.h"
#include "vorlan/tessix/services/LimitedTimeEventService.h"
#include "vorlan/tessix/services/MessagingService.h"
#include "vorlan/tessix/services/OlderMessagingService.h"
#include "vorlan/tessix/services/TimeService.h"
#include "vorlan/tessix/services/UserService.h"
#include "vorlan/tessix/services/UserStateServices.h"

#include <gmock/gmock.h>

namespace vusk::Vorlan::Tessix {
namespace {

using testing::ElementsAre;

struct Connectivity final : platform::INetworkConnectivity {
    // Changing the field alone is not enough in these tests: they call ForceRefreshNetworkState
    // afterwards so that NetworkState takes up the new value at once.
    bool IsConnected() override { return connected; }
    bool connected = true;
};

/// Alerts that remember what they showed.
struct Alerts final : platform::IAlertViews {
    struct Alert final : platform::IAlertViewPlatform {
        // The alert writes its title into the owner's list, so the owner has to outlive each alert
        // it creates. The fixture holds it in a shared pointer for that reason.
        explicit Alert(Alerts& owner) : owner(owner) {}
        void Initialise(const std::string&) override {}
        void Show(const std::string& title, const std::string&, const std::string&, const std::optional<std::string>&,
                  const std::optional<std::string>&, bool displayAlways) override {
            owner.shown.push_back(title);
            visible = true;
            always = displayAlways;
        }
        bool IsVisible() const override { return visible; }
        void Hide() override { visible = false; }

        Alerts& owner;
        bool visible = false;
        bool always = false;
    };

    std::unique_ptr<platform::IAlertViewPlatform> Create() override { return std::make_unique<Alert>(*this); }

    std::vector<std::string> shown;
};

/// A service that the factory learns only in these tests.
struct Probe final : OnlineService {
    void Start(IRequestManager& requests, IOnlineServiceManager& services) override {
        // The base class is started first, so the probe is an ordinary working service; the
        // pointer kept afterwards is the proof that Start ran, and with which manager.
        OnlineService::Start(requests, services);
        startedWith = &services;
    }
    IOnlineServiceManager* startedWith = nullptr;
};

class TessixManagerTest : public test::EngineTest {
protected:
    // The devices go in before a manager is spawned, since the manager and its services use them
    // from the start. NetworkState comes last, once the connectivity it reports on is in place.
    TessixManagerTest() {
        RegisterTessixTypes(m_engine->Types());
        m_engine->Provide<platform::IHttp>(http);
        m_engine->Provide<platform::IOnlineServer>(server);
        m_engine->Provide<platform::INetworkConnectivity>(network);
        m_engine->Provide<platform::IAlertViews>(alerts);
        // Services keep what they learnt in the player's store.
        m_engine->Provide<engine::IPreferences>(std::make_shared<engine::MemoryPreferences>());
        m_engine->Provide<engine::IFileSystem>(std::make_shared<test::MemoryFileSystem>());
        NetworkState::Instance();
    }

    // Spawns a new manager on each call, so a test keeps the reference it got instead of calling
    // this again.
    TessixManager& Manager(std::string yaml = "TessixManager: {}") {
        return *Spawn(std::move(yaml)).GetComponent<TessixManager>();
    }

    /// Answers every handshake with this reply.
    void AnswerHandshakes(std::string reply) {
        // The reply is captured by value because the hook outlives this call. Transfers to other
        // paths are left waiting, which lets a test look at them unanswered.
        http->onSend = [reply](test::FakeHttp::Transfer& transfer) {
            if (transfer.url.ends_with("/handshake")) {
                transfer.Answer(reply);
            }
        };
    }

    // Counts by the end of the address, so handshakes to the configured server and to the address
    // it gave are both included, answered or not.
    int Handshakes() const {
        return static_cast<int>(std::count_if(http->transfers.begin(), http->transfers.end(),
                                              [](const auto& t) { return t->url.ends_with("/handshake"); }));
    }

    std::shared_ptr<test::FakeHttp> http = std::make_shared<test::FakeHttp>();
    std::shared_ptr<test::FakeOnlineServer> server = std::make_shared<test::FakeOnlineServer>();
    std::shared_ptr<Connectivity> network = std::make_shared<Connectivity>();
    std::shared_ptr<Alerts> alerts = std::make_shared<Alerts>();
};

TEST_F(TessixManagerTest, ItConnectsAtOnceAndSendsToTheHandshakesAddress) {
    AnswerHandshakes(R"({"address": "http://127.0.0.1:7001"})");
    TessixManager& manager = Manager();
    std::vector<bool> heard;
    // Added before the first frame runs, so that the very first change to ready is heard.
    manager.ReadyStateChanged.Add(this, [&](TessixManager& tessix, bool ready) {
        heard.push_back(ready);
        // Sent from inside the event, as the log-in is.
        tessix.SendRequest(Request::Make("/time"));
    });
    Frames();
    ASSERT_EQ(Handshakes(), 1);
    EXPECT_EQ(http->transfers[0]->url, "http://127.0.0.1:9/handshake");
    // No session exists before the first handshake, so the member is absent from the message and
    // not sent as an empty text.
    EXPECT_EQ(JSON::Deserialise(http->transfers[0]->body)["msg"].Find("session_id"), nullptr);
    // One frame sends the handshake and the next one reads its reply, which is why readiness is
    // checked only now.
    Frames();
    EXPECT_TRUE(manager.IsReady());
    EXPECT_THAT(heard, ElementsAre(true));
    EXPECT_EQ(http->transfers.back()->url, "http://127.0.0.1:7001/time");
    EXPECT_EQ(CoreObjectManager::ServiceManager(), &manager);
    EXPECT_EQ(CoreObjectManager::ServerConnection(), &manager);
    EXPECT_NE(CoreObjectManager::Downloader(), nullptr);
}

TEST_F(TessixManagerTest, TheGateRefusesAtOnceWhileNotReady) {
    // The network goes down before the manager exists, so it never gets to send a handshake.
    network->connected = false;
    NetworkState::Instance().ForceRefreshNetworkState();
    TessixManager& manager = Manager();
    int handled = 0;
    manager.AddErrorHandler(Error::ServiceUnavailable, [&](Request&) { ++handled; });
    auto request = Request::Make("/time");
    manager.SendRequest(request);
    // No frame has run since the request was sent, so the refusal must have completed it inside
    // SendRequest itself.
    ASSERT_TRUE(request->IsComplete());
    EXPECT_EQ(request->Status()->TessixError, Error::ServiceUnavailable);
    EXPECT_EQ(request->Status()->HttpStatusCode, 0);
    EXPECT_EQ(request->Status()->Description, "SERVER NOT READY!");
    // The request never reached the transport, so its start time keeps the value of one that was
    // not sent.
    EXPECT_EQ(request->StartTime(), Request::NEVER);
    // A refusal at the gate does not go through the registered handlers, even though one is listed
    // for this very code.
    EXPECT_EQ(handled, 0);
    Frames(3);
    EXPECT_TRUE(http->transfers.empty());
}

TEST_F(TessixManagerTest, AFailedHandshakeIsTriedAgainTenRealSecondsLater) {
    const struct {
        const char* what;
        std::function<void(test::FakeHttp::Transfer&)> answer;
    } cases[] = {
        {"refused", [](auto& t) { t.FailWith("Connection refused"); }},
        {"no address", [](auto& t) { t.Answer("{}"); }},
        {"an error", [](auto& t) { t.Answer(R"({"error": {"code": 1001}, "address": "http://127.0.0.1:1"})"); }},
        // Every token would go to the address it names, so it must be one that nobody on the way can read.
        {"a plain address elsewhere", [](auto& t) { t.Answer(R"({"address": "http://platform.example:80"})"); }},
    };
    for (const auto& [what, answer] : cases) {
        // Cleared for each case because Handshakes counts the whole list, and the expected numbers
        // 1 and 2 belong to one case alone.
        http->transfers.clear();
        http->onSend = [&answer](test::FakeHttp::Transfer& transfer) { answer(transfer); };
        // Game time runs at a quarter of its speed. If the wait followed it, ten seconds would
        // take forty real ones, and the second handshake would be missing after 9.8 + 0.3 = 10.1
        // seconds.
        engine::Time::SetScale(0.25f);
        TessixManager& manager = Manager();
        Frames(2);
        EXPECT_FALSE(manager.IsReady()) << what;
        RunFor(9.8);
        EXPECT_EQ(Handshakes(), 1) << what;
        RunFor(0.3);
        EXPECT_EQ(Handshakes(), 2) << what;
        // The manager is removed and a frame run before the next case, or its own retries would be
        // counted together with those of the next manager.
        manager.GetNode().Destroy();
        Frames();
    }
}

TEST_F(TessixManagerTest, LosingTheNetworkDropsReadinessAndItsReturnConnectsAgain) {
    AnswerHandshakes(R"({"address": "http://127.0.0.1:7001"})");
    TessixManager& manager = Manager();
    std::vector<bool> heard;
    manager.ReadyStateChanged.Add(this, [&](TessixManager&, bool ready) { heard.push_back(ready); });
    Frames(2);
    network->connected = false;
    // The loss has to be reported after one frame, with no request needed to discover it.
    NetworkState::Instance().ForceRefreshNetworkState();
    Frames();
    EXPECT_THAT(heard, ElementsAre(true, false));
    network->connected = true;
    NetworkState::Instance().ForceRefreshNetworkState();
    // Coming back takes a full handshake again, so two frames are needed: one to send it and one
    // to read the reply.
    Frames(2);
    EXPECT_THAT(heard, ElementsAre(true, false, true));
    // Again at the address the platform gave.
    EXPECT_EQ(http->transfers.back()->url, "http://127.0.0.1:7001/handshake");
}

TEST_F(TessixManagerTest, ANewServerAddressFailsWhatTheOldTransportCarried) {
    TessixManager& manager = Manager();
    Frames();
    // No hook answers here, so this handshake is still under way when the address changes below.
    ASSERT_EQ(Handshakes(), 1);
    auto stranded = Request::Make("/time");
    // Handed straight to the transport, because SendRequest on the manager would refuse it while
    // the client is not ready.
    manager.Transport()->SendRequest(stranded);
    server->address = "http://127.0.0.1:8002";
    // The handshake on the old transport fails with the rest, which lets a new one start on the next frame.
    manager.Connect();
    // Checked before the next frame: the requests on the old transport fail within Connect, so
    // nobody is left waiting for a reply that can no longer arrive.
    ASSERT_TRUE(stranded->IsComplete());
    EXPECT_EQ(stranded->Status()->TessixError, Error::Unknown);
    Frames();
    EXPECT_EQ(http->transfers.back()->url, "http://127.0.0.1:8002/handshake");
}

TEST_F(TessixManagerTest, HandlersRunByCodeThenByStatusInTheOrderAdded) {
    TessixManager& manager = Manager();
    std::vector<std::string> ran;
    manager.AddErrorHandler(Error::ExpiredSession, [&](Request&) { ran.push_back("code 1"); });
    const auto second = manager.AddErrorHandler(Error::ExpiredSession, [&](Request&) { ran.push_back("code 2"); });
    manager.AddErrorHandler(Error::ExpiredSession, [&](Request&) { ran.push_back("code 3"); });
    // A plain number registers for an HTTP status, while an Error value registers for a platform
    // code. The two are kept apart, and the handlers for the code run first.
    manager.AddErrorHandler(500, [&](Request&) { ran.push_back("status"); });
    manager.AddErrorHandler(Error::None, [&](Request&) { ran.push_back("success"); });
    manager.RemoveErrorHandler(Error::ExpiredSession, second);
    // The identifier belongs to another key, and nothing is registered under 404. Removing it
    // there must do nothing, so the remaining handlers still run below.
    manager.RemoveErrorHandler(404, second);

    Request failed("/x");
    RequestStatus status(Error::ExpiredSession, "");
    // The request carries both a platform code and an HTTP status, so handlers of both kinds apply
    // to this one failure.
    status.HttpStatusCode = 500;
    failed.Complete(status, std::nullopt, false);
    manager.HandleErrors(failed);
    Request unknown("/y");
    // This request succeeded, so HandleErrors must run nothing for it, not even the handler that
    // was registered under Error::None.
    unknown.Complete(std::nullopt, JsonObject{}, false);
    manager.HandleErrors(unknown);
    EXPECT_THAT(ran, ElementsAre("code 1", "code 3", "status"));
}

TEST_F(TessixManagerTest, OldVersionErrorsShowOneAlertThatStays) {
    TessixManager& manager = Manager();
    // The second error arrives while the alert of the first is still visible, so it must not open
    // another: two failures leave one title in the list.
    for (int i = 0; i < 2; ++i) {
        Request request("/time");
        request.Complete(RequestStatus(Error::OldAppVersion, "old"), std::nullopt, false);
        manager.HandleErrors(request);
    }
    EXPECT_THAT(alerts->shown, ElementsAre("APP MUST SET"));
    auto* alert = manager.UpgradeHandler()->GetAlertView();
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(alert->IsVisible());
    EXPECT_EQ(alert->ListenerName(), "AlertViewListener_1");
}

TEST_F(TessixManagerTest, OnlyServicesTheFactoryKnowsAreBuiltAndAllStart) {
    // Registered before the manager is spawned, because the services in its list are built by the
    // time GetService is called, without a frame in between.
    ServiceFactory::Instance().RegisterServiceConstructor({"Probe", "1.0"}, [] { return std::make_unique<Probe>(); });
    TessixManager& manager = Manager(R"(
TessixManager:
  servicesUsed: [{service: user, version: "1.0"}, {service: Probe, version: "1.0"}, {service: Probe, version: "9"}]
)");
    // Only version 1.0 of the probe has a constructor, so the entry for version 9 is passed over
    // and does not stop the others from being built.
    auto* probe = manager.GetService<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->startedWith, &manager);
    // A service added by hand is started at once, with no frame needed. Lookup by type still
    // returns the listed one, as the first of its kind.
    auto& added = manager.AddService(std::make_unique<Probe>());
    EXPECT_EQ(added.startedWith, &manager);
    EXPECT_EQ(manager.GetService<Probe>(), probe);
    // An unknown name and version pair gives null instead of falling back to a version that is
    // known.
    EXPECT_EQ(ServiceFactory::Instance().ConstructService("User", "1.1"), nullptr);
}

TEST_F(TessixManagerTest, EachKindOfServiceIsFoundOnceAndAnUnlistedOneStaysEmpty) {
    TessixManager& manager = Manager(R"(
TessixManager:
  servicesUsed:
    - {service: Time, version: "1.0"}
    - {service: User, version: "1.0"}
    - {service: Messaging, version: "1.0"}
    - {service: PrivateUserState, version: "1.0"}
    - {service: LimitedTimeEvent, version: "1.0"}
    - {service: Device, version: "1.0"}
)");
    ASSERT_NE(manager.UserService(), nullptr);
    // Each property is compared with the lookup by type and also checked against null, since two
    // null pointers would be equal and prove nothing.
    EXPECT_EQ(manager.UserService(), manager.GetService<Services::UserService>());
    EXPECT_EQ(manager.TimeService(), manager.GetService<Services::TimeService>());
    EXPECT_NE(manager.TimeService(), nullptr);
    EXPECT_EQ(manager.PrivateUserStateService(), manager.GetService<Services::PrivateUserStateService>());
    EXPECT_NE(manager.PrivateUserStateService(), nullptr);
    EXPECT_EQ(manager.LimitedTimeEventService(), manager.GetService<Services::LimitedTimeEventService>());
    EXPECT_NE(manager.LimitedTimeEventService(), nullptr);
    EXPECT_EQ(manager.DeviceService(), manager.GetService<Services::DeviceService>());
    EXPECT_NE(manager.DeviceService(), nullptr);
    // The first form of the inbox is listed, but the property is the current one's.
    EXPECT_NE(manager.GetService<Services::Deprecated::V1::MessagingService>(), nullptr);
    EXPECT_EQ(manager.MessagingService(), nullptr);
    // The remaining kinds were not listed, so their properties must stay null; a service is not
    // created just because somebody asks for it.
    EXPECT_EQ(manager.PublicUserStateService(), nullptr);
    EXPECT_EQ(manager.RemoteConfigService(), nullptr);
    EXPECT_EQ(manager.LeaderboardService(), nullptr);
    EXPECT_EQ(manager.RewardService(), nullptr);
    EXPECT_EQ(manager.BlobService(), nullptr);
    EXPECT_EQ(manager.AWSServicesService(), nullptr);
}

} // namespace
} // namespace vusk::Vorlan::Tessix
