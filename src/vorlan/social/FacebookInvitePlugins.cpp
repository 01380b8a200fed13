#include "vorlan/social/FacebookInvitePlugins.h"

namespace vusk::Vorlan {

void FacebookMessengerInvitePlugin::InviteFriends(const std::string& /*subject*/, const std::string& /*text*/,
                                                  const std::string& /*referralDataUrl*/,
                                                  const std::vector<std::uint8_t>& /*image*/,
                                                  const Complete& /*completeCallback*/,
                                                  const Cancel& /*cancelCallback*/, const Error& errorCallback) {
    // Nothing was sent, so nothing may be reported as sent.
    if (errorCallback) {
        errorCallback("The messenger is not available on this device");
    }
}

} // namespace vusk::Vorlan
