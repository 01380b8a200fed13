/*
 * Ties together the platform client, the game server and the device's network state, and runs the
 * log-in across them. Connecting makes the platform client report its state; once it is ready,
 * LogIn logs in to the platform, then to the game server, and then refreshes the services.
 * Initialise has to come first, since it finds the components and registers the listeners, and
 * Shutdown takes the registrations back. The last known state of the attack chest is kept here,
 * filled by the log-in and by each attempt to open the chest.
 */
#include "game/gameserver/OnlineServiceManager.h"

#include "engine/Time.h"
#include "engine/content/Type.h"
#include "engine/scene/Scenes.h"
#include "game/app/App.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/dungeon/EnvironmentManager.h"
#include "game/dungeon/areas/GameAreaManager.h"
#include "game/events/LeaderboardEventManager.h"
#include "game/events/PVEEventRaidManager.h"
#include "game/events/SpecialLeaderboardEventManager.h"
#include "game/gameserver/AsyncOperation.h"
#include "game/gameserver/OnlineServiceRefresher.h"
#include "game/gameserver/RemoteConfigManager.h"
#include "game/gameserver/RequestFailedPopup.h"
#include "game/gameserver/TessixLoginRequest.h"
#include "game/gameserver/UserService.h"
#include "game/pvp/PVPAttackRaidManager.h"
#include "game/raids/PVPRaid.h"
#include "game/raids/RaidManager.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/notifications/PushNotifications.h"
#include "vorlan/storage/KeyValueStorage.h"
#include "vorlan/tessix/Helpers.h"

#include "vorlan/tessix/services/TimeService.h"
#include "vorlan/tessix/services/UserService.h"
#include <algorithm>
#include <cctype>

