#pragma once

#include "vorlan/tessix/services/User.h"

#include <memory>

namespace vusk::Vorlan::Tessix::Services {
class UserService;
}

namespace vusk::game {
class OnlineServiceManager;
}

namespace vusk::game::AppServer {

class RequestManager;

/// The base of every game-server service: the request manager it sends through, and the platform's user service, in
/// which it finds the player whose session its calls carry.
class OnlineService {
public:
    virtual ~OnlineService() = default;

    virtual void Start(RequestManager& requestManager, OnlineServiceManager* serviceManager);
    /// Also for a platform user service given without a hub, as tests do.
    void Start(RequestManager& requestManager, Vorlan::Tessix::Services::UserService* userService);

protected:
    /// The platform's current user; null while nobody is logged in.
    std::shared_ptr<Vorlan::Tessix::User> CurrentUser() const;

    RequestManager* m_requestManager = nullptr;
    Vorlan::Tessix::Services::UserService* m_userService = nullptr;
};

} // namespace vusk::game::AppServer
