/*
 * Carries out the parts of App's boot that depend on outside services, as routines and plain calls
 * that Boot runs in turn. The waits for a login check a state frame by frame and give up after a
 * set time. Tables are taken from the remote configuration first, then from its cache, and
 * otherwise from the built-in data. No step returns a result: outcomes stay in App's members and
 * in the managers, where later steps look them up.
 */
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/content/ContentSource.h"
#include "engine/device/IPreferences.h"
#include "game/analytics/CrashlyticsCustomExceptionLogging.h"
#include "game/app/App.h"
#include "game/app/data/DataLoaders.h"
#include "game/app/data/DataManager.h"
#include "game/app/restrictions/RestrictionsManager.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "game/gameserver/RemoteConfigManager.h"
#include "game/ui/SceneTransitionManager.h"
#include "game/ui/loading/GenericErrorPopup.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/localisation/Localisation.h"
#include "vorlan/social/PlatformServices.h"

// The steps of the start-up that reach beyond the device: the platform's game services, the operators' tables and
// texts, and the two servers. Each may fail or take too long, and the start goes on without it.

namespace vusk::game {

using Vorlan::ZVKLog;

namespace {

constexpr double PLATFORM_SERVICES_BUDGET_SECONDS = 4;
constexpr double REMOTE_CONNECT_SECONDS = 5;

std::string_view Presence(const std::shared_ptr<const engine::IContentSource>& bundle) {
    return bundle ? "exists" : "null";
}

/// Waits for the frames of `seconds` of game time, or until `isDone`. A budget that is spent ends the wait.
engine::Routine WaitWithBudget(double seconds, bool scaled, std::function<bool()> isDone) {
    // The condition is tested first, so one that already holds costs no frame. Each frame takes
    // its length off the budget: 4 seconds at 0.5 seconds a frame end after 8 frames. Scaled time
    // follows the speed of the game, unscaled time does not. The caller is not told why the wait
    // ended and has to test the condition again.
    for (double left = seconds; !isDone() && left > 0;) {
        co_await engine::NextFrame();
        left -= scaled ? engine::Time::Delta() : engine::Time::UnscaledDelta();
    }
}

} // namespace

engine::Routine App::InitialisePlatformServices() {
    const auto restrictions = Get<RestrictionsManager>();
    if (!restrictions || !restrictions->IsGooglePlayGamesServicesAvailable()) {
        ZVKLog::Debug("Google play is unavailable for this client.");
        // There is no sign-in to wait for, so the services count as finished.
        m_platformServicesLoaded = true;
        co_await engine::NextFrame();
        co_return;
    }

    m_platformServicesLoaded = false;
    bool failed = false;
    try {
        ZVKLog::Debug("Initialising platform services.");
        Vorlan::PlatformServices::Initialise();
        // The sign-in may finish after this routine has ended, and WaitForPlatformServices looks
        // at the flag later. The callback tests its reference because the App may be gone by then.
        // A refused sign-in raises the flag too, since the boot waits only for an answer, not for
        // a success.
        Vorlan::PlatformServices::Authenticate(true, [self = engine::Ref<App>(this)](bool /*success*/) {
            if (self) {
                self->m_platformServicesLoaded = true;
            }
        });
    } catch (const std::exception& exception) {
        ZVKLog::Exception(exception);
        CrashlyticsCustomExceptionLogging::Report("CreateManagerException", exception);
        // C++ does not allow co_await inside a catch handler, so the failure is carried out of it
        // and the popup is awaited below.
        failed = true;
    }
    if (failed) {
        co_await TellGameServicesFailed();
    }
}

engine::Routine App::TellGameServicesFailed() {
    const auto transitions = Get<SceneTransitionManager>();
    if (!transitions) {
        co_return;
    }
    engine::Ref<Popup> loaded;
    co_await transitions->LoadPopupAysnc(PopupType::ErrorMessage, loaded);
    // If the popup did not load, or is of another type, the cast gives null and the boot goes on
    // without the message. Otherwise the boot stays here until the player closes it.
    if (auto* popup = dynamic_cast<GenericErrorPopup*>(loaded.Get())) {
        popup->Populate("ERROR", "GPGS_NOT_AVAILABLE_MESSAGE", GenericErrorPopup::Options::Continue);
        co_await popup->WaitForClose();
    }
}

engine::Routine App::UpdateRemoteData() {
    ZVKLog::Info("RemoteConfigLoading | UpdateRemoteData");
    m_onlineLoadMode = OnlineLoadMode::LateConnect;
    m_dataLoadMode = DataLoadMode::Remote;

    RemoteConfigManager* remote = m_onlineServiceManager ? &m_onlineServiceManager->GetRemoteConfigManager() : nullptr;
    if (remote && m_onlineServiceManager->IsInternetConnected(false)) {
        m_onlineServiceManager->ConnectToTessix();
        const double asked = engine::Time::Now();
        // Ends with an outcome or after 5 seconds. An attempt that is still GoingOnline then only
        // misses this fetch: it is not cancelled, and WaitForServers looks at its state again
        // later.
        co_await engine::Until([this, asked] {
            return m_onlineServiceManager->State() != OnlineServiceManager::OnlineState::GoingOnline ||
                   engine::Time::Now() - asked > REMOTE_CONNECT_SECONDS;
        });
        if (m_onlineServiceManager->State() == OnlineServiceManager::OnlineState::Online) {
            co_await remote->UpdateRemoteConfig(m_dataLoadMode == DataLoadMode::RemoteFresh);
        }
    }

    std::shared_ptr<const engine::IContentSource> bundle;
    if (remote) {
        bundle = remote->GetRemoteAssetAndUnloadResource("BalancingData", false);
        ZVKLog::Info("RemoteConfigLoading | Remote assetbundle: {0}", Presence(bundle));
        // The cache is tried whenever the first lookup gave nothing, which includes a start
        // without a connection, as the remote manager can exist without one.
        if (!bundle) {
            co_await remote->GetCachedPayloads();
            bundle = remote->GetRemoteAssetAndUnloadResource("BalancingData", false);
            ZVKLog::Info("RemoteConfigLoading | Cached remote assetbundle: {0}", Presence(bundle));
        }
    }

    LoadGameData(bundle);
    if (bundle) {
        co_await engine::NextFrame();
        // The tables hold copies of what they read, so the bundle can go.
        bundle.reset();
    }
    // Comes last, so that it reads the remote values after the fetch or the cache has had its
    // chance to supply them.
    ReadBootFunnelSwitch();
}

void App::LoadGameData(std::shared_ptr<const engine::IContentSource> bundle) {
    if (!m_dataManager) {
        return;
    }
    if (bundle) {
        ZVKLog::Info("RemoteConfigLoading | Loading assetbundle");
        const auto builtIn = std::make_shared<ResourceDataLoader>();
        // The parameter is a separate share of the bundle, so moving it away leaves the caller's
        // own, which UpdateRemoteData lets go a frame later.
        AssetBundleDataLoader loader(std::move(bundle), builtIn);
        // A bundle that the game cannot use must not keep it from starting.
        m_dataManager->LoadData(loader, *builtIn);
    } else {
        ZVKLog::Info("RemoteConfigLoading | Loading local data (fallback)");
        ResourceDataLoader loader;
        m_dataManager->LoadData(loader);
    }
}

void App::ReadBootFunnelSwitch() {
    if (!m_onlineServiceManager) {
        return;
    }
    const auto value =
        m_onlineServiceManager->GetRemoteConfigManager().GetRemoteValue("KeyValueConfig", "EnableFunnel_Boot");
    // A missing remote value leaves the stored choice as it was. Only the exact text "true" stores
    // 1; "True" or "1" stores 0.
    if (auto* preferences = engine::FindService<engine::IPreferences>(); value && preferences) {
        preferences->SetInt("EnableFunnel.Boot", *value == "true" ? 1 : 0);
    }
}

engine::Routine App::WaitForPlatformServices() {
    const auto restrictions = Get<RestrictionsManager>();
    if (restrictions && restrictions->IsGooglePlayGamesServicesAvailable() && !m_platformServicesLoaded) {
        // The budget counts from here, not from the start of the sign-in, so the steps in between
        // have already given it extra time. Once it is spent, the boot simply goes on.
        co_await WaitWithBudget(PLATFORM_SERVICES_BUDGET_SECONDS, true, [this] { return m_platformServicesLoaded; });
    }
}

void App::ApplyRemoteLocalisation() {
    if (!m_onlineServiceManager) {
        return;
    }
    auto bundle =
        m_onlineServiceManager->GetRemoteConfigManager().GetRemoteAssetAndUnloadResource("LocalisationData", false);
    // Remote texts are applied once in the life of this App; a later bundle is let go unused.
    if (bundle && !m_hasRemoteLocalisation) {
        Vorlan::Localisation::InitaliseRemoteData(std::move(bundle));
        m_hasRemoteLocalisation = true;
    }
}

// Reports nothing to its caller, who has to read the outcome from OnlineServiceManager. Boot
// leaves it running beside the game, while AttemptReconnect hands out its handle.
engine::Routine App::WaitForServers() {
    const auto online = m_onlineServiceManager;
    if (!online || !online->IsInternetConnected(true)) {
        co_await engine::NextFrame();
        co_return;
    }
    if (m_onlineLoadMode == OnlineLoadMode::Offline) {
        co_return;
    }
    if (!online->IsInternetConnected(false)) {
        ZVKLog::Info("Can not log into Tessix as we need need to be logged into the internet");
        co_return;
    }

    const double timeout = m_loginTimeoutSeconds;
    // Each of the three waits gets the whole timeout anew, on the unscaled clock. With 5 seconds,
    // the routine can last close to 15 in all.
    co_await WaitWithBudget(timeout, false,
                            [online] { return online->State() != OnlineServiceManager::OnlineState::GoingOnline; });
    if (online->State() == OnlineServiceManager::OnlineState::GoingOnline) {
        ZVKLog::Warning("Timeout: failed to log in to Tessix.");
    }
    // Covers both a refused login and the timeout just logged. The two logins below are awaited
    // only on a connection that is up.
    if (online->State() != OnlineServiceManager::OnlineState::Online) {
        co_return;
    }
    co_await WaitWithBudget(timeout, false, [online] { return online->LoggedIntoTessix(); });
    if (!online->LoggedIntoTessix()) {
        ZVKLog::Warning("Timeout: failed to log in to Tessix.");
    }
    co_await WaitWithBudget(timeout, false, [online] { return online->IsDedicatedServerConnected(); });
    // A timeout is only logged. Nothing is cancelled here, so the server may still connect while
    // the game is being played.
    if (!online->IsDedicatedServerConnected()) {
        ZVKLog::Warning("Timeout: failed to log in to dedicated server.");
    }
}

} // namespace vusk::game
