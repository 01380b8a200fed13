/*
 * Hands a service the request manager and the user service that its calls depend on; before Start
 * both are null and no user is found.
 */
#include "game/gameserver/OnlineService.h"

#include "game/gameserver/OnlineServiceManager.h"
#include "vorlan/tessix/services/UserService.h"

namespace vusk::game::AppServer {

void OnlineService::Start(RequestManager& requestManager, OnlineServiceManager* serviceManager) {
    Start(requestManager,
          serviceManager ? serviceManager->GetTessixService<Vorlan::Tessix::Services::UserService>() : nullptr);
}

// Only the pointers are kept, so both objects must outlive the service's use of them.
void OnlineService::Start(RequestManager& requestManager, Vorlan::Tessix::Services::UserService* userService) {
    m_requestManager = &requestManager;
    m_userService = userService;
}

std::shared_ptr<Vorlan::Tessix::User> OnlineService::CurrentUser() const {
    return m_userService ? m_userService->CurrentUser() : nullptr;
}

} // namespace vusk::game::AppServer
