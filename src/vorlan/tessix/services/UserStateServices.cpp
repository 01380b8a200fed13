#include "vorlan/tessix/services/UserStateServices.h"

#include "base/Format.h"
#include "base/Json.h"
#include "engine/Engine.h"
#include "engine/device/IPreferences.h"
#include "vorlan/tessix/IRequestManager.h"
#include "vorlan/tessix/Request.h"
#include "vorlan/tessix/services/UserService.h"

namespace vusk::Vorlan::Tessix {

std::unique_ptr<OnlineService> MakePrivateUserStateService() {
    return std::make_unique<Services::PrivateUserStateService>();
}

std::unique_ptr<OnlineService> MakePublicUserStateService() {
    return std::make_unique<Services::PublicUserStateService>();
}

} // namespace vusk::Vorlan::Tessix

namespace vusk::Vorlan::Tessix::Services {
namespace {

engine::IPreferences& Preferences() {
    return engine::Service<engine::IPreferences>();
}

double SecondsSinceStart() {
    return RealTimeSinceStart();
}

} // namespace

// ---- The private state ----

const JsonObject& PrivateUserStateService::ServerData() const {
    static const JsonObject none;
    return m_serverUserState ? *m_serverUserState : none;
}

void PrivateUserStateService::SetUserStateData(const std::string& key, JsonValue value) {
    m_localUserState.insert_or_assign(key, std::move(value));
    // However many changes there are, the memory runs at most one revision ahead of the stored copy.
    if (m_dataRevisionInMemory == m_dataRevisionOnDisc) {
        ++m_dataRevisionInMemory;
    }
}

void PrivateUserStateService::DeleteUserStateData(const std::string& key) {
    m_localUserState.erase(key);
    if (m_dataRevisionInMemory == m_dataRevisionOnDisc) {
        ++m_dataRevisionInMemory;
    }
}

const JsonValue* PrivateUserStateService::GetUserStateData(const std::string& key) const {
    return m_localUserState.Find(key);
}

bool PrivateUserStateService::AllInSync() const {
    return m_dataRevisionInMemory == m_dataRevisionOnDisc && m_dataRevisionOnDisc == m_dataRevisionConfirmedServer;
}

void PrivateUserStateService::StoreLocalDataLocally() {
    engine::IPreferences& preferences = Preferences();
    preferences.SetString(StorageCurrentDataVersionKey, m_localUserStateKey);
    if (m_dataRevisionInMemory != m_dataRevisionOnDisc) {
        preferences.SetString(StorageCurrentDataKey, JSON::Serialise(m_localUserState));
        m_dataRevisionOnDisc = m_dataRevisionInMemory;
    }
    preferences.SetInt(StorageCurrentSyncKey, m_dataRevisionOnDisc == m_dataRevisionConfirmedServer ? 1 : 0);
}

void PrivateUserStateService::Start(IRequestManager& requestManager, IOnlineServiceManager& serviceManager) {
    OnlineService::Start(requestManager, serviceManager);
    m_currentSyncState = SyncState::LocalOnly;
    m_userService = serviceManager.GetService<UserService>();
    m_localUserState.clear();
    m_localUserStateKey.clear();
    m_serverUserState.reset();
    m_serverUserStateKey.clear();
    m_dataRevisionInMemory = m_dataRevisionOnDisc = m_dataRevisionConfirmedServer = 0;
    LoadLocalCopy();
}

void PrivateUserStateService::LoadLocalCopy() {
    const engine::IPreferences& preferences = Preferences();
    const std::string version = preferences.GetString(StorageCurrentDataVersionKey);
    const int synced = preferences.GetInt(StorageCurrentSyncKey, 0);
    const std::string data = preferences.GetString(StorageCurrentDataKey);
    if (data.empty()) {
        return;
    }
    m_localUserStateKey = version;
    const JsonValue parsed = JSON::Deserialise(data);
    m_localUserState = parsed.AsObject() ? *parsed.AsObject() : JsonObject();
    // Unconfirmed data runs one revision ahead of the platform, so the next synchronisation sends it.
    m_dataRevisionInMemory = m_dataRevisionOnDisc = synced == 1 ? 0 : 1;
}

PrivateUserStateService::Operation PrivateUserStateService::Synchronise(SynchroniseFinished syncFinishedAction,
                                                                        bool force) {
    m_currentSyncState = SyncState::LocalOnly;
    if (force) {
        m_localUserState.clear();
        m_localUserStateKey.clear();
    } else if (!AllInSync()) {
        return Write(UpdateURL, m_localUserStateKey, std::move(syncFinishedAction));
    }
    auto request = Request::Make(LoadURL, m_userService ? m_userService->CurrentUser() : nullptr);
    request->SetArgument("state", "");
    auto operation = AsyncTessixOperation<std::optional<SynchroniseResult>>::Make(request);
    request->SetCompleteCallback([this, operation, finished = std::move(syncFinishedAction)](Request& done) {
        OnRead(done, operation, finished);
    });
    m_requestManager->SendRequest(request);
    return operation;
}

PrivateUserStateService::Operation PrivateUserStateService::Write(const char* url, const std::string& version,
                                                                  SynchroniseFinished finished) {
    StoreLocalDataLocally();
    auto request = Request::Make(url, m_userService ? m_userService->CurrentUser() : nullptr);
    JsonObject state;
    state.insert_or_assign("version", version);
    state.insert_or_assign("data", m_localUserState);
    request->SetArgument("state", std::move(state));
    // The operation stands on its own: a write that a later one overtook completes without a result.
    auto operation = AsyncTessixOperation<std::optional<SynchroniseResult>>::Make(nullptr);
    request->SetCompleteCallback(
        [this, operation, finished = std::move(finished)](Request& done) { OnWritten(done, operation, finished); });
    m_requestManager->SendRequest(request);
    return operation;
}

void PrivateUserStateService::Finish(bool success, const Operation& operation, const SynchroniseFinished& finished) {
    SynchroniseResult result{success, m_currentSyncState, m_localUserState, ServerData()};
    operation->Complete(result);
    if (finished) {
        finished(success, result.State, result.LocalData, result.ServerData);
    }
}

void PrivateUserStateService::OnRead(Request& request, const Operation& operation,
                                     const SynchroniseFinished& finished) {
    const int onDisc = m_dataRevisionOnDisc;
    if (!request.IsSuccessful() || !request.ResponseData()) {
        Finish(false, operation, finished);
        return;
    }
    const JsonValue* state = request.ResponseData()->Find("state");
    if (!state || !state->AsObject()) {
        Finish(false, operation, finished);
        return;
    }
    const auto version = (*state)["version"].AsString();
    const JsonObject* data = (*state)["data"].AsObject();
    if (!version || !data) {
        m_currentSyncState = m_localUserState.empty() ? SyncState::UpToDate : SyncState::ConflictedLocal;
        Finish(m_localUserState.empty(), operation, finished);
        return;
    }
    const bool autoAccept = m_autoAcceptRemoteWhenDataSynced && m_serverUserStateKey != m_localUserStateKey &&
                            m_dataRevisionInMemory == onDisc && onDisc == m_dataRevisionConfirmedServer;
    if (m_localUserState.empty() || autoAccept) {
        m_localUserState = *data;
        m_localUserStateKey = *version;
        m_dataRevisionInMemory = 1;
        m_dataRevisionOnDisc = 0;
        m_dataRevisionConfirmedServer = 1;
        StoreLocalDataLocally();
        m_currentSyncState = SyncState::UpToDate;
        Finish(true, operation, finished);
        return;
    }
    if (*version == m_localUserStateKey) {
        m_currentSyncState = SyncState::UpToDate;
        Finish(true, operation, finished);
        return;
    }
    m_serverUserState = *data;
    m_serverUserStateKey = *version;
    m_currentSyncState = SyncState::ConflictedLocal;
    Finish(false, operation, finished);
}

void PrivateUserStateService::OnWritten(Request& request, const Operation& operation,
                                        const SynchroniseFinished& finished) {
    const int onDisc = m_dataRevisionOnDisc;
    if (m_dataRevisionConfirmedServer >= onDisc) {
        // A later write's answer already confirmed what this one sent.
        operation->Complete(std::nullopt);
        return;
    }
    if (!request.IsSuccessful() || !request.ResponseData()) {
        m_currentSyncState = SyncState::LocalOnly;
        Finish(false, operation, finished);
        return;
    }
    const JsonValue reply(*request.ResponseData());
    if (const auto version = reply["state"]["version"].AsString(); version && reply["state"].AsObject()) {
        m_dataRevisionConfirmedServer = onDisc;
        m_localUserStateKey = *version;
        StoreLocalDataLocally();
        m_currentSyncState = SyncState::UpToDate;
        Finish(true, operation, finished);
        return;
    }
    const JsonValue& conflict = reply["conflict"];
    m_serverUserStateKey = conflict["version"].AsString().value_or("");
    m_serverUserState =
        conflict["data"].AsObject() ? std::optional<JsonObject>(*conflict["data"].AsObject()) : std::nullopt;
    m_currentSyncState = SyncState::ConflictedServer;
    Finish(false, operation, finished);
}

PrivateUserStateService::Operation PrivateUserStateService::Resolve(ResolveChoice resolveAction,
                                                                    SynchroniseFinished syncFinishedAction) {
    if (resolveAction != ResolveChoice::Server) {
        return Write(ResolveURL, m_serverUserStateKey, std::move(syncFinishedAction));
    }
    m_localUserState = m_serverUserState ? *m_serverUserState : JsonObject();
    m_localUserStateKey = m_serverUserStateKey;
    m_dataRevisionInMemory = m_dataRevisionConfirmedServer = m_dataRevisionOnDisc + 1;
    StoreLocalDataLocally();
    m_serverUserState.reset();
    m_serverUserStateKey.clear();
    m_currentSyncState = SyncState::UpToDate;
    auto operation = AsyncTessixOperation<std::optional<SynchroniseResult>>::Make(nullptr);
    Finish(true, operation, syncFinishedAction);
    return operation;
}

// ---- The public state ----

double PublicUserState::TimeSinceLastRead() const {
    return SecondsSinceStart() - LastReadTime;
}

std::string PublicUserState::ToString() const {
    return Format("[PublicUserState: UserID={0}, State={1}, TimeSinceLastRead={2}]", UserID, State,
                  TimeSinceLastRead());
}

void PublicUserStateService::Start(IRequestManager& requestManager, IOnlineServiceManager& serviceManager) {
    OnlineService::Start(requestManager, serviceManager);
    m_userService = serviceManager.GetService<UserService>();
}

PublicUserStateService::SetOperation
PublicUserStateService::SetCurrentUserState(const std::string& newUserState, int faction,
                                            std::function<void(bool)> onCompleteCallback) {
    auto request = Request::Make(UpdateURL, m_userService ? m_userService->CurrentUser() : nullptr);
    request->SetArgument("state", newUserState);
    if (faction != 0) {
        request->SetArgument("fac", faction);
    }
    auto operation = AsyncTessixOperation<bool>::Make(request);
    request->SetCompleteCallback(
        [this, operation, newUserState, callback = std::move(onCompleteCallback)](Request& done) {
            // The player who is current when the answer comes is the one whose state it was.
            if (done.IsSuccessful() && m_userService && m_userService->CurrentUser()) {
                UpdateCache(m_userService->CurrentUser()->TessixID(), newUserState);
            }
            operation->Complete(done.IsSuccessful());
            if (callback) {
                callback(done.IsSuccessful());
            }
        });
    m_requestManager->SendRequest(request);
    return operation;
}

PublicUserStateService::FetchOperation PublicUserStateService::FetchStates(const std::vector<std::int64_t>& userIDs,
                                                                           FetchCallback onStatesRetrieved) {
    auto request = Request::Make(GetURL);
    request->RequiresSession = false;
    JsonArray users;
    for (const std::int64_t id : userIDs) {
        users.emplace_back(id);
    }
    request->SetArgument("users", std::move(users));
    auto operation = AsyncTessixOperation<std::optional<std::vector<StateRef>>>::Make(request);
    request->SetCompleteCallback([this, operation, callback = std::move(onStatesRetrieved)](Request& done) {
        std::optional<std::vector<StateRef>> states;
        if (done.IsSuccessful()) {
            states.emplace();
            const JsonValue* list = done.ResponseData() ? done.ResponseData()->Find("states") : nullptr;
            if (list && list->AsArray()) {
                for (const JsonValue& element : *list->AsArray()) {
                    const auto id = element["id"].AsInt64();
                    const auto state = element["state"].AsString();
                    if (element.AsObject() && id && state) {
                        states->push_back(UpdateCache(*id, *state));
                    }
                }
            }
        }
        if (callback) {
            callback(done.IsSuccessful(), states);
        }
        operation->Complete(states);
    });
    m_requestManager->SendRequest(request);
    return operation;
}

PublicUserStateService::FetchOperation PublicUserStateService::FetchCurrentUserState(FetchCallback onStateRetrieved) {
    if (!m_userService || !m_userService->CurrentUser()) {
        return nullptr;
    }
    return FetchStates({m_userService->CurrentUser()->TessixID()}, std::move(onStateRetrieved));
}

PublicUserStateService::StateRef PublicUserStateService::GetState(std::int64_t userID) const {
    const auto found = m_states.find(userID);
    return found == m_states.end() ? nullptr : found->second;
}

PublicUserStateService::StateRef PublicUserStateService::GetCurrentUserState() const {
    if (!m_userService || !m_userService->CurrentUser()) {
        return nullptr;
    }
    return GetState(m_userService->CurrentUser()->TessixID());
}

PublicUserStateService::StateRef PublicUserStateService::UpdateCache(std::int64_t userID, const std::string& state) {
    StateRef& entry = m_states[userID];
    if (!entry) {
        entry = std::make_shared<PublicUserState>();
        entry->UserID = userID;
    }
    entry->LastReadTime = SecondsSinceStart();
    entry->State = state;
    return entry;
}

} // namespace vusk::Vorlan::Tessix::Services
