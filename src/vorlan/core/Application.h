#pragma once

#include "vorlan/core/Singleton.h"

namespace vusk::Vorlan {

/// Passes the engine's pause and resume on to code that is not a component. Made on first use, and kept for the run.
class Application final : public SingletonBehaviour<Application> {
public:
    /// The name by which outside services know the game.
    static constexpr const char* IDENTIFIER = "com.vorlan.vusk.play";

    static void Describe(engine::Type<Application>& type);

    /// True on a pause, false on resuming.
    static Event<bool>& ApplicationPaused() { return Instance()->m_applicationPaused; }

    /// Positive when the running game is newer than `version`, such as "2.3.1", negative when it is older, and 0 when
    /// they are the same. Missing parts count as 0; a part that is not a number is compared as text.
    int CompareApplicationVersion(std::string_view version) const;

    /// Hands an http or https address to the device's browser; any other is refused.
    static void OpenURL(const std::string& url);

    void OnCreate() override;
    void OnApplicationPause(bool isPaused) override { m_applicationPaused.Raise(isPaused); }

private:
    Event<bool> m_applicationPaused;
    std::vector<std::string> m_cachedAppVersion;
};

} // namespace vusk::Vorlan
