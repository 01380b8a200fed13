/*
 * Runs the sign-in to the game services and an orderly quit. Two stored flags carry the sign-in
 * state between launches: Authenticate sets the first, FinishSignIn sets the second on success,
 * and a routine clears both once the player is no longer authenticated.
 */
#include "vorlan/social/PlatformServices.h"

#include "engine/Engine.h"
#include "engine/device/IPreferences.h"
#include "platform/IGameServices.h"

namespace vusk::Vorlan {
namespace {

platform::IGameServices& GameServices() {
    return engine::Service<platform::IGameServices>();
}

engine::IPreferences& Preferences() {
    return engine::Service<engine::IPreferences>();
}

engine::Routine CheckForSignOut() {
    co_await engine::While([] { return GameServices().IsAuthenticated(); });
    Preferences().SetInt(PlatformServices::GPGSRequestedSignInKey, 0);
    Preferences().SetInt(PlatformServices::GPGSHasSignedInKey, 0);
}

} // namespace

void PlatformServices::Initialise() {
    GameServices().Initialise(/*enableSavedGames=*/true);
}

void PlatformServices::Authenticate(bool onLaunch, Callback onAuthenticated) {
    // Read before the flag is written below; in the other order, every launch attempt would be
    // silent. An attempt made with onLaunch false is never silent.
    const bool silent = onLaunch && Preferences().GetInt(PlatformServices::GPGSRequestedSignInKey) == 1;
    Preferences().SetInt(PlatformServices::GPGSRequestedSignInKey, 1);
    GameServices().Authenticate(silent, [self = Instance(), callback = std::move(onAuthenticated)](bool success) {
        if (self) {
            self->FinishSignIn(success, callback);
        }
    });
}

void PlatformServices::FinishSignIn(bool success, const Callback& callback) {
    if (success) {
        Preferences().SetInt(PlatformServices::GPGSHasSignedInKey, 1);
        // The watch starts only while the player is authenticated, since otherwise its wait would
        // be over at once and it would clear the flag just set.
        if (GameServices().IsAuthenticated()) {
            StartRoutine(CheckForSignOut());
        }
    }
    FireOnAuthenticatedCallbacks(callback, success);
}

void PlatformServices::FireOnAuthenticatedCallbacks(const Callback& callback, bool success) {
    if (callback) {
        callback(success);
    }
    OnAuthenticated.Raise(success);
}

void PlatformServices::QuitGame() {
    Instance()->StartRoutine(Instance()->QuitWhenListenersAreDone());
}

engine::Routine PlatformServices::QuitWhenListenersAreDone() {
    // Listeners are told first, then waited for; one that never removes itself holds up the quit.
    OnQuittingGame.Raise();
    co_await engine::While([this] { return OnQuittingGame.HasListeners(); });
    engine::Engine::Current().RequestQuit();
}

} // namespace vusk::Vorlan
