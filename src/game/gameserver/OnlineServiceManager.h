#pragma once

#include "engine/scene/Component.h"
#include "game/app/managers/IInitialised.h"
#include "game/pvp/factions/Faction.h"
#include "vorlan/core/NetworkState.h"
#include "vorlan/tessix/services/User.h"

namespace vusk::game {

class EventRaidManager;
class RemoteConfigManager;

/// The one front through which the game reaches the online platform and its own server.
class OnlineServiceManager final : public engine::Component, public IInitialised {
public:
    VUSK_NESTED_ENUM(OnlineState, Offline, GoingOnline, Online);

    /// A fresh reading may raise OnInternetStateChanged before it returns.
    bool IsInternetConnected(bool useCachedValue) const;

    RemoteConfigManager& GetRemoteConfigManager() const { return *m_remoteConfigManager; }
    // TODO(gameserver): hold the event raid manager once events exist. Null until then.
    EventRaidManager* GetEventRaidManager() const { return nullptr; }
    // TODO(tessix): the account of the platform's user service, once there is a platform client. Null until then.
    const Vorlan::Tessix::User* CurrentTessixUser() const { return nullptr; }

    // TODO(gameserver): connect and log in. Until then both servers are out of reach.
    OnlineState State() const { return OnlineState::Offline; }
    bool IsTessixConnected() const { return State() == OnlineState::Online; }
    bool LoggedIntoTessix() const { return false; }
    bool IsDedicatedServerConnected() const { return false; }
    void ConnectToTessix() {}
    void ForceNewLogin() {}
    void ConsiderRefreshingServices() {}
    void RefreshServicesImmediately() {}
    void QueueSubmitDungeon() {}
    // TODO(gameserver): send the dungeon with the player's faction, once there is a server to send it to.
    void SubmitDungeonState(Faction /*faction*/) {}

    void Initialise() override;
    void Shutdown() override;

    Event<bool> OnInternetStateChanged;
    Event<bool> OnTessixNetworkStateChanged;
    // TODO(gameserver): raised after each periodic refresh of the online services, once they refresh.
    Event<> OnServicesRefreshed;

private:
    void InternetStateChanged(Vorlan::NetworkState::Status status);

    engine::Ref<RemoteConfigManager> m_remoteConfigManager;
};

} // namespace vusk::game
