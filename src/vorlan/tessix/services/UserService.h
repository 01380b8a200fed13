#pragma once

#include "vorlan/tessix/OnlineService.h"
#include "vorlan/tessix/services/User.h"

#include <memory>

namespace vusk::Vorlan::Tessix::Services {

/// The platform's users: creating and logging in accounts, and the one that is current.
// TODO(vorlan/tessix/services): creating, logging in and out; until then nobody is logged in.
class UserService : public OnlineService {
public:
    /// Null while nobody is logged in.
    const std::shared_ptr<User>& CurrentUser() const { return m_currentUser; }
    void Logout() { m_currentUser = nullptr; }

private:
    std::shared_ptr<User> m_currentUser;
};

} // namespace vusk::Vorlan::Tessix::Services
