#pragma once

#include "base/Event.h"
#include "engine/scene/Component.h"
#include "vorlan/core/NetworkState.h"
#include "vorlan/tessix/ConnectionConfig.h"
#include "vorlan/tessix/IRequestErrorHandler.h"
#include "vorlan/tessix/IRequestManager.h"
#include "vorlan/tessix/OnlineService.h"
#include "vorlan/tessix/ServiceFactory.h"

#include <map>
#include <memory>
#include <vector>

namespace vusk::Vorlan::Tessix {

namespace AppIntegration {
class ForceUpgradeHandler;
}

namespace Services {
class AWSServicesService;
class BlobService;
class DeviceService;
class LeaderboardService;
class LimitedTimeEventService;
class MessagingService;
class PrivateUserStateService;
class PublicUserStateService;
class RemoteConfigService;
class RewardService;
class TimeService;
class UserService;
} // namespace Services

class WWWRequestManager;

/// The one client of the online platform. It builds the platform services, performs the handshake that gives the
/// service address, keeps the ready state, refuses requests while it is not ready, pumps the transport once a frame
/// and runs the handlers that others register for error codes. Services send through it, never past it.
///
/// Where the platform is, and the keys to sign with, come from the device's IOnlineServer, asked again before each
/// attempt to connect; a config handed to Connect takes their place.
class TessixManager final : public engine::Component,
                            public IRequestManager,
                            public IRequestErrorHandler,
                            public IOnlineServiceManager {
public:
    static constexpr const char* NOT_READY = "SERVER NOT READY!";

    static void Describe(engine::Type<TessixManager>& type);

    TessixManager();
    ~TessixManager() override;

    bool IsReady() const override { return m_isReady; }
    /// Raises ReadyStateChanged when the value changes.
    void SetIsReady(bool ready);

    double RequestTimeout() const override { return m_requestTimeout; }
    void SetRequestTimeout(double seconds) override { m_requestTimeout = seconds; }
    NetworkLogLevel LogLevel() const { return m_logLevel; }
    bool SuppressErrors() const { return m_suppressErrors; }
    /// The config in use; null before the first Connect.
    const ConnectionConfig* GetConnectionConfig() const { return m_connectionConfig.get(); }
    AppIntegration::ForceUpgradeHandler* UpgradeHandler() const { return m_upgradeHandler; }

    /// The first service of each kind in the list, found once the services are built; null when the list has
    /// none. The inbox is its current form; a list that asks only for the first form leaves it null.
    Services::UserService* UserService() const { return m_userService; }
    Services::TimeService* TimeService() const { return m_timeService; }
    Services::LeaderboardService* LeaderboardService() const { return m_leaderboardService; }
    Services::RewardService* RewardService() const { return m_rewardService; }
    Services::RemoteConfigService* RemoteConfigService() const { return m_remoteConfigService; }
    Services::PublicUserStateService* PublicUserStateService() const { return m_publicUserStateService; }
    Services::PrivateUserStateService* PrivateUserStateService() const { return m_privateUserStateService; }
    Services::BlobService* BlobService() const { return m_blobService; }
    Services::AWSServicesService* AWSServicesService() const { return m_awsServicesService; }
    Services::MessagingService* MessagingService() const { return m_messagingService; }
    Services::LimitedTimeEventService* LimitedTimeEventService() const { return m_limitedTimeEventService; }
    Services::DeviceService* DeviceService() const { return m_deviceService; }

    /// Whether there is any platform to connect to: the device names one, or a config was given.
    bool HasPlatform() const;
    /// With the device's server, or the config set on the component when the device has none.
    void Connect();
    /// A config that differs from the one in use gets a new transport; requests still on the old one fail.
    void Connect(std::shared_ptr<ConnectionConfig> newConfig);
    /// Not ready, and no automatic reconnection until the next Connect.
    void ForceDisconnect();

    /// The gate: while not ready, the request completes at once with ServiceUnavailable and "SERVER NOT READY!",
    /// without the error handlers.
    void SendRequest(std::shared_ptr<Request> request) override;
    /// Nothing: the manager pumps the transport in its own frame.
    void UpdateRequests() override {}
    void SetLanguageAcceptHeader(const std::string& content) override;
    /// With the header of the game's current language.
    void SetLanguageAcceptHeader();

    void HandleErrors(Request& request) override;
    HandlerId AddErrorHandler(Error errorCode, HandleRequestError handler) override;
    HandlerId AddErrorHandler(int httpStatusCode, HandleRequestError handler) override;
    void RemoveErrorHandler(Error errorCode, HandlerId handler) override;
    void RemoveErrorHandler(int httpStatusCode, HandlerId handler) override;

    /// The transport, for tests and for the few callers that must go past the gate.
    WWWRequestManager* Transport() const { return m_requestManager.get(); }

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

    /// Raised only when IsReady changes.
    Event<TessixManager&, bool> ReadyStateChanged;
    /// Once the services exist, before they start.
    Event<TessixManager&> Initialised;

protected:
    const std::vector<std::unique_ptr<OnlineService>>& Services() const override { return m_services; }
    void AddOnlineService(std::unique_ptr<OnlineService> service) override;

private:
    struct Handler {
        HandlerId id;
        HandleRequestError handler;
    };

    void CreateTransport();
    void Handshake();
    void HandshakeCompleted(Request& request);
    /// The device server's config, or null when it has none.
    std::shared_ptr<ConnectionConfig> DeviceConfig();
    static void Run(const std::map<int, std::vector<Handler>>& table, int code, Request& request);

    // Settings.
    NetworkLogLevel m_logLevel = NetworkLogLevel::Off;
    bool m_suppressErrors = false;
    double m_reconnectRetryWait = 10;
    double m_requestTimeout = 15;
    bool m_connectAutomatically = true;
    /// Opened by the upgrade alert when the component's handler names no address of its own.
    std::string m_upgradeURL;
    /// Empty for the library's own list.
    std::vector<ServiceVersionConfig::ServiceVersion> m_servicesUsed;

    AppIntegration::ForceUpgradeHandler* m_upgradeHandler = nullptr;
    std::shared_ptr<ConnectionConfig> m_connectionConfig;
    /// What the device's server said last, so that the handshake's address is kept while that does not change.
    std::shared_ptr<ConnectionConfig> m_deviceConfig;
    std::unique_ptr<WWWRequestManager> m_requestManager;
    std::vector<std::unique_ptr<OnlineService>> m_services;
    bool m_servicesStarted = false;
    std::map<int, std::vector<Handler>> m_errorHandlers;
    std::map<int, std::vector<Handler>> m_httpErrorHandlers;
    HandlerId m_nextHandlerId = 1;
    bool m_isReady = false;
    NetworkState::Status m_networkReachability = NetworkState::Status::Offline;
    double m_nextReConnectTime = std::numeric_limits<double>::lowest();
    std::shared_ptr<Request> m_handshakeRequest;
    std::string m_languageAcceptHeader;
    bool m_reportedMissingConfig = false;

    Services::UserService* m_userService = nullptr;
    Services::TimeService* m_timeService = nullptr;
    Services::LeaderboardService* m_leaderboardService = nullptr;
    Services::RewardService* m_rewardService = nullptr;
    Services::RemoteConfigService* m_remoteConfigService = nullptr;
    Services::PublicUserStateService* m_publicUserStateService = nullptr;
    Services::PrivateUserStateService* m_privateUserStateService = nullptr;
    Services::BlobService* m_blobService = nullptr;
    Services::AWSServicesService* m_awsServicesService = nullptr;
    Services::MessagingService* m_messagingService = nullptr;
    Services::LimitedTimeEventService* m_limitedTimeEventService = nullptr;
    Services::DeviceService* m_deviceService = nullptr;
};

} // namespace vusk::Vorlan::Tessix
