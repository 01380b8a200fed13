/*
 * Keeps the player's session with the social network as a state machine and runs queued requests
 * against it. Callers add requests to one shared list; the states start them, complete them, or
 * take a queued initialisation or login as the reason to move on. A state asks for a move by
 * setting its Next pointer, often from a network callback, and OnUpdate carries the move out. From
 * start the path goes through initialisation and login to fetching the user's data, and then to
 * the logged-in state, where requests are begun. Failures pass through an error state, which fails
 * what is still open and returns to waiting for a login.
 */
#include "vorlan/social/FacebookManager.h"

#include "base/Format.h"
#include "base/Json.h"
#include "engine/Engine.h"
#include "engine/content/Type.h"
#include "engine/render/Screen.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "vorlan/core/Screenshot.h"
#include "vorlan/core/Singleton.h"
#include "vorlan/core/ZVKLog.h"

#include <algorithm>
#include <cmath>

namespace vusk::Vorlan {

using RequestType = FacebookRequest::RequestType;

// A missing ID or picture address is written as empty text.
std::string FacebookFriend::ToString() const {
    return Format("[FacebookFriend: Name={0}, ID={1}, PictureURL={2}]", Name, ID.value_or(""), PictureURL.value_or(""));
}

// ---- The states ----

class FacebookManager::StateBase {
public:
    explicit StateBase(FacebookManager& owner) : m_owner(owner) {}
    virtual ~StateBase() = default;

    // Clears Next, since a state can be entered again and would otherwise leave at once by its
    // last move. An override must call this before it sets Next or starts a network call, or a
    // move set by then would be lost.
    virtual void Enter() {
        Next = nullptr;
        if (m_owner.m_debugLogging) {
            ZVKLog::Debug("FBStateMachine, Entering: {0}", Name());
        }
    }
    virtual void Exit() {}
    // Overrides call this too, so completed requests leave the list whichever state is current.
    virtual void Update() { m_owner.DropCompleted(); }
    virtual std::string Name() const = 0;

