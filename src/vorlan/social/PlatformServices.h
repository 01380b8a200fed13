#pragma once

#include "vorlan/core/Singleton.h"

namespace vusk::Vorlan {

/// Signs the player in to the platform's game services, which cloud save and achievements need.
///
/// The first launch may show the platform's sign-in screens. Later launches try silently, until the player signs out.
/// Initialise and Authenticate throw whatever the engine's IGameServices throws.
class PlatformServices final : public Singleton<PlatformServices> {
public:
    using Callback = std::function<void(bool success)>;

    /// Stored preferences: whether a sign-in was ever asked for, and whether one ever succeeded.
    static constexpr std::string_view GPGSRequestedSignInKey = "GPG_RequestedSignIn";
    static constexpr std::string_view GPGSHasSignedInKey = "GPG_HasSignedIn";

    static void Initialise();

    /// The callback is optional. It is called on a later frame, so it must hold its owner weakly.
    static void Authenticate(Callback onAuthenticated) { Authenticate(false, std::move(onAuthenticated)); }
    static void Authenticate(bool onLaunch, Callback onAuthenticated);

    /// Quits once every listener of OnQuittingGame has removed itself.
    static void QuitGame();

    /// Follows the callback of every attempt.
    Event<bool> OnAuthenticated;
    Event<> OnQuittingGame;

private:
    void FinishSignIn(bool success, const Callback& callback);
    /// The caller first, then the listeners.
    void FireOnAuthenticatedCallbacks(const Callback& callback, bool success);
    engine::Routine QuitWhenListenersAreDone();
};

} // namespace vusk::Vorlan
