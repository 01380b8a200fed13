/*
 * Holds the client's connection to the platform: it builds the services, owns the transport and
 * passes requests on to it. OnCreate sets this up; OnUpdate then watches the network, calls
 * Connect when a try is due and drives the transport. Connect chooses the config, replaces the
 * transport if the config is another one, and starts the handshake, whose reply names the address
 * for later requests. m_isReady is the gate between these parts: a good handshake opens it, loss
 * of the network closes it, and SendRequest refuses requests while it is closed.
 */
#include "vorlan/tessix/TessixManager.h"

#include "base/Signing.h"
#include "engine/Engine.h"
#include "engine/content/Type.h"
#include "platform/IHttp.h"
#include "platform/IOnlineServer.h"
#include "vorlan/core/SystemLanguageHeaderMappings.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/localisation/Localisation.h"
#include "vorlan/tessix/CoreObjectManager.h"
#include "vorlan/tessix/ForceUpgradeHandler.h"
#include "vorlan/tessix/Helpers.h"
#include "vorlan/tessix/Request.h"
#include "vorlan/tessix/WWWDownloader.h"
#include "vorlan/tessix/WWWRequestManager.h"
#include "vorlan/tessix/services/BlobService.h"
#include "vorlan/tessix/services/DeviceService.h"
#include "vorlan/tessix/services/LeaderboardService.h"
#include "vorlan/tessix/services/LimitedTimeEventService.h"
#include "vorlan/tessix/services/MessagingService.h"
#include "vorlan/tessix/services/RemoteConfigService.h"
#include "vorlan/tessix/services/RewardService.h"
#include "vorlan/tessix/services/TimeService.h"
#include "vorlan/tessix/services/UserService.h"
#include "vorlan/tessix/services/UserStateServices.h"

