#include "base/Json.h"
#include "base/Numbers.h"
#include "base/Strings.h"
#include "server/Server.h"
#include "server/platform/PlatformRoutes.h"

#include <algorithm>

namespace vusk::server {
namespace {

/// The one game that this server promotes. A player who has closed its page is not shown it again.
constexpr int PROMOTION_ID = 1;
constexpr std::string_view ASK_PATH = "/xpromo/";
constexpr std::string_view PAGE_PATH = "/xpromo/page/1";

/// The value of a query's parameter, as sent: still escaped.
std::string QueryValue(std::string_view query, std::string_view key) {
    for (const std::string& pair : Split(query, '&')) {
        if (pair.size() > key.size() && pair.starts_with(key) && pair[key.size()] == '=') {
            return pair.substr(key.size() + 1);
        }
    }
    return {};
}

/// The address that the asker reached this server by, for a link back to it; empty when the Host header is not a
/// plain host and port.
std::string OwnAddress(const HttpRequest& request) {
    const std::string host = request.Header("host");
    const bool plain = !host.empty() && host.size() <= 255 && std::ranges::all_of(host, [](char letter) {
        return std::isalnum(static_cast<unsigned char>(letter)) || letter == '.' || letter == '-' || letter == ':' ||
               letter == '[' || letter == ']';
    });
    return plain ? (request.secure ? "https://" : "http://") + host : std::string();
}

struct Page {
    const char* title;
    const char* text;
};

Page PageIn(std::string_view language) {
    if (language == "de") {
        return {"Goblin Golf", "Vom Kerker auf den Rasen: Die Goblins schlagen ab. Bald in deinem Laden."};
    }
    return {"Goblin Golf", "From the dungeon to the green: the goblins tee off. Coming soon to your store."};
}

/// Only a language code of letters goes back into the page's address.
std::string Language(std::string_view query) {
    std::string language = ToLower(QueryValue(query, "language"));
    const bool letters = !language.empty() && language.size() <= 8 &&
                         std::ranges::all_of(language, [](char letter) { return letter >= 'a' && letter <= 'z'; });
    return letters ? language : "en";
}

} // namespace

void AddXPromoRoutes(RouteTable& routes) {
    routes.AddDownload(std::string(ASK_PATH), [](const HttpRequest& request, sql::Connection& /*connection*/,
                                                 HttpResponse& response) {
        if (request.path == PAGE_PATH) {
            const Page page = PageIn(Language(request.query));
            response.contentType = "text/html; charset=utf-8";
            response.body = std::string("<!DOCTYPE html><html><head><title>") + page.title +
                            "</title></head><body><h1>" + page.title + "</h1><p>" + page.text + "</p></body></html>";
            return;
        }
        const std::string address = OwnAddress(request);
        if (request.path != ASK_PATH || address.empty()) {
            response.status = 404;
            response.contentType = "text/plain";
            response.body = "No such page.";
            return;
        }
        JsonObject reply;
        if (ParseInt(QueryValue(request.query, "last_id")) != PROMOTION_ID) {
            JsonObject promotion;
            promotion["url"] = JsonValue(address + std::string(PAGE_PATH) + "?language=" + Language(request.query));
            promotion["id"] = JsonValue(PROMOTION_ID);
            reply["ResponseObject"] = JsonValue(std::move(promotion));
        }
        response.body = JSON::Serialise(JsonValue(std::move(reply)));
    });
}

} // namespace vusk::server
