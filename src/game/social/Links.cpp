/*
 * Builds the web addresses the game opens, joining bases from a content document with paths and
 * query values. Device and project values pass through Escape before they enter an address, while
 * the bases go in as the document gives them. The document is read once, on the first call that
 * needs a base, and Open hands a finished address on to the application.
 */
#include "game/social/Links.h"

#include "base/Format.h"
#include "base/Strings.h"
#include "engine/Engine.h"
#include "engine/content/Codec.h"
#include "engine/content/Content.h"
#include "game/app/time/ZVKTime.h"
#include "platform/IWebBrowser.h"
#include "vorlan/core/Application.h"
#include "vorlan/core/Parameters.h"
#include "vorlan/core/ProjectConfig.h"
#include "vorlan/core/ZVKLog.h"

namespace vusk::game {

// Works byte by byte, so "a b&c" gives "a+b%26c", and a letter of several UTF-8 bytes becomes one
// "%" group for each byte.
std::string Links::Escape(std::string_view text) {
    // The support site reads a form's escaping: a blank as a plus, the signs that mean something in an address as
    // lower-case hex, and every other printable letter as it is.
    static constexpr std::string_view RESERVED = "@&;:<>=?\"'/\\!#%+$,{}|^[]`";
    std::string escaped;
    // Unsigned, because a byte above 0x7f held in a signed char would be negative and index DIGITS
    // out of range below. As it is, 0xe9 gives 14 and 9, hence "%e9".
    for (const unsigned char letter : text) {
        if (letter == ' ') {
            // A real plus is in RESERVED and becomes "%2b", so it cannot be mistaken for a blank.
            escaped += '+';
        } else if (letter < 0x21 || letter > 0x7e ||
                   RESERVED.find(static_cast<char>(letter)) != std::string_view::npos) {
            static constexpr std::string_view DIGITS = "0123456789abcdef";
            escaped += '%';
            escaped += DIGITS[letter >> 4];
            escaped += DIGITS[letter & 0xf];
        } else {
            escaped += static_cast<char>(letter);
        }
    }
    return escaped;
}

namespace {

/// The support site reads the time as day, month, year and the 24-hour clock: "31-12-2030 23:59".
std::string Stamp(DateTime time) {
    return time.ToString("dd-MM-yyyy HH:mm");
}

std::string ShortName() {
    const auto* project = Vorlan::ProjectConfig::Instance();
    return project ? project->appShortName : "Vusk";
}

} // namespace

void Links::Describe(engine::Type<Links>& type) {
    type.Field("linkService", &Links::linkService)
        .Field("shortLinkService", &Links::shortLinkService)
        .Field("customerSupport", &Links::customerSupport)
        .Field("moreGames", &Links::moreGames);
}

const Links& Links::Instance() {
    static const Links* links = nullptr;
    if (!links) {
        // A document that fails to load leaves links null, so a later call reads it again.
        links = new Links(engine::ReadValue<Links>(engine::Content::Document("data/social/Links")));
    }
    return *links;
}

std::string Links::Page(std::string_view path) {
    // Nothing is put between the two parts and the path is not escaped: the caller brings the
    // leading slash.
    return Instance().linkService + std::string(path);
}

std::string Links::ShortLink() {
    return Instance().shortLinkService + "/vusk";
}

std::string Links::CustomerSupport() {
    const platform::DeviceParameters& device = Vorlan::Parameters::Device();
    // Each value is escaped before it is put in, so only the pattern's own "&" and "=" divide the
    // query. The stamp "31-12-2030 23:59" arrives as "31-12-2030+23%3a59".
    return Format("{0}?os={1}&osversion={2}&device={3}&locale={4}&appname={5}&bundleversion={6}&datetime={7}",
                  Instance().customerSupport, Escape(device.os), Escape(device.osVersion), Escape(device.deviceName),
                  Escape(device.locale), Escape(ShortName()), Escape(device.appVersion),
                  Escape(Stamp(ZVKTime::UtcNow().ToLocalTime())));
}

std::string Links::MoreGames() {
    return Instance().moreGames +
           Format("/services/xpromo/moregames/{0}?games={1}", "play", Escape(ToLower(ShortName())));
}

std::string Links::RateGame() {
    // With no project configuration ShortName falls back to "Vusk", and the address ends in
    // "/play/vusk?".
    return Format("{0}/play/{1}?", Instance().shortLinkService, Escape(ToLower(ShortName())));
}

void Links::Open(const std::string& address) {
    Vorlan::Application::OpenURL(address);
}

bool Links::CanOpen() {
    return engine::FindService<platform::IWebBrowser>() != nullptr;
}

} // namespace vusk::game
