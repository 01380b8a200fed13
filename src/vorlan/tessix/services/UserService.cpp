#include "vorlan/tessix/services/UserService.h"

#include "vorlan/tessix/AuthServiceManager.h"
#include "vorlan/tessix/IRequestManager.h"

namespace vusk::Vorlan::Tessix {

std::unique_ptr<OnlineService> MakeUserService() {
    return std::make_unique<Services::UserService>();
}

} // namespace vusk::Vorlan::Tessix

namespace vusk::Vorlan::Tessix::Services {
namespace {

const JsonObject* ObjectAt(const JsonObject* map, std::string_view key) {
    if (!map) {
        return nullptr;
    }
    const JsonValue* found = map->Find(std::string(key));
    return found ? found->AsObject() : nullptr;
}

JsonObject LoginArgument(const std::string& authType, const std::string& authToken) {
    JsonObject login;
    login.insert_or_assign("type", authType);
    login.insert_or_assign("token", authToken);
    return login;
}

} // namespace

UserService::UserOperation UserService::CreateAnonymousUser(UserServiceCallback callback) {
    JsonObject login;
    login.insert_or_assign("type", AuthType::Guid);
    return SendCreate(std::move(callback), std::move(login));
}

UserService::UserOperation UserService::CreateAuthenticatedUser(UserServiceCallback callback,
                                                                const std::string& authType,
                                                                const std::string& authToken) {
    return SendCreate(std::move(callback), LoginArgument(authType, authToken));
}

UserService::UserOperation UserService::SendCreate(UserServiceCallback callback, JsonObject login) {
    auto request = Request::Make(CREATE_URL);
    request->RequiresSession = false;
    request->SetArgument("login", std::move(login));
    auto operation = AsyncTessixOperation<UserOpCompleted>::Make(request);
    request->SetCompleteCallback([operation, callback = std::move(callback)](Request& done) {
        // The record is never none: after a failure it is an empty user without bindings.
        auto user = std::make_shared<Tessix::User>();
        if (done.IsSuccessful()) {
            if (const JsonObject* object = ObjectAt(done.ResponseData(), "user")) {
                user->Load(*object);
            }
        }
        operation->Complete({done.IsSuccessful(), user, done.Status()});
        if (callback) {
            callback(done.IsSuccessful(), user, done.Status());
        }
    });
    m_requestManager->SendRequest(request);
    return operation;
}

UserService::UserOperation UserService::Login(UserServiceCallback callback, const std::string& authType,
                                              const std::string& authToken) {
    return SendLogin(LoginKind::Login, std::move(callback), authType, authToken);
}

UserService::UserOperation UserService::UpgradeUser(UserServiceCallback callback, const std::string& authType,
                                                    const std::string& authToken) {
    return SendLogin(LoginKind::Upgrade, std::move(callback), authType, authToken);
}

UserService::UserOperation UserService::AttachService(UserServiceCallback callback, const std::string& authType,
                                                      const std::string& authToken) {
    return SendLogin(LoginKind::Attach, std::move(callback), authType, authToken);
}

UserService::UserOperation UserService::SendLogin(LoginKind kind, UserServiceCallback callback,
                                                  const std::string& authType, const std::string& authToken) {
    const char* url = kind == LoginKind::Login ? LOGIN_URL : kind == LoginKind::Upgrade ? UPGRADE_URL : ATTACH_URL;
    auto request = Request::Make(url, m_currentUser);
    JsonObject login;
    if (kind == LoginKind::Login) {
        request->RequiresSession = false;
        login.insert_or_assign("platform", Constants::TessixPlatform);
    }
    login.insert_or_assign("type", authType);
    login.insert_or_assign("token", authToken);
    request->SetArgument("login", std::move(login));
    auto operation = AsyncTessixOperation<UserOpCompleted>::Make(request);
    request->SetCompleteCallback(
        [this, kind, operation, callback = std::move(callback), authType, authToken](Request& done) {
            OnLoginCompleted(kind, done, operation, callback, authType, authToken);
        });
    m_requestManager->SendRequest(request);
    return operation;
}

void UserService::OnLoginCompleted(LoginKind kind, Request& request, const UserOperation& operation,
                                   const UserServiceCallback& callback, const std::string& authType,
                                   const std::string& authToken) {
    const JsonObject* reply = ObjectAt(request.ResponseData(), kind == LoginKind::Attach ? "bind" : "login");
    const JsonObject* userObject = ObjectAt(reply, "user");
    const JsonValue* session = reply ? reply->Find("session_id") : nullptr;
    auto user = std::make_shared<Tessix::User>();
    const bool success =
        request.IsSuccessful() && userObject && session && session->AsString() && user->Load(*userObject);
    if (!success) {
        operation->Complete({false, nullptr, request.Status()});
        if (callback) {
            callback(false, nullptr, request.Status());
        }
        return;
    }
    // The platform may leave the token out of a binding that it has just checked. Keeping the one that was sent
    // keeps the account: a stored binding without a token could never log in again.
    if (UserAuthService* primary = user->PrimaryAuthService();
        primary && !primary->Token && primary->Type == authType) {
        primary->Token = authToken;
    }
    user->SetSessionID(*session->AsString());
    MakeCurrent(user);
    operation->Complete({true, user, request.Status()});
    if (callback) {
        callback(true, user, request.Status());
    }
    if (kind == LoginKind::Login) {
        LoginChanged.Raise(user);
    } else {
        UserModified.Raise(user);
    }
}

void UserService::MakeCurrent(UserRef user) {
    m_currentUser = std::move(user);
    m_currentUserFriends.clear();
    UpdateCurrentFriends();
}

UserService::UserListOperation UserService::UpdateCurrentFriends(UserServiceListCallback callback) {
    auto request = Request::Make(FRIENDS_URL, m_currentUser);
    auto operation = AsyncTessixOperation<UserListOpCompleted>::Make(request);
    request->SetCompleteCallback([this, operation, callback = std::move(callback)](Request& done) {
        OnFriendsCompleted(done, operation, callback);
    });
    m_requestManager->SendRequest(request);
    return operation;
}

void UserService::OnFriendsCompleted(Request& request, const UserListOperation& operation,
                                     const UserServiceListCallback& callback) {
    std::vector<UserRef> users;
    bool success = false;
    const JsonValue* friends = request.ResponseData() ? request.ResponseData()->Find("friends") : nullptr;
    if (request.IsSuccessful() && friends && friends->AsArray()) {
        success = true;
        for (const JsonValue& element : *friends->AsArray()) {
            const JsonObject* object = element.AsObject();
            if (!object) {
                continue;
            }
            auto user = std::make_shared<Tessix::User>();
            if (!user->Load(*object)) {
                success = false;
                break;
            }
            users.push_back(std::move(user));
        }
    }
    if (success) {
        m_currentUserFriends = users;
    }
    operation->Complete({success, users, request.Status()});
    if (callback) {
        callback(success, users, request.Status());
    }
    if (success) {
        FriendsUpdated.Raise(m_currentUserFriends);
    }
}

UserService::UserOperation UserService::ChangeCurrentUserAlias(const std::string& alias, UserServiceCallback callback) {
    auto request = Request::Make(ALIAS_URL, m_currentUser);
    request->SetArgument("alias", alias);
    auto operation = AsyncTessixOperation<UserOpCompleted>::Make(request);
    request->SetCompleteCallback([this, operation, callback = std::move(callback)](Request& done) {
        OnAliasCompleted(done, operation, callback);
    });
    m_requestManager->SendRequest(request);
    return operation;
}

void UserService::OnAliasCompleted(Request& request, const UserOperation& operation,
                                   const UserServiceCallback& callback) {
    const JsonValue* alias = request.ResponseData() ? request.ResponseData()->Find("alias") : nullptr;
    // With nobody current when the answer comes there is no one to give the alias to.
    const bool success = request.IsSuccessful() && alias && alias->AsString() && m_currentUser;
    if (success) {
        m_currentUser->SetAlias(*alias->AsString());
    }
    operation->Complete({success, m_currentUser, request.Status()});
    if (callback) {
        callback(success, m_currentUser, request.Status());
    }
    if (success) {
        UserModified.Raise(m_currentUser);
    }
}

void UserService::Logout() {
    m_currentUser = nullptr;
    m_currentUserFriends.clear();
    LoginChanged.Raise(nullptr);
}

} // namespace vusk::Vorlan::Tessix::Services
