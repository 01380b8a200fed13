#pragma once

#include "base/DateTime.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/app/managers/IInitialised.h"
#include "game/gameserver/EventService.h"
#include "game/gameserver/ServerManager.h"
#include "game/pvp/factions/Faction.h"
#include "vorlan/core/NetworkState.h"
#include "vorlan/tessix/TessixManager.h"
#include "vorlan/tessix/services/User.h"

namespace vusk::game {

class Character;
class PVEEventRaidManager;
class SpellCard;
class OnlineServiceRefresher;
class RemoteConfigManager;
class ServerManager;

/// The one front through which the game reaches the online platform and its own server.
class OnlineServiceManager final : public engine::Component, public IInitialised {
public:
    VUSK_NESTED_ENUM(OnlineState, Offline, GoingOnline, Online);
    VUSK_NESTED_ENUM(TessixNetwork, None, Test, Staging, Prod);

    /// The store key that says the device has a push token.
    static constexpr const char* s_hasRegisteredForPushKey = "vusk:push:registered";

    static void Describe(engine::Type<OnlineServiceManager>& type);

    /// Seconds that a platform log-in waits at most for the client, for another log-in and for a provider.
    static constexpr float LOGIN_TIMEOUT = 10;

    /// A fresh reading may raise OnInternetStateChanged before it returns.
    bool IsInternetConnected(bool useCachedValue) const;

    RemoteConfigManager& GetRemoteConfigManager() const { return *m_remoteConfigManager; }
    /// The refresher on the hub's own object; null in a hub built without one.
    OnlineServiceRefresher* Refresher() const;
    /// The special event's runs; null in a game without them.
    PVEEventRaidManager* GetEventRaidManager() const;
    /// The platform's current user; null while nobody is logged in.
    const Vorlan::Tessix::User* CurrentTessixUser() const;

    /// Online once the platform client is ready; that says nothing of a log-in.
    OnlineState State() const { return m_onlineState; }
    bool IsTessixConnected() const { return State() == OnlineState::Online; }
    bool LoggedIntoTessix() const { return CurrentTessixUser() != nullptr; }
    /// Whether the game server's last log-in or upload gave a user.
    bool IsDedicatedServerConnected() const;
    /// Starts the platform client, on the first call only: it keeps itself connected from then on.
    void ConnectToTessix();
    /// Logs the platform's user out; the next log-in follows the platform client's next ready state.
    void ForceNewLogin();

    /// The platform client; null when the hub has none.
    Vorlan::Tessix::TessixManager* Tessix() const { return m_tessixServer.Get(); }
    /// A platform service, or null when the client has none of that type.
    template <class T>
    T* GetTessixService() const {
        return m_tessixServer ? m_tessixServer->GetService<T>() : nullptr;
    }
    /// The game server's client; null when the hub has none.
    ServerManager* AppServerManager() const { return m_appServer.Get(); }
    /// A game-server service, or null when there is none of that type.
    template <class T>
    T* GetService() const;
    /// The game server's event calls; null without a game server.
    EventService* GetEventService() const { return GetService<EventService>(); }
    /// Which of the platform's networks the client speaks to, by its address.
    TessixNetwork Network() const { return GetTessixNetwork(); }
    TessixNetwork GetTessixNetwork() const;
    bool DeviceRegisteredForPushNotifications() const { return true; }
    void OnDeviceRegisteredForPushNotifications(const std::string& pushString);
    /// When the attack chest unlocks, as the game server last said.
    DateTime GetCurrentChestUnlockDate() const;
    const EventService::OpenChestResult& MostRecentOpenChestResult() const { return m_mostRecentOpenChestResult; }
    /// Asks the game server to open the attack chest, and keeps what it says of the chest.
    EventService::Operation<EventService::OpenChestResult> AttemptToOpenChest(std::int64_t eventId,
                                                                              int cooldownSeconds);
    /// Starts an attack in the current tournament; the handle ends with it.
    engine::RoutineHandle GoRaiding(std::vector<std::shared_ptr<Character>> selectedDefenders,
                                    std::vector<std::shared_ptr<SpellCard>> selectedSpellCards);
    /// Starts an assault of the current special event; the handle ends with it.
    engine::RoutineHandle GoEventing(std::vector<std::shared_ptr<Character>> selectedDefenders,
                                     std::vector<std::shared_ptr<SpellCard>> selectedSpellCards);
    /// Gives up an attack on another player; an event's assault is not given up here.
    void Forfeit();
    /// Whether the platform's last log-in said that the player is banned.
    bool IsBanned() const { return m_banned; }
    /// A run of the refresher once its delay has passed; every tap asks for one.
    void ConsiderRefreshingServices();
    /// A run of the refresher now, unless one is going.
    void RefreshServicesImmediately();
    /// The dungeon goes to the server a few seconds later, once for any number of requests in between.
    void QueueSubmitDungeon();
    /// Logs in to the game server as the platform's current user.
    engine::Routine LogInToGameServer();
    /// Uploads the player's dungeon with `faction`, while the player is in it and has reached attacks on others;
    /// otherwise nothing.
    void SubmitDungeonState(Faction faction);

    void Initialise() override;
    void Shutdown() override;

    Event<bool> OnInternetStateChanged;
    Event<bool> OnTessixNetworkStateChanged;

private:
    void InternetStateChanged(Vorlan::NetworkState::Status status);
    void TessixStateChanged(Vorlan::Tessix::TessixManager& tessix, bool isReady);
    /// Logs the platform user in, each time the platform client becomes ready.
    engine::Routine LogIn();
    /// After the game server refused a session: a new platform log-in, then the game server's, each bounded by the
    /// log-in time-out.
    engine::Routine Reconnect();
    engine::Routine ProcessOpenChestOperation(EventService::Operation<EventService::OpenChestResult> operation);

    engine::Ref<Vorlan::Tessix::TessixManager> m_tessixServer;
    engine::Ref<RemoteConfigManager> m_remoteConfigManager;
    engine::Ref<OnlineServiceRefresher> m_refresher;
    engine::Ref<ServerManager> m_appServer;
    /// The scene of the request-failed popup, loaded beside the others at the start for the whole run.
    std::string m_requestFailedPopupScene;
    OnlineState m_onlineState = OnlineState::Offline;
    bool m_isConnecting = false;
    bool m_banned = false;
    EventService::OpenChestResult m_mostRecentOpenChestResult;
};

template <class T>
T* OnlineServiceManager::GetService() const {
    return m_appServer ? m_appServer->template GetService<T>() : nullptr;
}

} // namespace vusk::game
