#pragma once

#include "vorlan/tessix/RequestStatus.h"
#include "vorlan/tessix/login/ServerTaskMachine.h"
#include "vorlan/tessix/services/UserService.h"

namespace vusk::Vorlan::Tessix {

/// Holds the user of the metadata, or makes a new device account when there is none. A made account without a
/// primary binding and its token counts as a failure: there would be nothing to log in with.
class UserGetUserForAutoLoginTask final : public ServerTask {
public:
    void Start(ServerTaskMachine& runner) override;
    void Finish(ServerTaskMachine& runner) override;

private:
    UserRef m_storedUser;
    std::optional<RequestStatus> m_requestStatus;
};

/// Asks the provider of the "service" (or of the user's primary binding) for a token.
class UserAuthTask final : public ServerTask {
public:
    void Start(ServerTaskMachine& runner) override;
    void Finish(ServerTaskMachine& runner) override;

private:
    UserRef m_targetUser;
    std::string m_service;
    std::string m_token;
};

/// A call of the user service with the "service" and "token" of the metadata; its user becomes the "user".
class UserLoginTaskBase : public ServerTask {
public:
    void Start(ServerTaskMachine& runner) override;
    void Finish(ServerTaskMachine& runner) override;

protected:
    virtual void DoLoginAction(Services::UserService::UserServiceCallback callback, const std::string& service,
                               const std::string& token) = 0;
    static Services::UserService* Users();

private:
    UserRef m_targetUser;
    std::string m_service;
    std::optional<RequestStatus> m_requestStatus;
};

class UserLoginTask final : public UserLoginTaskBase {
protected:
    void DoLoginAction(Services::UserService::UserServiceCallback callback, const std::string& service,
                       const std::string& token) override;
};

class UserUpgradeUserTask final : public UserLoginTaskBase {
protected:
    void DoLoginAction(Services::UserService::UserServiceCallback callback, const std::string& service,
                       const std::string& token) override;
};

class UserAttachServiceTask final : public UserLoginTaskBase {
protected:
    void DoLoginAction(Services::UserService::UserServiceCallback callback, const std::string& service,
                       const std::string& token) override;
};

class UserLoginCreateAuthenticatedUserTask final : public UserLoginTaskBase {
protected:
    void DoLoginAction(Services::UserService::UserServiceCallback callback, const std::string& service,
                       const std::string& token) override;
};

/// Succeeds when an anonymous user is logged in.
class UserIsAnonymousUserLoggedIn final : public ServerTask {
public:
    void Start(ServerTaskMachine& runner) override;
};

/// Succeeds when the last log-in failed because a provider's token was refused, so that a fresh one may help.
class UserLoginCheckTokenFailureTask final : public ServerTask {
public:
    void Start(ServerTaskMachine& runner) override;
};

/// The ready-made log-in flows. Each machine is new, with tasks of its own.
class UserLoginTaskMachineFactory {
public:
    /// The stored "user", or a new device account; its log-in; and, when a provider's token was refused, one more
    /// log-in with a fresh token.
    static std::shared_ptr<ServerTaskMachine> CreateAutoLogin();
    static std::shared_ptr<ServerTaskMachine> CreateAutoLoginNoReAuth();
    /// Binds the logged-in anonymous account to the "service".
    static std::shared_ptr<ServerTaskMachine> CreateUpgrade();
    static std::shared_ptr<ServerTaskMachine> CreateAttach();
    static std::shared_ptr<ServerTaskMachine> CreateSimpleLogin();
    /// Logs in with the "service"; failing that, upgrades the anonymous account, or makes an account for it.
    static std::shared_ptr<ServerTaskMachine> CreateSignInWith();
};

} // namespace vusk::Vorlan::Tessix
