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

    void OnApplicationPause(bool isPaused) override { m_applicationPaused.Raise(isPaused); }

private:
    Event<bool> m_applicationPaused;
};

} // namespace vusk::Vorlan
