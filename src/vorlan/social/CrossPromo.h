#pragma once

#include "engine/content/Type.h"
#include "vorlan/core/Singleton.h"
#include "vorlan/social/WebView.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace vusk::Vorlan {

class CrossPromo;

/// Where the promotions are asked for, from the document data/social/CrossPromo.
struct CrossPromoConfig {
    static void Describe(engine::Type<CrossPromoConfig>& type);

    /// Empty for the online platform's own address followed by "/xpromo/?games[]=".
    std::string urlBase;
    std::string urlOptions = "&sessions={0}&last_id={1}&platform={2}&hardware={3}&version={4}&resolution={5}x{6}"
                             "&seconds_since_last={7}&os_version={8}&locale={9}&xpromo_version=2&language={10}";

    /// Null when the document is missing or broken.
    static CrossPromoConfig* Instance();

    /// Every text that comes from the device is escaped, the locale and the language too, so that none can add or cut
    /// a parameter.
    std::string GetUrl(const CrossPromo& crosspromo);
    void SetLanguage(std::string_view language);

private:
    std::string m_currentLanguage;
};

/// Shows, once a run, a page that promotes another of the maker's games. At start it asks the promotion service which
/// one, telling it about the device and the last promotion closed; the page loads hidden and shows once loaded. The
/// back key or the page's own close puts it away, and the next question names it.
class CrossPromo final : public Singleton<CrossPromo> {
public:
    static constexpr std::string_view LastIdKey = "xp:li";
    static constexpr std::string_view LastTimeKey = "xp:lt";

    static void Describe(engine::Type<CrossPromo>& type);

    /// True while its page covers the game. Asking creates nothing.
    static bool Shown() { return Exists() && Instance()->m_shown; }

    void Pause() { m_paused = true; }
    void Resume() { m_paused = false; }
    bool Ready() const { return m_webView != nullptr; }
    void Stop();

    int PreviousPromo() const { return m_previousPromo; }
    std::int64_t DiffTime() const { return m_diffTime; }

    /// Whole seconds since 1970, UTC, a half going to the even one.
    static std::int64_t GetCurrentTime();

    /// Reads the service's answer: the page's address and the promotion's number, or nothing when it names none, the
    /// number does not fit, or the address is not an http or https one.
    static std::optional<std::pair<std::string, int>> ReadReply(std::string_view text);

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnStart() override;
    void OnUpdate() override;
    engine::Routine Request(std::string url);
    void OnLoaded(bool success);
    void OnClosed();

    int m_previousPromo = 0;
    std::int64_t m_diffTime = 0;
    bool m_paused = false;
    bool m_shown = false;
    std::unique_ptr<WebView> m_webView;
    int m_lastPromoId = 0;
    std::string m_lastPromoUrl;
};

} // namespace vusk::Vorlan
