#include "server/platform/PlatformRoutes.h"

#include "server/HttpServer.h"
#include "server/Server.h"

namespace vusk::server {
namespace {

/// A host as a client may name it in "Host": letters, digits, dots, dashes, a port, or a bracketed IPv6 address.
bool IsPlainHost(std::string_view host) {
    return !host.empty() && host.size() <= 255 &&
           host.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-:[]") ==
               std::string_view::npos;
}

} // namespace

std::string PublicAddress(const ServerSettings& settings, const HttpRequest& request) {
    if (!settings.publicUrl.empty()) {
        return settings.publicUrl;
    }
    const std::string scheme = settings.secure ? "https://" : "http://";
    const std::string port = std::to_string(settings.listenPort);
    const std::string& host = settings.listenHost;
    if (host != "0.0.0.0" && host != "::" && !host.empty()) {
        return scheme + (host.find(':') != std::string::npos ? "[" + host + "]" : host) + ":" + port;
    }
    // Listening on every address, the server cannot know which of them a client reached but by asking it.
    const std::string asked = request.Header("host");
    return scheme + (IsPlainHost(asked) ? asked : "127.0.0.1:" + port);
}

void AddHandshakeRoute(RouteTable& routes) {
    routes.AddPlatform(
        "/handshake", SessionUse::Ignored,
        [](PlatformCall& call) {
            JsonObject reply;
            reply["address"] = JsonValue(PublicAddress(call.Settings(), call.Http()));
            return Reply::Ok(std::move(reply));
        },
        Access::ReadsOnly);
}

} // namespace vusk::server
