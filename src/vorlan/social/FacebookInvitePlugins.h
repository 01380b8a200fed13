#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vusk::platform {
struct SocialResult;
}

namespace vusk::Vorlan {

/// Invites friends through the social network's own share: the player is logged in first when need be, and the
/// picture and the text go to the network's share through the device's share sheet. Nothing tells how it ended.
class FacebookInvitePlugin {
public:
    using Complete =
        std::function<void(const std::optional<std::string>& requestId, const std::vector<std::string>& recipients)>;
    using Cancel = std::function<void()>;
    using Error = std::function<void(const std::string& error)>;

    static bool IsAvailableForDevice() { return true; }

    /// The subject, the link and the callbacks are not used.
    static void InviteFriends(const std::string& subject, const std::string& text, const std::string& referralDataUrl,
                              const std::vector<std::uint8_t>& image, const Complete& completeCallback,
                              const Cancel& cancelCallback, const Error& errorCallback);

    /// An app-request dialog's result: its request and recipients, or a cancel.
    static void OnAppRequestFinished(const std::optional<platform::SocialResult>& result,
                                     const Complete& completeCallback, const Cancel& cancelCallback,
                                     const Error& errorCallback);

private:
    static void SendInvite(const std::string& text, const std::vector<std::uint8_t>& image);
};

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
