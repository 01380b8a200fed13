#pragma once

#include "base/Event.h"
#include "vorlan/tessix/AsyncTessixOperation.h"
#include "vorlan/tessix/OnlineService.h"
#include "vorlan/tessix/services/User.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vusk::Vorlan::Tessix::Services {

/// Creates platform accounts, logs in, binds further ways in, reads the friends and changes the alias. It owns the
/// current user, whose session every other service sends; it keeps it in memory only, so whoever needs it across
/// runs stores a copy.
class UserService final : public OnlineService, public Tracked {
public:
    struct UserOpCompleted {
        bool Success = false;
        UserRef User;
        std::optional<Tessix::RequestStatus> RequestStatus;
    };
    struct UserListOpCompleted {
        bool Success = false;
        std::vector<UserRef> Users;
        std::optional<Tessix::RequestStatus> RequestStatus;
    };
    using UserServiceCallback = std::function<void(bool, const UserRef&, const std::optional<Tessix::RequestStatus>&)>;
    using UserServiceListCallback =
        std::function<void(bool, const std::vector<UserRef>&, const std::optional<Tessix::RequestStatus>&)>;
    using UserOperation = std::shared_ptr<AsyncTessixOperation<UserOpCompleted>>;
    using UserListOperation = std::shared_ptr<AsyncTessixOperation<UserListOpCompleted>>;

    static constexpr const char* CREATE_URL = "/user/login/create";
    static constexpr const char* LOGIN_URL = "/user/login/login";
    static constexpr const char* UPGRADE_URL = "/user/login/upgrade";
    static constexpr const char* ATTACH_URL = "/user/login/attach";
    static constexpr const char* FRIENDS_URL = "/user/login/friendslist";
    static constexpr const char* ALIAS_URL = "/user/alias";

    const UserRef& CurrentUser() const { return m_currentUser; }
    const std::vector<UserRef>& CurrentUserFriends() const { return m_currentUserFriends; }
    bool IsCurrentUserAuthenticated() const { return m_currentUser && m_currentUser->IsAuthenticated(); }

    /// A create never logs in: the caller logs in with the new account's primary binding. The result always holds a
    /// record, empty after a failure, so callers test Success.
    UserOperation CreateAnonymousUser(UserServiceCallback callback = nullptr);
    UserOperation CreateAuthenticatedUser(UserServiceCallback callback, const std::string& authType,
                                          const std::string& authToken);
    /// On success the reply's user becomes the current one, and its friends are read at once.
    UserOperation Login(UserServiceCallback callback, const std::string& authType, const std::string& authToken);
    UserOperation UpgradeUser(UserServiceCallback callback, const std::string& authType, const std::string& authToken);
    UserOperation AttachService(UserServiceCallback callback, const std::string& authType,
                                const std::string& authToken);
    UserListOperation UpdateCurrentFriends(UserServiceListCallback callback = nullptr);
    /// The platform may answer with another alias than the one asked for; its answer is what the user keeps.
    UserOperation ChangeCurrentUserAlias(const std::string& alias, UserServiceCallback callback = nullptr);
    /// Sends nothing.
    void Logout();

    /// After a log-in with the new user, and after a log-out with none.
    Event<const UserRef&> LoginChanged;
    /// After an upgrade, an attach or an alias change.
    Event<const UserRef&> UserModified;
    Event<const std::vector<UserRef>&> FriendsUpdated;

private:
    enum class LoginKind { Login, Upgrade, Attach };

    UserOperation SendCreate(UserServiceCallback callback, JsonObject login);
    UserOperation SendLogin(LoginKind kind, UserServiceCallback callback, const std::string& authType,
                            const std::string& authToken);
    void OnLoginCompleted(LoginKind kind, Request& request, const UserOperation& operation,
                          const UserServiceCallback& callback, const std::string& authType,
                          const std::string& authToken);
    void OnFriendsCompleted(Request& request, const UserListOperation& operation,
                            const UserServiceListCallback& callback);
    void OnAliasCompleted(Request& request, const UserOperation& operation, const UserServiceCallback& callback);
    void MakeCurrent(UserRef user);

    UserRef m_currentUser;
    std::vector<UserRef> m_currentUserFriends;
};

} // namespace vusk::Vorlan::Tessix::Services
