#include "game/profile/cloud/ZVKCloudSaveHelper.h"

#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/device/IPreferences.h"
#include "game/app/App.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "game/gameserver/TessixLoginRequest.h"
#include "game/gameserver/UserService.h"
#include "game/profile/Profile.h"
#include "game/profile/cloud/ZVKCloudSaveFactory.h"
#include "game/ui/SceneTransitionManager.h"
#include "platform/IGameServices.h"
#include "vorlan/cloudsave/CloudSaveManager.h"
#include "vorlan/core/Application.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/storage/KeyValueStorage.h"

namespace vusk::game {

using Vorlan::CloudSaveManager;
using Vorlan::KeyValueStorage;
using Vorlan::ZVKLog;
using TessixIDSource = TessixLoginRequest::TessixIDSource;

namespace {

double SecondsSinceStart() {
    return engine::Time::UnscaledNow();
}

bool IsSignedIn() {
    const auto* services = engine::FindService<platform::IGameServices>();
    return services && services->IsAuthenticated();
}

} // namespace

engine::Routine ZVKCloudSaveHelper::Initialise() {
    Vorlan::Application::ApplicationPaused().Add(this, &ZVKCloudSaveHelper::OnApplicationPaused);
    CloudSaveManager::InitialiseInstance(std::make_shared<ZVKCloudSaveFactory>());
    CloudSaveManager::Platform().OnCloudConflictResolved.Add(this, &ZVKCloudSaveHelper::OnCloudConflictResolved);
    CloudSaveManager::Platform().OnCloudSaveChanged.Add(this, &ZVKCloudSaveHelper::OnCloudSaveChanged);

    // This waits for the player to settle any conflict that the cloud copy raises, so that the game starts from the
    // copy that the player chose.
    if (IsSignedIn()) {
        co_await CloudSaveManager::Platform().Load();
    }
    m_lastCloudSaveSyncTime = SecondsSinceStart();
    m_isInitialised = true;
    co_await engine::NextFrame();
}

void ZVKCloudSaveHelper::OnUpdate() {
    AttemptSaveNow(false);
    if (m_currentConflict) {
        // The popup stack refuses to open while another view loads, so keep offering until it shows.
        OpenPrompt();
    }
}

bool ZVKCloudSaveHelper::IsPlatformBusy() const {
    return !CloudSaveManager::HasInstance() || CloudSaveManager::Platform().IsResolvingConflict();
}

void ZVKCloudSaveHelper::AttemptSaveNow(bool forceNow) {
    if (!m_isInitialised) {
        return;
    }
    if (IsPlatformBusy()) {
        // The next periodic save comes a full interval after the prompt has closed.
        m_lastCloudSaveSyncTime = SecondsSinceStart();
        return;
    }
    if (m_lastCloudSaveSyncTime < 0) {
        return;
    }
    const double elapsed = SecondsSinceStart() - m_lastCloudSaveSyncTime;
    if (elapsed > AUTO_SAVE_FREQUENCY || forceNow) {
        ZVKLog::Debug("ZVKCloudSaveHelper::AttemptSaveNow Time: {0}/{1}, IsForced: {2}", elapsed, AUTO_SAVE_FREQUENCY,
                      forceNow);
        KeyValueStorage::Instance().CompactJournalAside();
        SaveToCloud();
    }
}

void ZVKCloudSaveHelper::SaveToCloud() {
    ZVKLog::Debug("ZVKCloudSaveHelper::SaveToCloud");
    if (IsPlatformBusy()) {
        return;
    }
    ZVKLog::Debug("ZVKCloudSaveHelper::SaveToCloud attempting save");
    CloudSaveManager::Platform().SaveCurrent();
    m_lastCloudSaveSyncTime = SecondsSinceStart();
}

void ZVKCloudSaveHelper::ShowConflictResolution(Vorlan::CloudProfilePtr localProfile,
                                                Vorlan::CloudProfilePtr serverProfile,
                                                Vorlan::ICloudSaveFactory::SelectionCallback onSelectedCallback) {
    const auto choose = [self = engine::Ref(this), onSelectedCallback](Vorlan::CloudProfilePtr chosen) {
        if (self) {
            self->m_currentConflict.reset();
        }
        onSelectedCallback(std::move(chosen));
    };
    m_currentConflict =
        std::make_shared<const CloudConflict>(CloudConflict{std::move(localProfile), std::move(serverProfile), choose});
    OpenPrompt();
}

void ZVKCloudSaveHelper::OpenPrompt() {
    const auto scenes = ManagerCollection::Get<SceneTransitionManager>();
    if (!scenes || scenes->IsLoadInProgress()) {
        return;
    }
    const std::vector<std::string> stack = scenes->PopupStack();
    const bool isShowing = std::ranges::any_of(
        stack, [&](const std::string& name) { return scenes->GetPopupTypeByName(name) == PopupType::CloudConflict; });
    if (!isShowing) {
        scenes->ShowPopup(PopupType::CloudConflict);
    }
}

void ZVKCloudSaveHelper::OnApplicationPaused(bool paused) {
    ZVKLog::Debug("ZVKCloudSaveHelper::OnApplicationPaused isPaused: {0}", paused);
    // The store compacts itself on every pause, so there is no need to here.
    if (!paused && Profile::Instance() && Profile::Instance()->IsSavingEnabled()) {
        SaveToCloud();
    }
    m_lastCloudSaveSyncTime = SecondsSinceStart();
}

void ZVKCloudSaveHelper::OnCloudConflictResolved(const Vorlan::CloudProfile& saveData) {
    ZVKLog::Debug("ZVKCloudSaveHelper.OnCloudConflictResolved (loading profile: {0})", saveData.ToString());
    // Throws for a copy that the store refuses, and then nothing has changed.
    KeyValueStorage::Instance().Import(saveData.ProfileSaveData());

    std::int64_t userBefore = 0;
    if (!saveData.IsLocal()) {
        // What the copy lacks was never this device's to lose.
        KeyValueStorage::BumpSaveVersionVerificationMinCutoff();
        userBefore = TessixLoginRequest::LoadTessixId(TessixIDSource::Any);
    }
    Profile::Instance()->Load();
    if (!saveData.IsLocal()) {
        // Another player's settings must not stay behind on this device.
        const std::int64_t userAfter = TessixLoginRequest::LoadTessixId(TessixIDSource::KVS);
        if (userAfter != userBefore && userAfter != 0) {
            engine::Service<engine::IPreferences>().DeleteAll();
        }
    }
    if (const auto online = ManagerCollection::Get<OnlineServiceManager>()) {
        // The game server's session was opened for the player before the copy: when the copy names another, the
        // log-in that follows must open it afresh, or the boards, the scores and the attacks would stay with the
        // player who is no longer on this device.
        if (auto* users = online->GetService<AppServer::UserService>();
            users && users->IsLoggedIn() && users->User() &&
            users->User()->TessixID != TessixLoginRequest::LoadTessixId(TessixIDSource::KVS)) {
            users->MarkLoggedOut();
        }
        online->ForceNewLogin();
    }
}

void ZVKCloudSaveHelper::OnCloudSaveChanged() {
    App::SetTessixIdTracker();
}

} // namespace vusk::game
