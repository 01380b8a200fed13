#pragma once

#include "base/Enum.h"
#include "vorlan/tessix/AsyncTessixOperation.h"
#include "vorlan/tessix/OnlineService.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vusk::Vorlan::Tessix::Services {

class UserService;

/// One private dictionary for each player, that only its owner reads: kept here in the stored preferences, written
/// to the platform with a version, read back from it, and with conflicts between the two resolved for either side.
class PrivateUserStateService final : public OnlineService {
public:
    VUSK_NESTED_ENUM(SyncState, LocalOnly, UpToDate, ConflictedLocal, ConflictedServer);
    VUSK_NESTED_ENUM(ResolveChoice, Client, Server);

    static constexpr const char* LoadURL = "/user/state/load";
    static constexpr const char* UpdateURL = "/user/state/update";
    static constexpr const char* ResolveURL = "/user/state/resolve";
    static constexpr const char* StorageCurrentDataKey = "tesx:us:curr";
    static constexpr const char* StorageCurrentDataVersionKey = "tesx:us:ver";
    static constexpr const char* StorageCurrentSyncKey = "tesx:us:synced";

    struct SynchroniseResult {
        bool Success = false;
        SyncState State = SyncState::LocalOnly;
        JsonObject LocalData;
        JsonObject ServerData;
    };
    using SynchroniseFinished = std::function<void(bool, SyncState, const JsonObject&, const JsonObject&)>;
    using Operation = std::shared_ptr<AsyncTessixOperation<std::optional<SynchroniseResult>>>;

    SyncState CurrentSyncState() const { return m_currentSyncState; }
    const JsonObject& LocalData() const { return m_localUserState; }
    const std::string& LocalDataKey() const { return m_localUserStateKey; }
    /// What the platform held at the last conflict; empty when there was none.
    const JsonObject& ServerData() const;

    void SetUserStateData(const std::string& key, JsonValue value);
    void DeleteUserStateData(const std::string& key);
    /// Null when the key is not there.
    const JsonValue* GetUserStateData(const std::string& key) const;

    /// Sends unconfirmed changes first; otherwise, or with `force` after forgetting the local copy, reads the
    /// platform's.
    Operation Synchronise(SynchroniseFinished syncFinishedAction = nullptr, bool force = false);
    /// Ends a conflict: the platform's copy wins at once, or the local one is sent as the successor of the platform's.
    Operation Resolve(ResolveChoice resolveAction, SynchroniseFinished syncFinishedAction = nullptr);
    void StoreLocalDataLocally();

    void Start(IRequestManager& requestManager, IOnlineServiceManager& serviceManager) override;

private:
    bool AllInSync() const;
    void LoadLocalCopy();
    Operation Write(const char* url, const std::string& version, SynchroniseFinished finished);
    void OnRead(Request& request, const Operation& operation, const SynchroniseFinished& finished);
    void OnWritten(Request& request, const Operation& operation, const SynchroniseFinished& finished);
    void Finish(bool success, const Operation& operation, const SynchroniseFinished& finished);

    JsonObject m_localUserState;
    std::string m_localUserStateKey;
    std::optional<JsonObject> m_serverUserState;
    std::string m_serverUserStateKey;
    UserService* m_userService = nullptr;
    int m_dataRevisionInMemory = 0;
    int m_dataRevisionOnDisc = 0;
    int m_dataRevisionConfirmedServer = 0;
    bool m_autoAcceptRemoteWhenDataSynced = true;
    SyncState m_currentSyncState = SyncState::LocalOnly;
};

/// One short state text that a player publishes for others to read, with the player's faction when there is one.
struct PublicUserState {
    std::int64_t UserID = 0;
    std::string State;
    /// Seconds since the program started.
    double LastReadTime = 0;

    double TimeSinceLastRead() const;
    std::string ToString() const;
};

/// Publishes the current player's state text and reads others', keeping what it read.
class PublicUserStateService final : public OnlineService {
public:
    static constexpr const char* UpdateURL = "/public/user/state/update";
    static constexpr const char* GetURL = "/public/user/state/get";

    using StateRef = std::shared_ptr<PublicUserState>;
    using SetOperation = std::shared_ptr<AsyncTessixOperation<bool>>;
    using FetchOperation = std::shared_ptr<AsyncTessixOperation<std::optional<std::vector<StateRef>>>>;
    using FetchCallback = std::function<void(bool, const std::optional<std::vector<StateRef>>&)>;

    /// `faction` is the game's faction number; 0, no faction, sends none.
    SetOperation SetCurrentUserState(const std::string& newUserState, int faction,
                                     std::function<void(bool)> onCompleteCallback = nullptr);
    FetchOperation FetchStates(const std::vector<std::int64_t>& userIDs, FetchCallback onStatesRetrieved = nullptr);
    /// Null without a current player.
    FetchOperation FetchCurrentUserState(FetchCallback onStateRetrieved = nullptr);
    /// The same object for every caller, so earlier answers see later reads.
    StateRef GetState(std::int64_t userID) const;
    StateRef GetCurrentUserState() const;

    void Start(IRequestManager& requestManager, IOnlineServiceManager& serviceManager) override;

private:
    StateRef UpdateCache(std::int64_t userID, const std::string& state);

    std::map<std::int64_t, StateRef> m_states;
    UserService* m_userService = nullptr;
};

} // namespace vusk::Vorlan::Tessix::Services
