/*
 * Serves the game's remote configuration through two routes. The first lists the current resources
 * with their versions and key values and, where one has a bundle, a link to it with its checksums.
 * The second takes such a link apart again into a version and a name and sends the stored archive.
 * The link comes from PayloadPath, so a change to its form has to be made in the download handler
 * too.
 */
#include "server/platform/PlatformRoutes.h"

#include "base/Guid.h"
#include "base/Numbers.h"
#include "server/HttpServer.h"
#include "server/Server.h"
#include "server/platform/RemoteConfig.h"

namespace vusk::server {
namespace {

/// The same build always has the same identifier, whichever process lists it.
std::string PayloadGuid(const std::string& digest) {
    // Cuts the digest's first 32 characters into groups of 8, 4, 4, 4 and 12 and ignores the rest.
    // A digest starting 00112233445566778899aabbccddeeff becomes
    // 00112233-4455-6677-8899-aabbccddeeff. One shorter than 20 characters makes substr throw.
    return digest.substr(0, 8) + "-" + digest.substr(8, 4) + "-" + digest.substr(12, 4) + "-" + digest.substr(16, 4) +
           "-" + digest.substr(20, 12);
}

JsonObject PayloadObject(const PublishedPayload& payload, const std::string& address) {
    JsonObject object;
    object["guid"] = JsonValue(PayloadGuid(payload.digest));
    object["id"] = JsonValue(payload.version);
    object["url"] = JsonValue(address + PayloadPath(payload));
    object["hash"] = JsonValue(payload.digest);
    object["alias"] = JsonValue(payload.name + " " + std::to_string(payload.version));
    object["crc"] = JsonValue(std::int64_t{payload.crc});
    object["version"] = JsonValue(payload.version);
    return object;
}

} // namespace

void AddAppConfigRoutes(RouteTable& routes) {
    // Every resource, every time: the game drops whatever a reply leaves out, and a player who has not logged in
    // yet needs the tables as much as one who has.
    routes.AddPlatform("/app_config/get", SessionUse::Ignored, [](PlatformCall& call) {
        const std::string address = PublicAddress(call.Settings(), call.Http());
        JsonArray listed;
        for (const ConfigResource& resource : CurrentResources(call.Db(), call.Settings().contentDir)) {
            JsonObject object;
            object["resource_name"] = JsonValue(resource.name);
            object["resource_version"] = JsonValue(resource.version);
            object["key_values"] = JsonValue(resource.keyValues);
            // A resource without a bundle gets no "payload" key at all, not a null one.
            if (resource.payload) {
                object["payload"] = JsonValue(PayloadObject(*resource.payload, address));
            }
            listed.emplace_back(std::move(object));
        }
        JsonObject reply;
        reply["resources"] = JsonValue(std::move(listed));
        return Reply::Ok(std::move(reply));
    });

    // "/payload/VERSION/NAME.bundle": a published build, as plain bytes.
    routes.AddDownload(
        "/payload/", [](const HttpRequest& request, sql::Connection& connection, HttpResponse& response) {
            // For "/payload/12/BalancingData.bundle" this leaves "12/BalancingData.bundle". The
            // views point into request.path and copy nothing.
            const std::string_view rest = std::string_view(request.path).substr(std::string_view("/payload/").size());
            const std::size_t slash = rest.find('/');
            // Without a second slash there is neither a version nor a file name, and the request
            // ends in the 404 below.
            const std::optional<std::int64_t> version =
                slash == std::string_view::npos ? std::nullopt : ParseInt64(rest.substr(0, slash));
            const std::string_view file = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
            std::optional<Bytes> archive;
            if (version && file.ends_with(".bundle")) {
                // The 7 is the length of ".bundle". The ends_with test has to come first, or a
                // shorter name would make the unsigned subtraction wrap round.
                archive = PayloadArchive(connection, file.substr(0, file.size() - 7), *version);
            }
            // A malformed path, a version that is no number and a build that was not found all get
            // the same answer.
            if (!archive) {
                response.status = 404;
                response.contentType = "text/plain";
                response.body = "No such payload.";
                return;
            }
            response.contentType = "application/octet-stream";
            response.body.assign(archive->begin(), archive->end());
        });
}

} // namespace vusk::server