    // Where to go next, or null to stay. OnUpdate acts on it, so setting it from a callback does
    // not change the state there and then.
    StateBase* Next = nullptr;

protected:
    FacebookManager& m_owner;
};

// Waits until there is a reason to initialise. A queued login counts as one as well, so a caller
// may ask for a login without initialising first.
class FacebookManager::StatePreInit final : public StateBase {
public:
    using StateBase::StateBase;
    std::string Name() const override { return "StatePreInit"; }
    void Update() override {
        StateBase::Update();
        auto* network = Network();
        if (network && network->IsInitialized()) {
            // A network that something else has already initialised skips StateDoInit, so the app
            // is activated here instead. Setting Next ends this state in the same frame, which
            // keeps the activation to one call.
            Next = NextAlreadyInitialised;
            network->ActivateApp();
        }
        // The test of Next keeps the move chosen above from being replaced by a second
        // initialisation.
        if (!Next && (m_owner.HasQueued(RequestType::Init) || m_owner.HasQueued(RequestType::Login))) {
            Next = NextNotInitialised;
        }
    }
    StateBase* NextAlreadyInitialised = nullptr;
    StateBase* NextNotInitialised = nullptr;
};

// Initialises the network and then sorts by login state: a session that is already there goes
// straight to fetching user data, without a login.
class FacebookManager::StateDoInit final : public StateBase {
public:
    using StateBase::StateBase;
    std::string Name() const override { return "StateDoInit"; }
    void Enter() override {
        StateBase::Enter();
        auto* network = Network();
        // Without a network the machine still moves on, so the waiting initialisation requests are
        // completed by Exit and do not hang.
        if (!network) {
            Next = NextNotLoggedIn;
            return;
        }
        // The answer may come after the manager is gone, and this state with it. The token is
        // captured by value and must be tested before anything reached through this is touched.
        network->Init([this, alive = m_owner.Token()] {
            if (!alive.IsAlive()) {
                return;
            }
            auto* kit = Network();
            if (kit) {
                kit->ActivateApp();
            }
            Next = kit && kit->IsLoggedIn() ? NextLoggedIn : NextNotLoggedIn;
        });
    }
    // Completes the requests without a result, whether or not the player turned out to be logged
    // in.
    void Exit() override { m_owner.CompleteAll(RequestType::Init, std::nullopt); }
    StateBase* NextLoggedIn = nullptr;
    StateBase* NextNotLoggedIn = nullptr;
};

// Rests here until a login is asked for. The login request itself stays queued and is completed by
// a later state.
class FacebookManager::StateInitialisedNotLoggedIn final : public StateBase {
public:
    using StateBase::StateBase;
    std::string Name() const override { return "StateInitialisedNotLoggedIn"; }
    void Update() override {
        StateBase::Update();
        // The base update has already dropped completed requests, so a login that has just failed
        // cannot start another one.
        if (!Next && m_owner.HasQueued(RequestType::Login)) {
            Next = NextDoLogin;
        }
    }
    StateBase* NextDoLogin = nullptr;
};

// Asks for the login with the permissions set on the manager, and keeps the result for Exit to
// hand to the waiting requests.
class FacebookManager::StateDoLogin final : public StateBase {
public:
    using StateBase::StateBase;
    std::string Name() const override { return "StateDoLogin"; }
    void Enter() override {
        StateBase::Enter();
        // Left over from an earlier attempt, the old result could otherwise be reported for this
        // one.
        m_result.reset();
        auto* network = Network();
        if (!network) {
            m_result = platform::SocialResult{.error = "There is no social network on this device"};
            Next = NextFailed;
            return;
        }
        network->LogInWithReadPermissions(SplitPermissions(m_owner.m_requiredPermissions),
                                          [this, alive = m_owner.Token()](const platform::SocialResult& result) {
                                              if (!alive.IsAlive()) {
                                                  return;
                                              }
                                              m_result = result;
                                              auto* kit = Network();
                                              // The network's login state decides, not the error
                                              // text in the result.
                                              Next = kit && kit->IsLoggedIn() ? NextLoggedIn : NextFailed;
                                          });
    }
    void Exit() override {
        // After a success the login requests stay queued: the user's data is fetched first, and
        // StateLoggedIn completes them.
        if (Next == NextFailed) {
            m_owner.CompleteAll(RequestType::Login, m_result);
            m_owner.LoginFailed.Raise();
        }
    }
    StateBase* NextLoggedIn = nullptr;
    StateBase* NextFailed = nullptr;

private:
    std::optional<platform::SocialResult> m_result;
};

// Used twice with different queries. The full one runs after a login and stores who the player is;
// the short one runs after a bad request and only finds out whether the token is still accepted.
class FacebookManager::StateConnectGetUserData final : public StateBase {
public:
    StateConnectGetUserData(FacebookManager& owner, bool doFullQuery) : StateBase(owner), m_doFullQuery(doFullQuery) {}
    std::string Name() const override { return "StateConnectGetUserData"; }
    void Enter() override {
        StateBase::Enter();
        m_result.reset();
        auto* network = Network();
        if (!network) {
            m_result = platform::SocialResult{.error = "There is no social network on this device"};
            Next = NextFailed;
            return;
        }
        network->API(m_doFullQuery ? c_getCoreDataQuery : c_checkAuthDataQuery, platform::SocialHttpMethod::GET, {},
                     nullptr, [this, alive = m_owner.Token()](const platform::SocialResult& result) {
                         if (!alive.IsAlive()) {
                             return;
                         }
                         m_result = result;
                         // An error text is what makes the query fail. For the token check this is
                         // the sign that the login no longer holds.
                         if (!result.error.empty()) {
                             Next = NextFailed;
                             return;
                         }
                         const JsonValue reply = JSON::Deserialise(result.rawResult);
                         // A reply without an "id" stores nothing but still counts as a success,
                         // and the user data known before stays.
                         if (m_doFullQuery && reply.AsObject() && reply.Find("id")) {
                             m_owner.StoreUserData(reply);
                         }
                         Next = NextGotUserData;
                     });
    }
    void Exit() override {
        // Hands the error to the waiting logins. On success they are left for StateLoggedIn to
        // complete.
        if (Next == NextFailed) {
            m_owner.CompleteAll(RequestType::Login, m_result);
        }
    }
    StateBase* NextGotUserData = nullptr;
    StateBase* NextFailed = nullptr;

private:
    bool m_doFullQuery;
    std::optional<platform::SocialResult> m_result;
};

class FacebookManager::StateLoggedIn final : public StateBase {
public:
    using StateBase::StateBase;
    std::string Name() const override { return "StateLoggedIn"; }
    // Also runs on the way back from a token check that passed, so LoggedIn is raised then as well
    // and listeners must bear hearing it more than once.
    void Enter() override {
        StateBase::Enter();
        m_owner.CompleteAll(RequestType::Login, std::nullopt);
        m_owner.LoggedIn.Raise();
    }
    // The one place where queued requests are begun. Until this state is current they just wait in
    // the list.
    void Update() override {
        // A request started here may queue another; the walk takes those too.
        for (std::size_t i = 0; i < m_owner.m_activeRequests.size(); ++i) {
            // Held by its own pointer, because Begin may queue another request and make the list
            // move its elements. The index stays valid where an iterator would not.
            const std::shared_ptr<FacebookRequest> request = m_owner.m_activeRequests[i];
            if (!request->HasStarted()) {
                request->Begin();
            }
            // A bad request may mean that the token has expired, so the token is checked before
            // the session is given up.
            if (request->IsErrored() && request->RequestError() == FacebookRequestError::BadRequest) {
                Next = NextStateBadRequest;
            }
        }
        // Comes last: dropping completed requests first would remove a failed one before its error
        // had been looked at.
        StateBase::Update();
    }
    StateBase* NextStateBadRequest = nullptr;
};

class FacebookManager::StateError final : public StateBase {
public:
    // With notifyAuthError the login itself was refused, so listeners are told and the player is
    // logged out. Without it only the open requests are failed.
    StateError(FacebookManager& owner, bool notifyAuthError) : StateBase(owner), m_notifyAuthError(notifyAuthError) {}
    std::string Name() const override { return "StateError"; }
    void Enter() override {
        StateBase::Enter();
        if (m_notifyAuthError) {
            auto* network = Network();
            // Read before LogOut, so that listeners learn which token was refused. It is empty
            // when there is no network or no token.
            const std::string token = network ? network->CurrentAccessToken().value_or("") : "";
            m_owner.LoginInvalidated.Raise(token);
            if (network) {
                network->LogOut();
            }
        }
        // Walks a copy, since a completion may run a caller's code that queues more. Requests
        // added that way are not failed here; they stay in the list for the states that follow.
        for (const std::shared_ptr<FacebookRequest>& request : std::vector(m_owner.m_activeRequests)) {
            if (!request->IsComplete()) {
                request->CompleteAsFailure();
            }
        }
        // Set at once, so OnUpdate passes through this state within a single frame.
        Next = NextAfterError;
    }
    StateBase* NextAfterError = nullptr;

private:
    bool m_notifyAuthError;
};

// ---- The manager ----

void FacebookManager::Describe(engine::Type<FacebookManager>& type) {
    type.Base<engine::Component>()
        .Field("requiredPermissions", &FacebookManager::m_requiredPermissions)
        .Field("initOnStart", &FacebookManager::m_initOnStart)
        .Field("debugLogging", &FacebookManager::m_debugLogging);
}

// Defined here, where the state classes are complete types, because destroying the members that
// own the states needs their full definitions.
FacebookManager::FacebookManager() = default;
FacebookManager::~FacebookManager() = default;

// Uses the held manager, then one found by search, and creates a node for a new one only when both
// fail. The dereference after the branch relies on the search leaving what it finds in the held
// slot.
FacebookManager& FacebookManager::Instance() {
    if (!detail::HeldInstance<FacebookManager>() && !detail::FindInstance<FacebookManager>()) {
        engine::Node& node = engine::Node::Create(NODE_NAME, engine::Scenes::Dormant());
        detail::HeldInstance<FacebookManager>() = node.AddComponent<FacebookManager>();
        engine::Scenes::KeepAcrossLoads(node);
    }
    FacebookManager& manager = *detail::HeldInstance<FacebookManager>();
    // Repeated on every call, so that a manager that was found and not created here also outlives
    // a scene load.
    engine::Scenes::KeepAcrossLoads(manager.GetNode());
    return manager;
}

// Looks only at the held slot: it neither searches nor creates.
bool FacebookManager::Exists() {
    return static_cast<bool>(detail::HeldInstance<FacebookManager>());
}

// Looked up at each use and null when the device offers no such service, so every caller tests it.
platform::ISocialNetwork* FacebookManager::Network() {
    return engine::FindService<platform::ISocialNetwork>();
}

void FacebookManager::OnEnable() {
    // The states are built once. Enabling the component again keeps them, the current state and
    // the queue.
    if (!m_statePreInit) {
        m_statePreInit = std::make_unique<StatePreInit>(*this);
        m_stateDoInit = std::make_unique<StateDoInit>(*this);
        m_stateInitialised = std::make_unique<StateInitialisedNotLoggedIn>(*this);
        m_stateDoLogin = std::make_unique<StateDoLogin>(*this);
        m_stateGetData = std::make_unique<StateConnectGetUserData>(*this, true);
        m_stateLoggedIn = std::make_unique<StateLoggedIn>(*this);
        m_stateGenericError = std::make_unique<StateError>(*this, false);
        m_stateCheckToken = std::make_unique<StateConnectGetUserData>(*this, false);
        m_stateLoggedInAuthError = std::make_unique<StateError>(*this, true);
        // Wires the whole graph in one place. The two query states share a class but part here:
        // the full query fails into the plain error, the token check into the one that logs out.
        m_statePreInit->NextAlreadyInitialised = m_stateInitialised.get();
        m_statePreInit->NextNotInitialised = m_stateDoInit.get();
        m_stateDoInit->NextLoggedIn = m_stateGetData.get();
        m_stateDoInit->NextNotLoggedIn = m_stateInitialised.get();
        m_stateInitialised->NextDoLogin = m_stateDoLogin.get();
        m_stateDoLogin->NextLoggedIn = m_stateGetData.get();
        m_stateDoLogin->NextFailed = m_stateGenericError.get();
        m_stateGetData->NextGotUserData = m_stateLoggedIn.get();
        m_stateGetData->NextFailed = m_stateGenericError.get();
        m_stateGenericError->NextAfterError = m_stateInitialised.get();
        m_stateLoggedIn->NextStateBadRequest = m_stateCheckToken.get();
        m_stateCheckToken->NextGotUserData = m_stateLoggedIn.get();
        m_stateCheckToken->NextFailed = m_stateLoggedInAuthError.get();
        m_stateLoggedInAuthError->NextAfterError = m_stateInitialised.get();
        EnterState(*m_statePreInit);
    }
    // Only queues a request; StatePreInit sees it at its next update and starts the
    // initialisation.
    if (m_initOnStart && m_currentState == m_statePreInit.get()) {
        Initialise(nullptr);
    }
}

// The current state is set before Enter runs. StateLoggedIn completes the waiting logins in Enter,
// and their callbacks must already find IsLoggedIn true to be able to queue requests.
void FacebookManager::EnterState(StateBase& state) {
    m_currentState = &state;
    state.Enter();
}

void FacebookManager::OnUpdate() {
    if (!m_currentState) {
        return;
    }
    // A move set by a callback since the last frame is taken straight away, without another update
    // of the state being left.
    if (!m_currentState->Next) {
        m_currentState->Update();
    }
    // Loops because a state may set Next while it is being entered. Without a network, one frame
    // can go from StatePreInit through StateDoInit to StateInitialisedNotLoggedIn.
    while (StateBase* next = m_currentState->Next) {
        m_currentState->Exit();
        EnterState(*next);
    }
}

// The token check still counts as logged in, so requests are accepted during it and wait for its
// outcome. The first fetch of user data after a login does not count yet.
bool FacebookManager::IsLoggedIn() const {
    return m_currentState && (m_currentState == m_stateLoggedIn.get() || m_currentState == m_stateCheckToken.get());
}

void FacebookManager::Queue(std::shared_ptr<FacebookRequest> request) {
    m_activeRequests.push_back(std::move(request));
}

bool FacebookManager::HasQueued(RequestType type) const {
    return std::ranges::any_of(m_activeRequests, [type](const auto& request) { return request->Type() == type; });
}

// Walks a copy, because a completion may run a callback that queues another request. The completed
// ones stay in the list until DropCompleted.
void FacebookManager::CompleteAll(RequestType type, const std::optional<platform::SocialResult>& result) {
    for (const std::shared_ptr<FacebookRequest>& request : std::vector(m_activeRequests)) {
        if (request->Type() == type) {
            request->Complete(result);
        }
    }
}

void FacebookManager::DropCompleted() {
    std::erase_if(m_activeRequests, [](const auto& request) { return request->IsComplete(); });
}

void FacebookManager::Initialise(Callback onCompleteCallback) {
    auto* network = Network();
    if (network && network->IsInitialized() && onCompleteCallback) {
        onCompleteCallback(nullptr);
    }
    Queue(std::make_shared<FacebookRequest>(RequestType::Init, std::move(onCompleteCallback)));
}

void FacebookManager::Login(Callback onCompleteCallback) {
    if (IsLoggedIn() && onCompleteCallback) {
        onCompleteCallback(nullptr);
    }
    Queue(std::make_shared<FacebookRequest>(RequestType::Login, std::move(onCompleteCallback)));
}

// False means that nothing was queued and the callback will not be called. The other requests
// below that need a login answer the same way.
bool FacebookManager::RequestFriends(Callback onCompleteCallback) {
    if (!IsLoggedIn()) {
        return false;
    }
    Queue(std::make_shared<FacebookAPIRequest>(
        "/me/friends", platform::SocialHttpMethod::GET,
        std::map<std::string, std::string>{{"fields", "id,name,picture"}},
        [this, alive = Token(), callback = std::move(onCompleteCallback)](FacebookRequest* request) {
            // The friends are refreshed before the caller's callback, which can therefore read the
            // new list. When the manager is gone the refresh is skipped, but the caller is still
            // told.
            if (alive.IsAlive()) {
                RefreshFriends(request);
            }
            if (callback) {
                callback(request);
            }
        }));
    return true;
}

// Asks only for what is not yet granted. With "email" granted, asking for "email", "user_friends"
// and "user_photos" sends "user_friends,user_photos". If all are granted, the request is still
// queued, with an empty list.
bool FacebookManager::RequestPermissions(const std::vector<std::string>& permissions, Callback onCompleteCallback) {
    if (!IsLoggedIn()) {
        return false;
    }
    std::string wanted;
    for (const std::string& name : permissions) {
        if (std::ranges::find(m_grantedPermissions, name) == m_grantedPermissions.end()) {
            wanted += (wanted.empty() ? "" : ",") + name;
        }
    }
    Queue(std::make_shared<FacebookPermissionsRequest>(
        wanted, [this, alive = Token(), callback = std::move(onCompleteCallback)](FacebookRequest* request) {
            if (alive.IsAlive()) {
                RefreshPermissions(request);
            }
            if (callback) {
                callback(request);
            }
        }));
    return true;
}

bool FacebookManager::Feed(FacebookFeedConfig config, Callback onCompleteCallback) {
    if (!IsLoggedIn()) {
        return false;
    }
    Queue(std::make_shared<FacebookFeedRequest>(std::move(config), std::move(onCompleteCallback)));
    return true;
}

bool FacebookManager::API(const std::string& endpoint, platform::SocialHttpMethod httpMethod,
                          std::map<std::string, std::string> formData, Callback onCompleteCallback) {
    if (!IsLoggedIn()) {
        return false;
    }
    Queue(
        std::make_shared<FacebookAPIRequest>(endpoint, httpMethod, std::move(formData), std::move(onCompleteCallback)));
    return true;
}

// Takes a form that can carry binary parts beside its texts, as the screenshot upload needs.
bool FacebookManager::API(const std::string& endpoint, platform::SocialHttpMethod httpMethod,
                          platform::SocialForm formData, Callback onCompleteCallback) {
    if (!IsLoggedIn()) {
        return false;
    }
    Queue(std::make_shared<FacebookAPIRequest>(endpoint, httpMethod, std::optional(std::move(formData)),
                                               std::move(onCompleteCallback)));
    return true;
}

bool FacebookManager::AppRequest(FacebookAppRequestConfig config, Callback onCompleteCallback) {
    // The limits are counted in bytes, not characters: a message of 60 bytes passes and one of 61
    // is refused, so text outside ASCII reaches the limit sooner.
    if (!IsLoggedIn() || config.Message.size() > 60 || config.Data.size() > 255) {
        return false;
    }
    Queue(std::make_shared<FacebookAppRequest>(std::move(config), std::move(onCompleteCallback)));
    return true;
}

// True means only that the capture was started. The login is tested again when the picture is
// ready to be queued.
bool FacebookManager::TakeScreenShotAndSendToFacebook(const std::string& imageName, const std::string& message,
                                                      std::optional<engine::Rect> screenRect,
                                                      std::function<void()> onScreenShotTakenCallback,
                                                      Callback onCompleteCallback) {
    if (!IsLoggedIn()) {
        return false;
    }
    StartRoutine(SendScreenShot(imageName, message, screenRect, std::move(onScreenShotTakenCallback),
                                std::move(onCompleteCallback)));
    return true;
}

// The parameters are taken by value because the routine goes on after the caller has returned.
engine::Routine FacebookManager::SendScreenShot(std::string imageName, std::string message,
                                                std::optional<engine::Rect> screenRect,
                                                std::function<void()> onScreenShotTakenCallback,
                                                Callback onCompleteCallback) {
    // The picture can be read only once the frame has been drawn.
    co_await engine::EndOfFrame();
    const engine::Rect area = screenRect.value_or(engine::Rect{{0, 0}, engine::Screen::Size()});
    // Without a given area the whole screen is taken. The lower y is the bottom edge, and the
    // saved size drops fractions, so a width of 100.7 is saved as 100.
    const Screenshot::PixelArea pixels{.left = area.min.x,
                                       .bottom = area.min.y,
                                       .right = area.max.x,
                                       .top = area.max.y,
                                       .saveWidth = std::trunc(area.Width()),
                                       .saveHeight = std::trunc(area.Height())};
    platform::SocialForm form;
    form.binaries.push_back(
        {.fieldName = "image", .fileName = imageName, .bytes = Screenshot::Capture(pixels).ToPng()});
    form.texts["message"] = message;
    // Refused, and so never completed, when the player is no longer logged in.
    API("/me/photos", platform::SocialHttpMethod::POST, std::move(form), std::move(onCompleteCallback));
    // Called once the upload has been handed over, whether or not it was accepted; it tells
    // nothing about the sending.
    if (onScreenShotTakenCallback) {
        onScreenShotTakenCallback();
    }
}

void FacebookManager::SetPermissions(std::vector<std::string> permissionsGranted,
                                     std::vector<std::string> permissionsDeclined) {
    m_grantedPermissions = std::move(permissionsGranted);
    m_declinedPermissions = std::move(permissionsDeclined);
}

// Replaces everything known about the player, so a value that is not given clears the old one.
void FacebookManager::SetupUserData(std::optional<std::string> id, std::optional<std::string> userName,
                                    std::optional<std::string> pictureURL, std::vector<std::string> permissionsGranted,
                                    std::vector<std::string> permissionsDeclined) {
    m_userFBID = std::move(id);
    m_userName = std::move(userName);
    m_userPicture = std::move(pictureURL);
    SetPermissions(std::move(permissionsGranted), std::move(permissionsDeclined));
}

void FacebookManager::StoreUserData(const JsonValue& reply) {
    // A value of an unexpected kind leaves what was known.
    const auto id = reply["id"].AsString();
    // A missing name is accepted and clears the stored one; a name that is not a string rejects
    // the whole reply.
    const JsonValue* name = reply.Find("name");
    if (!id || (name && !name->AsString())) {
        return;
    }
    std::vector<std::string> granted;
    std::vector<std::string> declined;
    // Permissions that cannot be read count as none here, while RefreshPermissions keeps the old
    // lists in that case.
    if (!FacebookHelpers::ParsePermissions(reply.Find("permissions"), granted, declined)) {
        granted.clear();
        declined.clear();
    }
    const JsonValue* picture = FacebookHelpers::GetMemberFromSubTree(reply, {"picture", "data", "url"});
    SetupUserData(id, name ? name->AsString() : std::nullopt, picture ? picture->AsString() : std::nullopt,
                  std::move(granted), std::move(declined));
}

void FacebookManager::RefreshFriends(FacebookRequest* request) {
    // A request that failed or has no result leaves the list of friends as it was.
    if (!request || !request->Result() || !request->Result()->error.empty()) {
        return;
    }
    const JsonValue reply = JSON::Deserialise(request->Result()->rawResult);
    const JsonArray* data = reply["data"].AsArray();
    if (!reply.AsObject() || !data) {
        return;
    }
    // Cleared only after the reply has proved usable. An empty "data" array is a valid answer and
    // leaves no friends.
    m_friends.clear();
    for (const JsonValue& element : *data) {
        // An entry without an "id" is skipped; a missing name or picture does not keep a friend
        // out.
        if (!element.AsObject() || !element.Find("id")) {
            continue;
        }
        const JsonValue* picture = FacebookHelpers::GetMemberFromSubTree(element, {"picture", "data", "url"});
        m_friends.push_back({.Name = element["name"].AsString().value_or(""),
                             .ID = element["id"].AsString(),
                             .PictureURL = picture ? picture->AsString() : std::nullopt});
    }
}

// Replaces both permission lists, or keeps both when the request failed or its reply cannot be
// read.
void FacebookManager::RefreshPermissions(FacebookRequest* request) {
    if (!request || !request->Result() || !request->Result()->error.empty()) {
        return;
    }
    const JsonValue reply = JSON::Deserialise(request->Result()->rawResult);
    std::vector<std::string> granted;
    std::vector<std::string> declined;
    if (reply.AsObject() && FacebookHelpers::ParsePermissions(&reply, granted, declined)) {
        SetPermissions(std::move(granted), std::move(declined));
    }
}

// Tests the shape of the list by its first entry alone and leaves the outputs untouched when it
// answers false. A missing or empty list is false too.
bool FacebookHelpers::ParsePermissions(const JsonValue* permissions, std::vector<std::string>& granted,
                                       std::vector<std::string>& declined) {
    const JsonArray* data = permissions ? (*permissions)["data"].AsArray() : nullptr;
    if (!data || data->empty() || !data->front().AsObject() || !data->front().Find("permission") ||
        !data->front().Find("status")) {
        return false;
    }
    ParsePermissionsInternal(*data, granted, declined);
    return true;
}

// Later entries may still be malformed and are skipped one by one. With "email" granted,
// "user_friends" declined and a third of another status, each list gets one name and the third is
// in neither.
void FacebookHelpers::ParsePermissionsInternal(const JsonArray& data, std::vector<std::string>& granted,
                                               std::vector<std::string>& declined) {
    std::vector<std::string> grantedNow;
    std::vector<std::string> declinedNow;
    for (const JsonValue& element : data) {
        const auto permission = element.AsObject() ? element["permission"].AsString() : std::nullopt;
        if (!permission || !element.Find("status")) {
            continue;
        }
        const auto status = element["status"].AsString();
        if (status == "granted") {
            grantedNow.push_back(*permission);
        } else if (status == "declined") {
            declinedNow.push_back(*permission);
        }
    }
    // Assigned at the end, so the new names replace what the caller's lists held and do not add to
    // it.
    granted = std::move(grantedNow);
    declined = std::move(declinedNow);
}

// Follows the levels down and looks up the last one: for "picture", "data", "url" it enters
// picture, then data, and returns the url value. The pointer refers to the given dictionary's own
// content and must not outlive it.
const JsonValue* FacebookHelpers::GetMemberFromSubTree(const JsonValue& dictionary,
                                                       const std::vector<std::string>& levels) {
    const JsonValue* current = &dictionary;
    // Written as i + 1 because size() - 1 would wrap to a huge number for an empty list.
    for (std::size_t i = 0; i + 1 < levels.size(); ++i) {
        if (const JsonValue* next = current->Find(levels[i])) {
            if (!next->AsObject()) {
                return nullptr;
            }
            current = next;
        }
    }
    return levels.empty() ? nullptr : current->Find(levels.back());
}

} // namespace vusk::Vorlan