namespace vusk::Vorlan::Tessix {

// OnCreate alone reads servicesUsed and upgradeURL, while OnUpdate hands logLevel and
// requestTimeout to the transport on each frame, so a later change to those two still takes
// effect.
void TessixManager::Describe(engine::Type<TessixManager>& type) {
    type.Base<engine::Component>()
        .Field("logLevel", &TessixManager::m_logLevel)
        .Field("suppressErrors", &TessixManager::m_suppressErrors)
        .Field("reconnectRetryWait", &TessixManager::m_reconnectRetryWait)
        .Field("requestTimeout", &TessixManager::m_requestTimeout)
        .Field("connectAutomatically", &TessixManager::m_connectAutomatically)
        .Field("upgradeURL", &TessixManager::m_upgradeURL)
        .Field("servicesUsed", &TessixManager::m_servicesUsed);
}

TessixManager::TessixManager() = default;
// Defined here because the unique_ptr to the transport needs WWWRequestManager to be a complete
// type when it is destroyed.
TessixManager::~TessixManager() = default;

// The order counts: all selected services are built and looked up before the first one starts, so
// that a service can find the others in its Start.
void TessixManager::OnCreate() {
    CoreObjectManager::SetServiceManager(this);
    CoreObjectManager::SetServerConnection(this);
    auto* downloader = GetComponent<WWWDownloader>();
    CoreObjectManager::SetDownloader(downloader ? downloader : &GetNode().AddComponent<WWWDownloader>());

    CreateTransport();
    // A reply taken in between frames completes its request at once, so that a call that waits for it can send the
    // next one without waiting for the next frame.
    engine::Engine::Current().OnRepliesArrived.Add(this, [this] {
        if (m_requestManager && IsActiveAndEnabled()) {
            m_requestManager->UpdateRequests();
        }
    });

    if (m_servicesUsed.empty()) {
        m_servicesUsed = ServiceVersionConfig::DefaultConfig().SelectedServices;
    }
    for (const ServiceVersionConfig::ServiceVersion& entry : m_servicesUsed) {
        // A pair that the factory does not know is skipped.
        if (auto service = ServiceFactory::Instance().ConstructService(entry)) {
            m_services.push_back(std::move(service));
        }
    }
    // Borrowed pointers into m_services, which owns the objects. A service that was not selected
    // leaves its pointer null.
    m_userService = GetService<Services::UserService>();
    m_timeService = GetService<Services::TimeService>();
    m_leaderboardService = GetService<Services::LeaderboardService>();
    m_rewardService = GetService<Services::RewardService>();
    m_remoteConfigService = GetService<Services::RemoteConfigService>();
    m_publicUserStateService = GetService<Services::PublicUserStateService>();
    m_privateUserStateService = GetService<Services::PrivateUserStateService>();
    m_blobService = GetService<Services::BlobService>();
    m_awsServicesService = GetService<Services::AWSServicesService>();
    m_messagingService = GetService<Services::MessagingService>();
    m_limitedTimeEventService = GetService<Services::LimitedTimeEventService>();
    m_deviceService = GetService<Services::DeviceService>();

    m_upgradeHandler = GetComponent<AppIntegration::ForceUpgradeHandler>();
    // A handler already on the node keeps its own texts and URL; only one made here gets the
    // placeholders, which the app has to replace.
    if (!m_upgradeHandler) {
        m_upgradeHandler = &GetNode().AddComponent<AppIntegration::ForceUpgradeHandler>();
        m_upgradeHandler->SetTitle("APP MUST SET");
        m_upgradeHandler->SetBody("APP MUST SET");
        m_upgradeHandler->SetButton("APP MUST SET");
        m_upgradeHandler->SetURL(m_upgradeURL);
    }
    // The handler is a component with a life of its own, so its token is checked before the raw
    // pointer is used.
    AddErrorHandler(Error::OldAppVersion,
                    [handler = m_upgradeHandler, alive = m_upgradeHandler->Token()](Request& request) {
                        if (alive.IsAlive()) {
                            handler->HandleUpgradeError(request);
                        }
                    });

    // m_servicesStarted is still false here: a service that a listener adds is only stored, and
    // the loop below starts it with the rest.
    Initialised.Raise(*this);

    m_servicesStarted = true;
    // Starting may add services, which then start as they come.
    for (std::size_t i = 0; i < m_services.size(); ++i) {
        m_services[i]->Start(*this, *this);
    }

    Localisation::OnLanguageChangedEvent().Add(this, [this] { SetLanguageAcceptHeader(); });
}

// Clears each global only while it still points at this manager's object, so that another manager
// that has registered itself since keeps its place.
void TessixManager::OnDestroy() {
    if (CoreObjectManager::ServiceManager() == this) {
        CoreObjectManager::SetServiceManager(nullptr);
    }
    if (CoreObjectManager::ServerConnection() == this) {
        CoreObjectManager::SetServerConnection(nullptr);
    }
    if (CoreObjectManager::Downloader() == GetComponent<WWWDownloader>()) {
        CoreObjectManager::SetDownloader(nullptr);
    }
}

void TessixManager::AddOnlineService(std::unique_ptr<OnlineService> service) {
    // Taken before the move. The object itself stays where it is on the heap, so the reference
    // holds even when the vector grows.
    OnlineService& added = *service;
    m_services.push_back(std::move(service));
    if (m_servicesStarted) {
        added.Start(*this, *this);
    }
}

void TessixManager::SetIsReady(bool ready) {
    // Listeners hear of changes only, and the flag is set before they run, so one that sends a
    // request at once is judged by the new state.
    if (m_isReady != ready) {
        m_isReady = ready;
        ReadyStateChanged.Raise(*this, ready);
    }
}

// Without a config the transport is made from an empty one, so that m_requestManager exists before
// the first Connect. A new transport knows nothing of the old one's settings, so time-out and
// language are handed over again.
void TessixManager::CreateTransport() {
    const ConnectionConfig config = m_connectionConfig ? *m_connectionConfig : ConnectionConfig{};
    // The key is made here, from the two halves that the settings hold, and is never stored.
    auto signer = std::make_shared<HmacSha1>(AsBytes(SigningKeyText(config.AppSecretBytes, config.ControlBytes)));
    auto transport = std::make_unique<WWWRequestManager>(config, std::move(signer), this, m_logLevel);
    transport->SetRequestTimeout(m_requestTimeout);
    if (!m_languageAcceptHeader.empty()) {
        transport->SetLanguageAcceptHeader(m_languageAcceptHeader);
    }
    // The new transport is in place before the old requests are abandoned, so a callback that runs
    // then and looks at m_requestManager finds the new one. The old one lives until this function
    // ends.
    std::unique_ptr<WWWRequestManager> old = std::exchange(m_requestManager, std::move(transport));
    if (old) {
        // The handshake on the old transport fails with the rest, and may be tried again at once.
        old->AbandonRequests();
    }
}

// Null when the device offers no online server. While the device's settings stay the same it
// returns the same pointer, which Connect relies on when it compares pointers to decide whether a
// new transport is needed.
std::shared_ptr<ConnectionConfig> TessixManager::DeviceConfig() {
    auto* server = engine::FindService<platform::IOnlineServer>();
    if (!server) {
        return nullptr;
    }
    const OnlineSecrets& secrets = server->Secrets();
    auto config = std::make_shared<ConnectionConfig>(ConnectionConfig{
        "Device", secrets.platformAppKey, secrets.platformSecret, secrets.platformControl, server->Address()});
    if (m_deviceConfig && *m_deviceConfig == *config && m_connectionConfig) {
        // Nothing changed: keep the config that carries the handshake's address.
        return m_connectionConfig;
    }
    // Two separate copies: this one stays as the device gave it, for the comparison above, while
    // HandshakeCompleted overwrites ServerURL in the one returned.
    m_deviceConfig = config;
    return std::make_shared<ConnectionConfig>(*config);
}

bool TessixManager::HasPlatform() const {
    return m_connectionConfig || engine::FindService<platform::IOnlineServer>();
}

// The device's settings come first; without them the config of an earlier Connect serves again.
// Both may be missing, and the overload below takes null.
void TessixManager::Connect() {
    std::shared_ptr<ConnectionConfig> config = DeviceConfig();
    Connect(config ? std::move(config) : m_connectionConfig);
}

void TessixManager::Connect(std::shared_ptr<ConnectionConfig> newConfig) {
    if (!newConfig) {
        // Tried again every frame: once in the log is enough. A device that names no platform at all plays offline,
        // which is no mistake.
        if (!std::exchange(m_reportedMissingConfig, true)) {
            if (engine::FindService<platform::IOnlineServer>()) {
                ZVKLog::Error("Attempting to connect with ConnectionConfig of null");
            } else {
                ZVKLog::Info("This device names no online platform: the game plays offline");
            }
        }
        return;
    }
    ZVKLog::Info("Connecting with ConnectionConfig:{0}", newConfig->Name);
    // A config passed in while the client is ready is not stored: the connection has to go down
    // first.
    if (m_isReady) {
        return;
    }
    // Lets OnUpdate try again if this attempt fails, even after ForceDisconnect had turned that
    // off.
    m_connectAutomatically = true;
    // Compares pointers, not contents. The config must be stored before CreateTransport, which
    // reads it from the member; abandoning the old transport's requests there also ends a pending
    // handshake, which would otherwise make Handshake return at once.
    if (newConfig != m_connectionConfig || !m_requestManager) {
        m_connectionConfig = std::move(newConfig);
        CreateTransport();
    }
    Handshake();
}

// Stops OnUpdate from connecting again until a Connect with a config turns that back on. Requests
// already sent are not touched here.
void TessixManager::ForceDisconnect() {
    m_networkReachability = NetworkState::Status::Offline;
    m_connectAutomatically = false;
    SetIsReady(false);
}

// Needs m_connectionConfig and m_requestManager, which Connect sees to. Only one handshake runs at
// a time.
void TessixManager::Handshake() {
    if ((m_handshakeRequest && !m_handshakeRequest->IsComplete()) || m_isReady) {
        return;
    }
    // The transport may hold the request longer than this manager lives, so the callback checks
    // the token before it touches the manager.
    m_handshakeRequest = Request::Make("/handshake", nullptr, [this, alive = Token()](Request& request) {
        if (alive.IsAlive()) {
            HandshakeCompleted(request);
        }
    });
    m_handshakeRequest->RequiresSession = false;
    // On both early exits Complete runs HandshakeCompleted before it returns, which sets the time
    // of the next try and lets the request go.
    if (m_connectionConfig->ServerURL.empty()) {
        // No server is known yet: fail as any unreachable one would, and try again later.
        m_handshakeRequest->Complete(RequestStatus("No server address is known"), std::nullopt, false);
        return;
    }
    if (NetworkState::CurrentState() == NetworkState::Status::Offline) {
        // A device without a network reaches no server, even one that runs beside the game; the client connects
        // once the device has a network again.
        m_handshakeRequest->Complete(RequestStatus("The device has no network"), std::nullopt, false);
        return;
    }
    // Goes straight to the transport, since SendRequest of this class refuses everything until the
    // handshake is done.
    m_requestManager->SendRequest(m_handshakeRequest);
}

void TessixManager::HandshakeCompleted(Request& request) {
    std::string address;
    // Good means a finished request without an error whose reply has a text member "address"; a
    // reply without one counts as a failed handshake.
    const bool good = request.IsComplete() && (!request.Status() || request.Status()->TessixError == Error::None) &&
                      request.ResponseData() &&
                      Helpers::TryGetTypedValue<std::string>(*request.ResponseData(), "address", address);
    // Every token and session goes to this address from now on, so it must be one that nobody on the way can read.
    if (good && platform::IsAllowedAddress(address)) {
        // Config and transport both take the address before SetIsReady tells the listeners,
        // because they may send requests at once.
        m_connectionConfig->ServerURL = address;
        m_requestManager->SetServerURL(address);
        m_handshakeRequest = nullptr;
        SetIsReady(true);
        return;
    }
    if (good) {
        ZVKLog::Warning("The platform named a service address that is neither https nor on this machine");
    }
    // Also reached when the address was refused. A failure at 30 seconds with a wait of 5 allows
    // the next try on the first frame after 35.
    m_nextReConnectTime = RealTimeSinceStart() + m_reconnectRetryWait;
    // May destroy the request that the parameter refers to, so nothing after this line may use it.
    m_handshakeRequest = nullptr;
}

void TessixManager::OnUpdate() {
    const NetworkState::Status reachability = NetworkState::CurrentState();
    // Acts only on the frame in which the network goes away; m_networkReachability holds the state
    // of the frame before.
    if (m_networkReachability != NetworkState::Status::Offline && reachability == NetworkState::Status::Offline) {
        SetIsReady(false);
    }
    m_networkReachability = reachability;
    // Connect is called only when no handshake is under way and the wait after the last failure is
    // over, so a dead server is not asked on every frame.
    if (m_connectAutomatically && reachability != NetworkState::Status::Offline && !m_isReady &&
        (!m_handshakeRequest || m_handshakeRequest->IsComplete()) && RealTimeSinceStart() > m_nextReConnectTime) {
        Connect();
    }
    if (m_requestManager) {
        m_requestManager->LogLevel = m_logLevel;
        m_requestManager->SetRequestTimeout(m_requestTimeout);
        m_requestManager->UpdateRequests();
    }
}

void TessixManager::SendRequest(std::shared_ptr<Request> request) {
    if (m_isReady && m_requestManager) {
        m_requestManager->SendRequest(std::move(request));
        return;
    }
    // The request completes inside this call, so its callback runs before SendRequest returns: a
    // caller must have its own state in order before sending. The error handlers are not run here.
    request->Complete(RequestStatus(Error::ServiceUnavailable, NOT_READY), std::nullopt, false);
}

void TessixManager::SetLanguageAcceptHeader(const std::string& content) {
    // Kept here as well, so that CreateTransport can give it to the next transport.
    m_languageAcceptHeader = content;
    if (m_requestManager) {
        m_requestManager->SetLanguageAcceptHeader(content);
    }
}

void TessixManager::SetLanguageAcceptHeader() {
    SetLanguageAcceptHeader(SystemLanguageHeaderMappings::GetCodeFromString(Localisation::CurrentLanguage()));
}

void TessixManager::Run(const std::map<int, std::vector<Handler>>& table, int code, Request& request) {
    const auto found = table.find(code);
    if (found == table.end()) {
        return;
    }
    // A handler may add or remove handlers: run those that were there when the request came.
    const std::vector<Handler> handlers = found->second;
    // Since this is a copy, a handler that an earlier one removes during the run is still called
    // this once.
    for (const Handler& handler : handlers) {
        handler.handler(request);
    }
}

void TessixManager::HandleErrors(Request& request) {
    if (!request.Status()) {
        return;
    }
    // A copy, so that both lookups use the status the request came with, whatever a handler does.
    // A reply with HTTP status 503 and no platform code runs the handlers of HTTPUnhandled first,
    // then those of 503.
    const RequestStatus status = *request.Status();
    Run(m_errorHandlers, static_cast<int>(status.TessixError), request);
    Run(m_httpErrorHandlers, status.HttpStatusCode, request);
}

// Both tables draw their ids from one counter, so an id is never shared between a platform code
// and an HTTP status.
TessixManager::HandlerId TessixManager::AddErrorHandler(Error errorCode, HandleRequestError handler) {
    m_errorHandlers[static_cast<int>(errorCode)].push_back({m_nextHandlerId, std::move(handler)});
    return m_nextHandlerId++;
}

TessixManager::HandlerId TessixManager::AddErrorHandler(int httpStatusCode, HandleRequestError handler) {
    m_httpErrorHandlers[httpStatusCode].push_back({m_nextHandlerId, std::move(handler)});
    return m_nextHandlerId++;
}

namespace {
// Looks only under the given code, so a handler must be removed with the code it was added under;
// an unknown code or id changes nothing. The emptied list stays in the table, where Run finds
// nothing to call.
template <class Table>
void RemoveFirst(Table& table, int code, std::uint64_t id) {
    if (const auto found = table.find(code); found != table.end()) {
        auto& list = found->second;
        if (const auto entry = std::find_if(list.begin(), list.end(), [id](const auto& h) { return h.id == id; });
            entry != list.end()) {
            list.erase(entry);
        }
    }
}
} // namespace

void TessixManager::RemoveErrorHandler(Error errorCode, HandlerId handler) {
    RemoveFirst(m_errorHandlers, static_cast<int>(errorCode), handler);
}

void TessixManager::RemoveErrorHandler(int httpStatusCode, HandlerId handler) {
    RemoveFirst(m_httpErrorHandlers, httpStatusCode, handler);
}

} // namespace vusk::Vorlan::Tessix
