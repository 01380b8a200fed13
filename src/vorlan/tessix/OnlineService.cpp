/*
 * Keeps the request manager for derived services and builds their call paths: name "poll", version
 * "1.2" and call "vote" give "/poll/1.2/vote".
 */
#include "vorlan/tessix/OnlineService.h"

namespace vusk::Vorlan::Tessix {

void OnlineService::Start(IRequestManager& requestManager, IOnlineServiceManager& /*serviceManager*/) {
    m_requestManager = &requestManager;
}

std::string OnlineService::GetServiceURL(const std::string& subPart) const {
    const std::string name = ServiceURLName();
    if (name.empty()) {
        return subPart;
    }
    return "/" + name + "/" + ServiceVersionString() + "/" + subPart;
}

} // namespace vusk::Vorlan::Tessix
