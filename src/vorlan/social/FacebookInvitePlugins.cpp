/*
 * Sends a game invite as a shared picture with text, and turns the result of an app request into a
 * completion or a cancel. An invite first makes sure of a login, then passes the picture and text
 * to the share service, and ends silently when either service is missing or the login fails. The
 * messenger variant does no more than report an error.
 */
#include "vorlan/social/FacebookInvitePlugins.h"

#include "base/Guid.h"
#include "base/Json.h"
#include "engine/Engine.h"
#include "platform/ISocialNetwork.h"
#include "platform/ISocialSharing.h"

namespace vusk::Vorlan {

void FacebookInvitePlugin::InviteFriends(const std::string& /*subject*/, const std::string& text,
                                         const std::string& /*referralDataUrl*/, const std::vector<std::uint8_t>& image,
                                         const Complete& /*completeCallback*/, const Cancel& /*cancelCallback*/,
                                         const Error& /*errorCallback*/) {
    auto* network = engine::FindService<platform::ISocialNetwork>();
    if (!network) {
        return;
    }
    if (network->IsLoggedIn()) {
        SendInvite(text, image);
        return;
    }
    // The text and the picture are copied into the callback because the caller's references may be
    // gone when the login ends. The result is ignored: the login state, read again from a newly
    // found service, decides.
    network->LogInWithReadPermissions({}, [text, image](const platform::SocialResult&) {
        if (auto* kit = engine::FindService<platform::ISocialNetwork>(); kit && kit->IsLoggedIn()) {
            SendInvite(text, image);
        }
    });
}

void FacebookInvitePlugin::SendInvite(const std::string& text, const std::vector<std::uint8_t>& image) {
    // The picture is kept as a file of its own, which the share takes with the text.
    if (auto* sheet = engine::FindService<platform::ISocialSharing>()) {
        // A fresh Guid gives each share its own file name. The leading slash is cut off again
        // below, so "/CF_ScreenShot_x.png" is passed on as "CF_ScreenShot_x.png".
        const std::string path = "/CF_ScreenShot_" + Guid::NewGuid().ToString() + ".png";
        sheet->ShareImage(image, path.substr(1), text);
    }
}

void FacebookInvitePlugin::OnAppRequestFinished(const std::optional<platform::SocialResult>& result,
                                                const Complete& completeCallback, const Cancel& cancelCallback,
                                                const Error& /*errorCallback*/) {
    // No result becomes a default value, which has no recipients and so ends as a cancel.
    const JsonValue reply = result ? JSON::Deserialise(result->rawResult) : JsonValue();
    const JsonArray* to = reply["to"].AsArray();
    // Success needs both a "request" member and at least one recipient. A reply with an empty "to"
    // list counts as a cancel.
    if (to && reply.Find("request") && !to->empty()) {
        if (completeCallback) {
            std::vector<std::string> recipients;
            for (const JsonValue& recipient : *to) {
                // A recipient that is not a string is passed on as its JSON text, so the number 42
                // becomes "42".
                recipients.push_back(recipient.AsString().value_or(JSON::Serialise(recipient)));
            }
            completeCallback(reply["request"].AsString(), recipients);
        }
        // Leaves even without a completion callback, so that a success is never told as a cancel.
        return;
    }
    if (cancelCallback) {
        cancelCallback();
    }
}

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
