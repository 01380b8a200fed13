/*
 * Implements the log-in steps as server tasks and wires them into complete flows. The steps talk
 * through the metadata: a user step supplies "user", "service" and "token", the provider step
 * refreshes "token", and a service call reads the last two and stores the resulting "user".
 * Requests answer through callbacks that set only the task's state and fields; the machine notices
 * on a later Update and calls Finish, which publishes the results before the next task starts. The
 * factory functions at the end decide the order by linking tasks.
 */
#include "vorlan/tessix/login/UserLoginTasks.h"

#include "vorlan/tessix/AuthServiceManager.h"
#include "vorlan/tessix/CoreObjectManager.h"
#include "vorlan/tessix/OnlineService.h"

namespace vusk::Vorlan::Tessix {
namespace {

// Null when there is no service manager or it has no user service, so callers test the result
// before using it.
Services::UserService* FindUsers() {
    IOnlineServiceManager* services = CoreObjectManager::ServiceManager();
    return services ? services->GetService<Services::UserService>() : nullptr;
}

/// Sets the outcome of a task from a callback, unless the task has gone with its machine.
void Decide(const std::weak_ptr<ServerTask>& task, const std::function<void(ServerTask&)>& decide) {
    // The lock also holds the task for the whole of the decision, which is what makes the raw this
    // captured by the callbacks valid inside it.
    if (const auto alive = task.lock()) {
        decide(*alive);
    }
}

} // namespace

// ---- Finding or making the user ----

void UserGetUserForAutoLoginTask::Start(ServerTaskMachine& runner) {
    ServerTask::Start(runner);
    // A user already in the metadata is taken as it is, without a request; the task is then
    // decided before its first Update.
    if ((m_storedUser = runner.MetaUser())) {
        m_currentState = State::Success;
        return;
    }
    Services::UserService* users = FindUsers();
    if (!users) {
        m_currentState = State::Failure;
        return;
    }
    // Held weakly, so that a pending request does not prolong the life of a task whose machine has
    // been dropped.
    const std::weak_ptr<ServerTask> self = weak_from_this();
    users->CreateAnonymousUser([this, self](bool success, const UserRef& user, const auto& status) {
        Decide(self, [&](ServerTask&) {
            // Kept on success and on failure alike, as Finish publishes it in both cases.
            m_requestStatus = status;
            const UserAuthService* binding = user ? user->PrimaryAuthService() : nullptr;
            if (success && binding && binding->Type && binding->Token && !binding->Token->empty()) {
                m_storedUser = user;
                m_currentState = State::Success;
            } else {
                m_currentState = State::Failure;
            }
        });
    });
}

// Publishes what the following log-in reads. After a failure m_storedUser is null, so only the
// status changes and the metadata stays as it was.
void UserGetUserForAutoLoginTask::Finish(ServerTaskMachine& runner) {
    ServerTask::Finish(runner);
    runner.SetRelevantRequestStatus(m_requestStatus);
    if (m_storedUser) {
        runner.MachineMetaData()["user"] = m_storedUser;
        if (const UserAuthService* binding = m_storedUser->PrimaryAuthService()) {
            // A missing type or token becomes empty text, which UserLoginTaskBase::Start turns
            // into a failure without sending a request.
            runner.MachineMetaData()["service"] = binding->Type.value_or("");
            runner.MachineMetaData()["token"] = binding->Token.value_or("");
        }
    }
}

// ---- A token from a provider ----

void UserAuthTask::Start(ServerTaskMachine& runner) {
    ServerTask::Start(runner);
    m_targetUser = runner.MetaUser();
    m_service = runner.MetaText("service");
    const UserAuthService* binding = m_targetUser ? m_targetUser->PrimaryAuthService() : nullptr;
    // A "service" given in the metadata wins; the primary binding's type only fills the gap. It is
    // written back so that the log-in step after this one uses the same service as the token.
    if (binding && m_service.empty()) {
        m_service = binding->Type.value_or("");
        runner.MachineMetaData()["service"] = m_service;
    }
    AppIntegration::AuthServiceHandler* handler =
        AppIntegration::AuthServiceManager::Instance().GetAuthService(m_service);
    if (!handler) {
        m_currentState = State::Failure;
        return;
    }
    // The device's own binding keeps the token that the platform gave it: its provider has no other.
    const bool keepOwnToken = binding && binding->Type == AuthType::Guid;
    // Copied by value because the callback may run after this function has returned and its locals
    // are gone.
    const std::string ownToken = binding ? binding->Token.value_or("") : "";
    const std::weak_ptr<ServerTask> self = weak_from_this();
    handler->AuthenticateUser(true, [this, self, keepOwnToken, ownToken](bool successful, const std::string& token) {
        Decide(self, [&](ServerTask&) {
            m_token = keepOwnToken ? ownToken : token;
            m_currentState = successful && !token.empty() ? State::Success : State::Failure;
        });
    });
}

void UserAuthTask::Finish(ServerTaskMachine& runner) {
    ServerTask::Finish(runner);
    // An empty token is not written, so one stored by an earlier step survives when the provider
    // gave nothing.
    if (!m_token.empty()) {
        runner.MachineMetaData()["token"] = m_token;
    }
}

// ---- The user service's calls ----

Services::UserService* UserLoginTaskBase::Users() {
    return FindUsers();
}

// Shared frame of the four service calls: it checks the inputs, lets DoLoginAction pick the call,
// and turns the reply into an outcome.
void UserLoginTaskBase::Start(ServerTaskMachine& runner) {
    ServerTask::Start(runner);
    const std::string token = runner.MetaText("token");
    m_service = runner.MetaText("service");
    // Fails before any request when an input is missing. No status is recorded then, so a token
    // check that follows finds none and fails too.
    if (token.empty() || m_service.empty() || !Users()) {
        m_currentState = State::Failure;
        return;
    }
    const std::weak_ptr<ServerTask> self = weak_from_this();
    DoLoginAction(
        [this, self](bool success, const UserRef& user, const std::optional<RequestStatus>& status) {
            Decide(self, [&](ServerTask&) {
                if (success) {
                    m_targetUser = user;
                    // Drops a status left from an earlier run, so that Finish clears the machine's
                    // status after a success.
                    m_requestStatus.reset();
                    m_currentState = State::Success;
                } else {
                    // This is the status that UserLoginCheckTokenFailureTask examines, once Finish
                    // has passed it to the machine.
                    m_requestStatus = status;
                    m_currentState = State::Failure;
                }
            });
        },
        m_service, token);
}

void UserLoginTaskBase::Finish(ServerTaskMachine& runner) {
    ServerTask::Finish(runner);
    runner.SetRelevantRequestStatus(m_requestStatus);
    // A failed first run has no user here, so the "user" from an earlier step stays in the
    // metadata for later tasks.
    if (m_targetUser) {
        runner.MachineMetaData()["user"] = m_targetUser;
    }
}

void UserLoginTask::DoLoginAction(Services::UserService::UserServiceCallback callback, const std::string& service,
                                  const std::string& token) {
    // Users() can be dereferenced because Start tests it right before calling this; the same holds
    // for the three overrides below.
    Users()->Login(std::move(callback), service, token);
}

void UserUpgradeUserTask::DoLoginAction(Services::UserService::UserServiceCallback callback, const std::string& service,
                                        const std::string& token) {
    Users()->UpgradeUser(std::move(callback), service, token);
}

void UserAttachServiceTask::DoLoginAction(Services::UserService::UserServiceCallback callback,
                                          const std::string& service, const std::string& token) {
    Users()->AttachService(std::move(callback), service, token);
}

void UserLoginCreateAuthenticatedUserTask::DoLoginAction(Services::UserService::UserServiceCallback callback,
                                                         const std::string& service, const std::string& token) {
    Users()->CreateAuthenticatedUser(std::move(callback), service, token);
}

// ---- Tests of the state ----

void UserIsAnonymousUserLoggedIn::Start(ServerTaskMachine& runner) {
    ServerTask::Start(runner);
    const Services::UserService* users = FindUsers();
    // The order of the tests matters: CurrentUser() is dereferenced only once a user is known to
    // be logged in.
    const bool anonymous = users && users->IsCurrentUserAuthenticated() && users->CurrentUser()->IsAnonymous();
    m_currentState = anonymous ? State::Success : State::Failure;
}

// Reads the status published by a task that finished earlier, so it has to be linked behind one
// that sets it. With no status, or with another error, it fails.
void UserLoginCheckTokenFailureTask::Start(ServerTaskMachine& runner) {
    ServerTask::Start(runner);
    const auto& status = runner.RelevantRequestStatus();
    const bool refused = status && (status->TessixError == Error::InvalidFacebookToken ||
                                    status->TessixError == Error::InvalidGoogleToken);
    m_currentState = refused ? State::Success : State::Failure;
}

// ---- The flows ----

std::shared_ptr<ServerTaskMachine> UserLoginTaskMachineFactory::CreateAutoLogin() {
    auto machine = std::make_shared<ServerTaskMachine>();
    auto getUser = std::make_shared<UserGetUserForAutoLoginTask>();
    auto auth = std::make_shared<UserAuthTask>();
    auto login = std::make_shared<UserLoginTask>();
    auto tokenCheck = std::make_shared<UserLoginCheckTokenFailureTask>();
    // A separate task rather than a link back to login: login leads to tokenCheck on failure, so
    // reusing it could repeat the cycle for as long as tokens were refused. This one has no links
    // and ends the machine either way.
    auto secondLogin = std::make_shared<UserLoginTask>();
    machine->AddServerTasks({getUser, auth, login, tokenCheck, secondLogin});
    ServerTaskMachine::LinkServerTask(*getUser, login.get(), nullptr);
    ServerTaskMachine::LinkServerTask(*login, nullptr, tokenCheck.get());
    ServerTaskMachine::LinkServerTask(*tokenCheck, auth.get(), nullptr);
    ServerTaskMachine::LinkServerTask(*auth, secondLogin.get(), nullptr);
    return machine;
}

// Without a token check, a failed log-in ends the machine at once and the provider is not asked
// for a fresh token.
std::shared_ptr<ServerTaskMachine> UserLoginTaskMachineFactory::CreateAutoLoginNoReAuth() {
    auto machine = std::make_shared<ServerTaskMachine>();
    machine->AddLinearSuccessServerTasks(
        {std::make_shared<UserGetUserForAutoLoginTask>(), std::make_shared<UserLoginTask>()});
    return machine;
}

std::shared_ptr<ServerTaskMachine> UserLoginTaskMachineFactory::CreateUpgrade() {
    auto machine = std::make_shared<ServerTaskMachine>();
    // The check comes first so that the provider is not asked for a token when there is no
    // anonymous account to upgrade.
    machine->AddLinearSuccessServerTasks({std::make_shared<UserIsAnonymousUserLoggedIn>(),
                                          std::make_shared<UserAuthTask>(), std::make_shared<UserUpgradeUserTask>()});
    return machine;
}

std::shared_ptr<ServerTaskMachine> UserLoginTaskMachineFactory::CreateAttach() {
    auto machine = std::make_shared<ServerTaskMachine>();
    machine->AddLinearSuccessServerTasks({std::make_shared<UserAuthTask>(), std::make_shared<UserAttachServiceTask>()});
    return machine;
}

std::shared_ptr<ServerTaskMachine> UserLoginTaskMachineFactory::CreateSimpleLogin() {
    auto machine = std::make_shared<ServerTaskMachine>();
    machine->AddLinearSuccessServerTasks({std::make_shared<UserAuthTask>(), std::make_shared<UserLoginTask>()});
    return machine;
}

// A known account runs auth, login and ends. If login fails, an anonymous player runs
// anonymousCheck, then upgrade; otherwise anonymousCheck leads to create, then secondLogin. The
// machine's result is that of the last task run, so a failed login followed by a successful
// upgrade counts as a success.
std::shared_ptr<ServerTaskMachine> UserLoginTaskMachineFactory::CreateSignInWith() {
    auto machine = std::make_shared<ServerTaskMachine>();
    auto auth = std::make_shared<UserAuthTask>();
    auto login = std::make_shared<UserLoginTask>();
    auto anonymousCheck = std::make_shared<UserIsAnonymousUserLoggedIn>();
    auto upgrade = std::make_shared<UserUpgradeUserTask>();
    auto create = std::make_shared<UserLoginCreateAuthenticatedUserTask>();
    auto secondLogin = std::make_shared<UserLoginTask>();
    // Only auth has to come first here; upgrade and secondLogin get no links below, so both end
    // the machine whatever their outcome.
    machine->AddServerTasks({auth, login, anonymousCheck, upgrade, create, secondLogin});
    ServerTaskMachine::LinkServerTask(*auth, login.get(), nullptr);
    ServerTaskMachine::LinkServerTask(*login, nullptr, anonymousCheck.get());
    ServerTaskMachine::LinkServerTask(*anonymousCheck, upgrade.get(), create.get());
    // The new account is logged in with the same "service" and "token" that auth left in the
    // metadata, since create replaces only "user".
    ServerTaskMachine::LinkServerTask(*create, secondLogin.get(), nullptr);
    return machine;
}

} // namespace vusk::Vorlan::Tessix
