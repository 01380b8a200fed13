/*
 * Asks a server for a promotion when the component starts, and shows its page in a web view once
 * that has loaded. OnStart reads the last promotion's id and time from storage, GetUrl puts them
 * into the address, and Request waits for the reply and starts loading the page. OnLoaded shows
 * it, and OnClosed stores its id and time for the next request. The view is held from loading
 * until Stop, and m_shown tells whether the player has seen it.
 */
#include "vorlan/social/CrossPromo.h"

#include "base/Format.h"
#include "base/Json.h"
#include "base/Strings.h"
#include "engine/Engine.h"
#include "engine/content/Codec.h"
#include "engine/content/Content.h"
#include "engine/device/IClock.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "platform/IHttp.h"
#include "platform/IOnlineServer.h"
#include "vorlan/core/Parameters.h"
#include "vorlan/core/ProjectConfig.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/social/WebView.h"
#include "vorlan/storage/KeyValueStorage.h"

#include <chrono>
#include <cmath>
#include <limits>

namespace vusk::Vorlan {
namespace {

/// Letters, digits and "-._~" stay; every other byte becomes %XX.
std::string Escape(std::string_view text) {
    std::string escaped;
    // Unsigned, because std::isalnum must not be given a negative value and a byte above 127 needs
    // its two hex digits. A space becomes "%20", and a UTF-8 "é" becomes "%C3%A9".
    for (const unsigned char letter : text) {
        if (std::isalnum(letter) || letter == '-' || letter == '.' || letter == '_' || letter == '~') {
            escaped += static_cast<char>(letter);
        } else {
            escaped += Format("%{0:X2}", static_cast<int>(letter));
        }
    }
    return escaped;
}

bool IsWebAddress(std::string_view url) {
    const std::string scheme = ToLower(std::string(url.substr(0, 8)));
    return scheme.starts_with("https://") || scheme.starts_with("http://");
}

std::string ShortName() {
    // A missing project config gives the same empty name as one that was not filled in, and
    // OnStart stops for both.
    const auto* project = ProjectConfig::Instance();
    return project ? project->appShortName : "";
}

} // namespace

void CrossPromoConfig::Describe(engine::Type<CrossPromoConfig>& type) {
    type.Field("urlBase", &CrossPromoConfig::urlBase).Field("urlOptions", &CrossPromoConfig::urlOptions);
}

CrossPromoConfig* CrossPromoConfig::Instance() {
    // Once read, the config is kept and owned here. A failure is not remembered, so the next call
    // tries again.
    static std::unique_ptr<CrossPromoConfig> config;
    if (!config) {
        try {
            config = std::make_unique<CrossPromoConfig>(
                engine::ReadValue<CrossPromoConfig>(engine::Content::Document("data/social/CrossPromo")));
        } catch (const std::exception&) {
            return nullptr;
        }
    }
    return config.get();
}

void CrossPromoConfig::SetLanguage(std::string_view language) {
    m_currentLanguage = ToLower(std::string(language));
}

std::string CrossPromoConfig::GetUrl(const CrossPromo& crosspromo) {
    const platform::DeviceParameters& device = Parameters::Device();
    // A language set beforehand wins. Otherwise the device's is taken at the first request and
    // kept for later ones.
    if (m_currentLanguage.empty()) {
        SetLanguage(device.language);
    }
    // The short name is appended directly to the base, so a urlBase from the config has to end
    // where the name belongs, as the default does with "games[]=".
    std::string base = urlBase;
    if (base.empty()) {
        auto* server = engine::FindService<platform::IOnlineServer>();
        base = (server ? server->Address() : std::string()) + "/xpromo/?games[]=";
    }
    // The order of the arguments is fixed by the placeholders in urlOptions: {1} is the previous
    // promotion, {7} the seconds since it and {10} the language. One inserted in the middle would
    // shift all that follow. Texts are escaped; the numbers need no escaping.
    const std::string url =
        base + ShortName() +
        Format(urlOptions, Parameters::SessionCount(), crosspromo.PreviousPromo(), Escape(device.os),
               Escape(device.deviceName), Escape(device.appVersion), engine::Screen::Width(), engine::Screen::Height(),
               crosspromo.DiffTime(), Escape(device.osVersion), Escape(device.locale), Escape(m_currentLanguage));
    ZVKLog::Debug("CrossPromo: url=" + url);
    return url;
}

void CrossPromo::Describe(engine::Type<CrossPromo>& type) {
    type.Base<engine::Component>();
}

std::int64_t CrossPromo::GetCurrentTime() {
    const double seconds = engine::Service<engine::IClock>().UnixSeconds();
    // In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    return static_cast<std::int64_t>(std::nearbyint(seconds));
}

void CrossPromo::OnCreate() {
    // The one that the start-up adds is the one that the back key asks about.
    if (!Exists()) {
        detail::HeldInstance<CrossPromo>() = this;
    }
}

void CrossPromo::OnDestroy() {
    // Only the held instance clears the slot, so destroying a second one leaves the first in
    // place.
    if (detail::HeldInstance<CrossPromo>().Get() == this) {
        detail::HeldInstance<CrossPromo>() = nullptr;
    }
}

void CrossPromo::OnStart() {
    if (ShortName().empty()) {
        ZVKLog::Error(
            "Parameters.AppShortName not set for this project! CrossPromo will not work until this is fixed.");
        return;
    }
    CrossPromoConfig* config = CrossPromoConfig::Instance();
    // Both values must be set before GetUrl, which reads them through this object. With no time
    // stored, the default of 0 makes the difference the whole Unix time, such as 1700000000.
    m_previousPromo = KeyValueStorage::GetValue<int>(LastIdKey, 0);
    m_diffTime = GetCurrentTime() - KeyValueStorage::GetValue<std::int64_t>(LastTimeKey, 0);
    if (!config) {
        ZVKLog::Error("Cross promo config not found. Add the cross promo config to the build config");
        return;
    }
    StartRoutine(Request(config->GetUrl(*this)));
}

// Every unusable reply, from broken JSON to a missing url, gives the same empty result, which
// Request takes as no promotion and ends quietly.
std::optional<std::pair<std::string, int>> CrossPromo::ReadReply(std::string_view text) {
    JsonValue reply;
    try {
        reply = JSON::Deserialise(text);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    const JsonValue* promotion = reply.Find("ResponseObject");
    if (!promotion || !promotion->AsObject()) {
        return std::nullopt;
    }
    const std::optional<std::string> url = (*promotion)["url"].AsString();
    // A number that does not fit, or a fraction, names no promotion of ours.
    const std::optional<int> id = (*promotion)["id"].AsInt();
    // The page runs in a view of its own: only a web address may load there.
    if (!url || !id || !IsWebAddress(*url)) {
        return std::nullopt;
    }
    return std::pair(*url, *id);
}

// The address is taken by value because a coroutine can outlive the expression that called it; a
// reference to the temporary from GetUrl could be left dangling.
engine::Routine CrossPromo::Request(std::string url) {
    auto* http = engine::FindService<platform::IHttp>();
    if (!http) {
        co_return;
    }
    const std::shared_ptr<platform::IHttpTransfer> transfer = http->Get(url);
    // The wait drives the transfer itself, polling before each look at IsDone. The captured
    // pointer keeps the transfer alive meanwhile.
    co_await engine::While([http, transfer] {
        http->Poll();
        return !transfer->IsDone();
    });
    if (!transfer->Error().empty()) {
        ZVKLog::Error(transfer->Error());
        co_return;
    }
    if (transfer->Text().empty()) {
        co_return;
    }
    const auto promotion = ReadReply(transfer->Text());
    if (!promotion) {
        co_return;
    }
    m_lastPromoUrl = promotion->first;
    m_lastPromoId = promotion->second;
    m_webView = std::make_unique<WebView>("CrossClose");
    // Both handlers are attached before Load, so that the view has someone to tell from the
    // beginning.
    m_webView->WebViewLoaded.Add(this, &CrossPromo::OnLoaded);
    m_webView->WebViewClosed.Add(this, &CrossPromo::OnClosed);
    m_webView->Load(m_lastPromoUrl);
    ZVKLog::Debug(Format("Loading CrossPromo {0}", m_lastPromoId));
    m_shown = false;
}

void CrossPromo::OnLoaded(bool success) {
    // A further load in a page already on show changes nothing, and after Stop there is no view
    // left to show.
    if (success && !m_paused && !m_shown && m_webView) {
        m_webView->Show();
        m_shown = true;
    }
}

void CrossPromo::OnClosed() {
    // A page that was never shown is not recorded, so the next request still names the earlier
    // promotion. Stop clears the flag, so a second close signal also ends here.
    if (!m_shown) {
        return;
    }
    Stop();
    KeyValueStorage::SetValue(LastIdKey, m_lastPromoId);
    KeyValueStorage::SetValue(LastTimeKey, GetCurrentTime());
}

void CrossPromo::Stop() {
    if (m_webView) {
        // The view is hidden while still held. The move below empties m_webView at once, so the
        // other methods see no view even though the object lives on in the posted task.
        m_webView->Hide();
        // Forgotten, not destroyed here: its own close may be what called this.
        engine::Engine::Current().Post([view = std::shared_ptr<WebView>(std::move(m_webView))] {});
    }
    m_shown = false;
}

void CrossPromo::OnUpdate() {
    // The back key counts only while a page is on show, and is passed on to the view as a close.
    if (engine::Global<engine::Input>().WasBackPressed() && m_webView && m_shown) {
        m_webView->OnWebViewClosed();
    }
}

} // namespace vusk::Vorlan