namespace vusk::game {

using Vorlan::NetworkState;

namespace {

// The reconnection callback must return a routine even when there is nothing to do; this one ends
// at once.
engine::Routine NoWait() {
    co_return;
}

// Waits for connections without ending the session, unlike Reconnect.
engine::Routine WaitForConnections() {
    co_await App::AttemptReconnect();
}

} // namespace

void OnlineServiceManager::Describe(engine::Type<OnlineServiceManager>& type) {
    type.Base<engine::Component>().Field("requestFailedPopupScene", &OnlineServiceManager::m_requestFailedPopupScene);
}

// Without the cached value a refresh is forced before the state is read. Any state but Online
// counts as not connected.
bool OnlineServiceManager::IsInternetConnected(bool useCachedValue) const {
    if (!useCachedValue) {
        NetworkState::Instance().ForceRefreshNetworkState();
    }
    return NetworkState::CurrentState() == NetworkState::Status::Online;
}

void OnlineServiceManager::Initialise() {
    // Looked up before the rest, because the error handler, the remote configuration and the
    // listener below are all given this client.
    m_tessixServer = GetComponentInChildren<Vorlan::Tessix::TessixManager>(engine::Search::All);
    m_appServer = GetComponentInChildren<ServerManager>(engine::Search::All);
    if (m_appServer) {
        m_appServer->Initialise(this);
        m_appServer->InitialiseErrorHandler(m_tessixServer.Get());
        // A call whose session the game server refused is sent again once the player has logged in anew, as the
        // user of then. After any other refusal the session still holds: the call only waits for the connections
        // that are being made, as at the start, and goes again as it was.
        AppServer::BasicAsyncOperation::SetReconnection(
            {[this, alive = Token()](AppServer::Error error) {
                 // The callbacks are stored statically and could be called after this component is
                 // gone. The token is therefore tested before any member is touched.
                 if (!alive.IsAlive()) {
                     return engine::Routine(NoWait());
                 }
                 return error == AppServer::Error::ExpiredSession ? Reconnect() : WaitForConnections();
             },
             [this, alive = Token()]() -> std::shared_ptr<Vorlan::Tessix::User> {
                 const auto* users =
                     alive.IsAlive() ? GetTessixService<Vorlan::Tessix::Services::UserService>() : nullptr;
                 return users ? users->CurrentUser() : nullptr;
             }});
    }
    m_remoteConfigManager = GetComponent<RemoteConfigManager>();
    if (m_remoteConfigManager) {
        m_remoteConfigManager->Initialise(m_tessixServer.Get());
    }
    if (m_tessixServer) {
        m_tessixServer->ReadyStateChanged.Add(this, &OnlineServiceManager::TessixStateChanged);
    }
    NetworkState::NetworkStateChanged().Add(this, &OnlineServiceManager::InternetStateChanged);
    m_refresher = GetComponent<OnlineServiceRefresher>();
    if (m_refresher) {
        m_refresher->InitialiseServiceRefreshing(*this);
    }
    // The popup's scene is added to the loaded ones, and only when no popup exists yet, so that a
    // second one is not stacked on the first.
    if (!m_requestFailedPopupScene.empty() && !RequestFailedPopup::Instance()) {
        engine::Scenes::Load(m_requestFailedPopupScene, engine::LoadMode::Additive);
    }
}

// Falls back to a search of the components, so it also works before Initialise has set the member.
OnlineServiceRefresher* OnlineServiceManager::Refresher() const {
    return m_refresher ? m_refresher.Get() : GetComponent<OnlineServiceRefresher>();
}

// Differs from RefreshServicesImmediately only in the flag passed on; both do nothing without a
// refresher.
void OnlineServiceManager::ConsiderRefreshingServices() {
    if (m_refresher) {
        m_refresher->RefreshServices(true);
    }
}

void OnlineServiceManager::RefreshServicesImmediately() {
    if (m_refresher) {
        m_refresher->RefreshServices(false);
    }
}

void OnlineServiceManager::QueueSubmitDungeon() {
    if (m_refresher) {
        m_refresher->QueueSubmitDungeon();
    }
}

void OnlineServiceManager::SubmitDungeonState(Faction faction) {
    auto* users = GetService<AppServer::UserService>();
    const auto areas = ManagerCollection::Get<GameAreaManager>();
    // The null tests come first because the last condition goes through areas. If any condition
    // fails, the state is silently not sent.
    if (!users || !areas || !EnvironmentManager::IsInOwnDungeon() ||
        !areas->GetArea(GameAreas::PvPRaids).IsAvailable()) {
        return;
    }
    StartRoutine(users->UpdateUserState(faction));
}

engine::Routine OnlineServiceManager::LogInToGameServer() {
    auto* users = GetService<AppServer::UserService>();
    if (!users) {
        co_return;
    }
    co_await users->Login();
    // The log-in brings the chest's state along, so GetCurrentChestUnlockDate has a value before
    // any chest is opened.
    m_mostRecentOpenChestResult = users->AttackChestStatusOnLogin();
}

OnlineServiceManager::TessixNetwork OnlineServiceManager::GetTessixNetwork() const {
    const auto* config = m_tessixServer ? m_tessixServer->GetConnectionConfig() : nullptr;
    if (!config) {
        return TessixNetwork::None;
    }
    std::string url = config->ServerURL;
    // The cast to unsigned char matters: std::tolower is undefined for negative values other than
    // EOF, which a plain char can hold.
    std::transform(url.begin(), url.end(), url.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The words are tried in this order, anywhere in the address, and the first hit wins: an
    // address with both "test" and "prod" in it counts as Test.
    for (const auto& [word, network] :
         {std::pair{"test", TessixNetwork::Test}, std::pair{"staging", TessixNetwork::Staging},
          std::pair{"prod", TessixNetwork::Prod}}) {
        if (url.find(word) != std::string::npos) {
            return network;
        }
    }
    return TessixNetwork::None;
}

// Only the fact of the registration is stored; the string is not used.
void OnlineServiceManager::OnDeviceRegisteredForPushNotifications(const std::string& /*pushString*/) {
    Vorlan::KeyValueStorage::SetValue(s_hasRegisteredForPushKey, true);
}

// Comes from the last result received. Until there is one the timestamp is 0, the start of 1970.
DateTime OnlineServiceManager::GetCurrentChestUnlockDate() const {
    return Vorlan::Tessix::Helpers::EpochTimeToUTCTime(m_mostRecentOpenChestResult.UnlockTimestamp);
}

// Returns null without an event service, so callers must test the operation before waiting on it.
// Otherwise the caller and the routine started here share one operation: the routine remembers the
// chest's new state while the caller can follow the same call.
EventService::Operation<EventService::OpenChestResult> OnlineServiceManager::AttemptToOpenChest(std::int64_t eventId,
                                                                                                int cooldownSeconds) {
    EventService* events = GetEventService();
    if (!events) {
        return nullptr;
    }
    auto operation = events->OpenChest(eventId, cooldownSeconds);
    StartRoutine(ProcessOpenChestOperation(operation));
    return operation;
}

engine::Routine
OnlineServiceManager::ProcessOpenChestOperation(EventService::Operation<EventService::OpenChestResult> operation) {
    // The operation was taken by value, so it survives this wait even if the caller has dropped
    // its own pointer.
    co_await AppServer::BasicAsyncOperation::RetryableWait(operation, true);
    m_mostRecentOpenChestResult = operation->Data();
}

engine::RoutineHandle OnlineServiceManager::GoRaiding(std::vector<std::shared_ptr<Character>> selectedDefenders,
                                                      std::vector<std::shared_ptr<SpellCard>> selectedSpellCards) {
    const auto attacks = PVPAttackRaidManager::Instance();
    if (!attacks) {
        return {};
    }
    // The tournament is read once, at the start, and the raid is given that id. Without an attack
    // manager the handle returned is empty.
    const std::int64_t eventId = LeaderboardEventManager::CurrentTournamentID();
    return StartRoutine(attacks->GoRaiding(eventId, std::move(selectedDefenders), std::move(selectedSpellCards)));
}

PVEEventRaidManager* OnlineServiceManager::GetEventRaidManager() const {
    return ManagerCollection::Get<PVEEventRaidManager>().Get();
}

engine::RoutineHandle OnlineServiceManager::GoEventing(std::vector<std::shared_ptr<Character>> selectedDefenders,
                                                       std::vector<std::shared_ptr<SpellCard>> selectedSpellCards) {
    PVEEventRaidManager* events = GetEventRaidManager();
    if (!events) {
        return {};
    }
    const std::int64_t eventId = SpecialLeaderboardEventManager::CurrentSpecialEventID();
    Vorlan::ZVKLog::Info("Special event ID start: {0}", eventId);
    return StartRoutine(events->GoEventing(eventId, std::move(selectedDefenders), std::move(selectedSpellCards)));
}

void OnlineServiceManager::Forfeit() {
    const auto raids = ManagerCollection::Get<RaidManager>();
    const PVPRaid* raid = raids ? raids->GetCurrentPvPRaid() : nullptr;
    // Only a raid against a player can be forfeited here; with no raid, or one marked as PvE,
    // nothing happens.
    if (raid && !raid->IsPvE()) {
        if (const auto attacks = PVPAttackRaidManager::Instance()) {
            attacks->Forfeit();
        }
    }
}

// Undoes what Initialise registered. The listeners and the static reconnection callbacks refer to
// this object and must not stay behind when it goes.
void OnlineServiceManager::Shutdown() {
    if (m_remoteConfigManager) {
        m_remoteConfigManager->Shutdown();
    }
    if (m_tessixServer) {
        m_tessixServer->ReadyStateChanged.RemoveAll(this);
    }
    NetworkState::NetworkStateChanged().RemoveAll(this);
    AppServer::BasicAsyncOperation::SetReconnection({});
}

// False also when there is no user service. LogIn and Reconnect use this to tell whether the game
// server's log-in is done.
bool OnlineServiceManager::IsDedicatedServerConnected() const {
    const auto* users = GetService<AppServer::UserService>();
    return users && users->IsLoggedIn();
}

// The raw pointer does not keep the user alive, so use it at once and do not store it.
const Vorlan::Tessix::User* OnlineServiceManager::CurrentTessixUser() const {
    const auto* users = GetTessixService<Vorlan::Tessix::Services::UserService>();
    return users ? users->CurrentUser().get() : nullptr;
}

void OnlineServiceManager::ConnectToTessix() {
    if (m_isConnecting) {
        return;
    }
    // A device that names no platform stays offline, and nothing waits on it.
    if (m_tessixServer && m_tessixServer->HasPlatform() && !m_tessixServer->IsReady()) {
        // Set before Connect, whose state change is handled by TessixStateChanged. In the other
        // order, a change reported during the call would be overwritten with GoingOnline.
        m_onlineState = OnlineState::GoingOnline;
        m_tessixServer->Connect();
    }
    Vorlan::PushNotifications::Instance().RegisterDevice();
    m_isConnecting = true;
}

void OnlineServiceManager::ForceNewLogin() {
    if (auto* users = GetTessixService<Vorlan::Tessix::Services::UserService>()) {
        users->Logout();
    }
    // While the platform connection stands, a new log-in is enough. Otherwise a connection is
    // needed first, and TessixStateChanged starts the log-in once the client is ready.
    if (m_onlineState == OnlineState::Online) {
        StartRoutine(LogIn());
    } else {
        ConnectToTessix();
    }
}

void OnlineServiceManager::TessixStateChanged(Vorlan::Tessix::TessixManager& tessix, bool isReady) {
    // The state follows the client's flag as it is now, which a listener before this one may have changed.
    m_onlineState = tessix.IsReady() ? OnlineState::Online : OnlineState::Offline;
    // The address is refreshed before LogIn starts, since that routine goes on to the game server.
    if (isReady && m_appServer) {
        m_appServer->RefreshServerAddress();
    }
    Vorlan::ZVKLog::Info("TessixStateChanged: {0}", isReady);
    if (isReady) {
        StartRoutine(LogIn());
    }
    OnTessixNetworkStateChanged.Raise(isReady);
    if (auto* time = GetTessixService<Vorlan::Tessix::Services::TimeService>(); isReady && time) {
        time->Synchronise(false);
    }
}

engine::Routine OnlineServiceManager::LogIn() {
    TessixLoginRequest request;
    co_await request.Run(*m_tessixServer, LOGIN_TIMEOUT);
    // Set anew by each log-in, so a ban noted earlier is cleared when a later attempt does not
    // report one.
    m_banned = request.Error() == Vorlan::Tessix::Error::UserBanned;
    // A session that already holds is kept: no second log-in is sent and the services are not
    // refreshed again.
    if (IsDedicatedServerConnected()) {
        co_return;
    }
    co_await LogInToGameServer();
    RefreshServicesImmediately();
}

engine::Routine OnlineServiceManager::Reconnect() {
    auto* users = GetService<AppServer::UserService>();
    if (users) {
        // Must come before the new log-in. If the service still counted as logged in, LogIn would
        // return before reaching the game server, and the second wait below would end at once.
        users->MarkLoggedOut();
    }
    ForceNewLogin();
    // The log-in that ForceNewLogin starts ends with the game server's; each stage waits at most the time-out.
    const double platformDeadline = engine::Time::UnscaledNow() + LOGIN_TIMEOUT;
    co_await engine::Until(
        [this, platformDeadline] { return LoggedIntoTessix() || engine::Time::UnscaledNow() > platformDeadline; });
    // Counted from the end of the first wait, so the two together can take up to twice
    // LOGIN_TIMEOUT.
    const double serverDeadline = engine::Time::UnscaledNow() + LOGIN_TIMEOUT;
    co_await engine::Until([this, serverDeadline] {
        return IsDedicatedServerConnected() || engine::Time::UnscaledNow() > serverDeadline;
    });
    // Running out of time is only logged; the routine ends normally, and whoever awaits it goes on
    // in either case.
    if (!IsDedicatedServerConnected()) {
        Vorlan::ZVKLog::Warning("The game server's log-in did not come back in time");
    }
}

void OnlineServiceManager::InternetStateChanged(NetworkState::Status status) {
    Vorlan::ZVKLog::Info("InternetStateChanged: {0}", status);
    // Listeners get a plain flag: every status but Online reaches them as false.
    OnInternetStateChanged.Raise(status == NetworkState::Status::Online);
}

} // namespace vusk::game
