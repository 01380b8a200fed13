#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vusk::Vorlan {

/// Invites friends through the social network's messenger. There is no messenger on this device, so an invite never
/// starts: it reports the failure, and never a completion that did not happen.
class FacebookMessengerInvitePlugin {
public:
    using Complete =
        std::function<void(const std::optional<std::string>& requestId, const std::vector<std::string>& recipients)>;
    using Cancel = std::function<void()>;
    using Error = std::function<void(const std::string& error)>;

    static bool IsAvailableForDevice() { return false; }

    static void InviteFriends(const std::string& subject, const std::string& text, const std::string& referralDataUrl,
                              const std::vector<std::uint8_t>& image, const Complete& completeCallback,
                              const Cancel& cancelCallback, const Error& errorCallback);
};

} // namespace vusk::Vorlan
