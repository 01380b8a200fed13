/*
 * Runs the game's start-up as a chain of routines, and its shutdown. Creation claims the single
 * instance and starts Boot, which makes the managers, loads the tables, the store, the profile and
 * the cloud save in that order, and then hands over to the routine that shows the game scene. Two
 * flags, one for the loaded scene and one for the start-up having reached it, meet in
 * CompleteStartUp, which does its work once. The static accessors answer from a record that the
 * engine holds, while the steps themselves work on the members.
 */
#include "game/app/App.h"

#include "base/DateTime.h"
#include "base/ScopeExit.h"
#include "engine/Engine.h"
#include "engine/content/Asset.h"
#include "engine/content/Content.h"
#include "engine/device/IClock.h"
#include "engine/render/Screen.h"
#include "engine/render/TextureQuality.h"
#include "engine/scene/Scenes.h"
#include "game/analytics/CrashlyticsCustomExceptionLogging.h"
#include "game/analytics/SessionTracking.h"
#include "game/analytics/Tracking.h"
#include "game/app/TextureChoice.h"
#include "game/app/data/DataManager.h"
#include "game/app/managers/GameSceneInitialiser.h"
#include "game/app/managers/ManagerRegistry.h"
#include "game/app/managers/UpdatableManager.h"
#include "game/app/restrictions/RestrictionsManager.h"
#include "game/audio/AudioManager.h"
#include "game/audio/MusicManager.h"
#include "game/collectables/StartingUnits.h"
#include "game/dungeon/EnvironmentManager.h"
#include "game/dungeon/areas/GameAreaManager.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "game/gameserver/TessixLoginRequest.h"
#include "game/profile/Profile.h"
#include "game/profile/cloud/ZVKCloudSaveHelper.h"
#include "game/profile/stats/LifetimeStats.h"
#include "game/ui/SceneTransitionManager.h"
#include "game/ui/intro/IntroPopupManager.h"
#include "vorlan/analytics/Analytics.h"
#include "vorlan/cloudsave/CloudSaveManager.h"
#include "vorlan/core/CrashLog.h"
#include "vorlan/core/Parameters.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/localisation/Localisation.h"
#include "vorlan/social/CrossPromo.h"
#include "vorlan/storage/DebugJournal.h"
#include "vorlan/storage/KeyValueStorage.h"
#include "vorlan/store/ProductCatalogueConfig.h"
#include "vorlan/store/StoreManager.h"

namespace vusk::game {

using Vorlan::ZVKLog;

namespace {

constexpr double REGIONAL_SPLASH_SECONDS = 6;
constexpr float SMALL_SCREEN_PIXELS = 1024;

/// What the static accessors answer. It lasts for one run of the engine.
struct RunningApp {
    engine::Ref<App> instance;
    App::LoadStep loadStep = App::LoadStep::None;
    // 0 means that no user is known yet, since SetTessixIdTracker stores only positive ids.
    std::int64_t loadedTessixId = 0;
    bool hasInitialised = false;
    bool consumableShouldSend = false;
};

RunningApp& Running() {
    return engine::Global<RunningApp>();
}

// Boot sends steps 1 to 10 and TransitionToGame sends 11, so the numbers rise in the order of the
// start-up.
void SendFunnelStep(int step) {
    Tracking::SendFunnelEvent(FunnelData::FunnelType::Boot, step, 0, {}, -1);
}

/// Runs one step of a manager. A failure is reported under `type`, and the start-up goes on.
template <class Step>
void ReportFailure(std::string_view type, Step step) {
    try {
        step();
    } catch (const std::exception& exception) {
        CrashlyticsCustomExceptionLogging::Report(type, exception);
    }
}

/// Seconds by the calendar, which also moves while the game is paused and no frame runs.
double RealTime() {
    return engine::Service<engine::IClock>().UnixSeconds();
}

} // namespace

void App::Describe(engine::Type<App>& type) {
    type.Field("managersToCreate", &App::m_managersToCreate)
        .Field("onlineLoadMode", &App::m_onlineLoadMode)
        .Field("dataLoadMode", &App::m_dataLoadMode)
        .Field("loginTimeoutSeconds", &App::m_loginTimeoutSeconds)
        .Field("resetDuration", &App::m_resetDuration);
}

App::App() : m_managers(std::make_unique<ManagerRegistry>()) {}

// Defined here because the header only declares ManagerRegistry, and unique_ptr needs the complete
// type to destroy it.
App::~App() = default;

bool App::HasInitialized() {
    return Running().hasInitialised;
}

App::LoadStep App::CurrentLoadStep() {
    return Running().loadStep;
}

std::int64_t App::LoadedTessixID() {
    return Running().loadedTessixId;
}

bool App::ConsumableShouldSend() {
    return Running().consumableShouldSend;
}

void App::SetConsumableShouldSend(bool shouldSend) {
    Running().consumableShouldSend = shouldSend;
}

// Starts the same wait that Boot starts for the servers. Without a running App nothing is started,
// and the handle is an empty one.
engine::RoutineHandle App::AttemptReconnect() {
    App* app = Running().instance.Get();
    return app ? app->StartRoutine(app->WaitForServers()) : engine::RoutineHandle();
}

void App::SetTessixIdTracker() {
    const std::int64_t id = TessixLoginRequest::LoadTessixId();
    ZVKLog::Info("SetTessixIdTracker loaded id: {0}", id);
    // An id of 0 or less counts as no user. With 0 loaded, a stored 42 is handed on as "42"; a
    // second call finds 42 already loaded and returns here.
    if (id <= 0 || id == Running().loadedTessixId) {
        return;
    }
    ZVKLog::Info("SetTessixIdTracker changed id: {0}", id);
    Running().loadedTessixId = id;
    Vorlan::CrashLog::SetUserId(std::to_string(id));
}

engine::Component* App::GetManager(const std::type_info& type) const {
    return m_managers->Get(type);
}

engine::Component* App::GetManagerAt(std::size_t slot, const std::type_info& type) const {
    return m_managers->Get(slot, type);
}

// Stops at the first empty slot and names its index, counted from 0. An empty list passes.
void App::CheckContent() const {
    for (std::size_t index = 0; index < m_managersToCreate.size(); ++index) {
        if (!m_managersToCreate[index]) {
            throw std::invalid_argument(Format("managersToCreate has no template at {0}", index));
        }
    }
}

void App::OnCreate() {
    if (Running().instance) {
        // The duplicate leaves before m_isInstance is set and before Boot could find a profile, so
        // its own OnDestroy neither saves nor shuts down the managers of the first App.
        GetNode().Destroy();
        return;
    }
    Running().instance = this;
    m_isInstance = true;
    // Has to come before Boot starts, because Get looks managers up through this collection.
    ManagerCollection::SetCollection(*this);
    m_startTime = RealTime();
    engine::Engine::Current().SetTargetFrameRate(30);
    Vorlan::DebugJournal::SetCustomExceptionLogging(std::make_shared<CrashlyticsCustomExceptionLogging>());

    engine::Scenes::KeepAcrossLoads(GetNode());
    SessionTracking::Boot();
    SetTessixIdTracker();
    // Added before Boot starts, so that the loading of the game scene cannot be missed.
    // SceneLoaded takes it off again.
    engine::Global<engine::Scenes>().OnSceneLoaded.Add(this, &App::SceneLoaded);

    StartRoutine(Boot());

    UseScreen();
    engine::Engine::Current().OnLowMemory.Add(this, [] {
        engine::LogWarning("Low memory warning received");
        engine::UnloadUnusedAssets();
    });
}

void App::UseScreen() {
    engine::LogInfo(Format("Screen w:{0}, h:{1}, dpi:{2}", engine::Screen::Width(), engine::Screen::Height(),
                           engine::Screen::Dpi()));
    ChooseTextureQuality();
}

void ChooseTextureQuality() {
    // A small screen may do with half the resolution. The graphics device keeps any level that the window can show,
    // so this never blurs a window that is drawn at several real pixels to each of ours.
    const bool isSmall =
        static_cast<float>(engine::Screen::Width()) * engine::Screen::PixelScale() < SMALL_SCREEN_PIXELS;
    // The width is compared in real pixels. A width of 640 at a scale of 1 is below 1024 and drops
    // one level; the same width at a scale of 2 makes 1280 and drops none.
    engine::TextureQuality::SetDroppedMipLevels(isSmall ? 1 : 0);
}

// Keeps the step for this App and for the static accessor, and leaves it in the log and the crash
// report. Boot calls it before the work of each step, so a crash report names the step that was
// under way.
void App::RecordStep(LoadStep step) {
    m_loadStep = step;
    Running().loadStep = step;
    const std::string line = Format("LoadStep: {0}", ToString(step));
    ZVKLog::Info(line);
    Vorlan::CrashLog::Log(line);
    Vorlan::CrashLog::SetCustomKey("LoadStep", ToString(step));
}

// Everything before the first co_await runs without a break, so no frame passes between the making
// of the managers and their initialisation. After that, each wait hands the frame back and the
// loading screen can go on drawing.
engine::Routine App::Boot() {
    RecordStep(LoadStep::CreateManagers);
    CreateManagers();
    RecordStep(LoadStep::FindReferences);
    FindReferences();
    RecordStep(LoadStep::InitialiseManagers);
    InitialiseManagers();

    // Must be raised before the event is sent, because the attribution handler refuses an opening
    // while the flag is down.
    SetConsumableShouldSend(true);
    Vorlan::Analytics::Event("app_opening").Send();
    // The device's values are first needed here, for the language; learning them counts this start as a session,
    // and from now on every resume as another.
    Vorlan::Parameters::Instance();
    Vorlan::Localisation::Initialise();
    SendFunnelStep(1);
    // Starts the login early, so that it can progress while the platform services are set up.
    // UpdateRemoteData waits for the outcome.
    if (m_onlineLoadMode != OnlineLoadMode::Offline && m_onlineServiceManager &&
        m_onlineServiceManager->State() == OnlineServiceManager::OnlineState::Offline) {
        m_onlineServiceManager->ConnectToTessix();
    }
    // ShowGameScene measures the regional splash from here, so the time spent loading counts
    // towards it.
    m_timeStartedShowingPsa = RealTime();
    AddCrossPromotion();

    co_await engine::NextFrame();
    SendFunnelStep(2);
    RecordStep(LoadStep::InitialisePlatformServices);
    co_await InitialisePlatformServices();

    SendFunnelStep(3);
    RecordStep(LoadStep::LoadGameData);
    co_await UpdateRemoteData();

    SendFunnelStep(4);
    // Comes after UpdateRemoteData, which gave the connection its time: StartStore sets the remote
    // downloader only if the connection is ready at that moment.
    StartStore();
    Vorlan::ProductCatalogueConfig::Instance().updateRemoteConfigs = true;
    Vorlan::StoreManager::Instance()->UpdateCatalogue(true);

    RecordStep(LoadStep::LoadProfile);
    if (m_profile) {
        m_profile->Load();
    }
    SendFunnelStep(5);
    if (const auto areas = Get<GameAreaManager>(); areas && areas->GetArea(GameAreas::MusicOnBoot).IsAvailable()) {
        if (const auto music = Get<MusicManager>()) {
            music->PlayMusic(MusicKey::Dungeon, 0, MusicKey::NotPlaying);
        }
    }

    RecordStep(LoadStep::WaitingForPlatformServices);
    co_await WaitForPlatformServices();

    SendFunnelStep(6);
    RecordStep(LoadStep::TryLoadCloudSave);
    co_await LoadCloudSave();

    SendFunnelStep(7);
    RecordStep(LoadStep::InitialiseDefaultProfileData);
    // Follows the profile and the cloud save, because the highest owned location is read from the
    // stats.
    UnlockStartingCollectables();
    SendFunnelStep(8);

    RecordStep(LoadStep::ConnectToServer);
    // Not awaited: by now the game connects late, and plays on meanwhile.
    StartRoutine(WaitForServers());

    SendFunnelStep(9);
    RecordStep(LoadStep::LoadRemoteLanguageData);
    ApplyRemoteLocalisation();
    SendFunnelStep(10);

    if (m_updatableManager) {
        // Undoes the switch-off in FindReferences. The updating itself begins later, with
        // StartUpdating in CompleteStartUp.
        m_updatableManager->SetEnabled(true);
    }
    RecordStep(LoadStep::StartGame);
    StartRoutine(TransitionToGame());
}

void App::AddCrossPromotion() {
    const auto restrictions = Get<RestrictionsManager>();
    // Asked in Boot and again once the game is shown. The check for an existing component keeps
    // the second call from adding another, and still lets a restriction that changed in between
    // take effect.
    if (restrictions && restrictions->Restrictions().enableXPromo && !GetComponent<Vorlan::CrossPromo>()) {
        GetNode().AddComponent<Vorlan::CrossPromo>();
    }
}

void App::CreateManagers() {
    m_managers->CreateManagers(m_managersToCreate, GetNode());
}

// Belongs between CreateManagers, which puts the managers on this node, and InitialiseManagers,
// which passes on the references found here. A reference may stay empty, so the later steps test
// it before use.
void App::FindReferences() {
    m_profile = ManagerRegistry::Find<Profile>(GetNode());
    m_dataManager = ManagerRegistry::Find<DataManager>(GetNode());
    m_updatableManager = ManagerRegistry::Find<UpdatableManager>(GetNode());
    m_managers->FindReferences(GetNode());
    m_onlineServiceManager = m_managers->Get<OnlineServiceManager>();
    // Nothing may move with the clock before the game is there to be seen.
    if (m_updatableManager) {
        m_updatableManager->SetEnabled(false);
    }
}

void App::StartStore() {
    Vorlan::StoreManager::Instance()->StartOnDevice();
    if (auto* tessix = m_onlineServiceManager ? m_onlineServiceManager->Tessix() : nullptr) {
        Vorlan::ProductCatalogueConfig::Instance().Attach(*tessix);
        // Without a ready connection that offers remote configuration, no downloader is set and
        // the store starts all the same.
        if (tessix->IsReady() && tessix->RemoteConfigService()) {
            Vorlan::StoreManager::Instance()->Catalogue().SetDownloader(
                Vorlan::ProductCatalogueConfig::Instance().shared_from_this());
        }
    }
}

void App::InitialiseManagers() {
    m_managers->InitialiseManagers(m_updatableManager.Get(), m_profile.Get(), m_dataManager.Get());
}

engine::Routine App::LoadCloudSave() {
    if (const auto cloud = ZVKCloudSaveHelper::Instance()) {
        co_await cloud->Initialise();
    }
}

void App::UnlockStartingCollectables() {
    const auto stats = Get<LifetimeStats>();
    // The bound is inclusive: a highest owned location of 2 unlocks the units of 0, 1 and 2. This
    // runs at every start, so UnlockStartingUnits has to bear being repeated for the same
    // location.
    for (int index = 0; stats && index <= stats->HighestOwnedEnvironment(); ++index) {
        UnlockStartingUnits(index);
    }
}

engine::Routine App::TransitionToGame() {
    const auto transitions = Get<SceneTransitionManager>();
    if (Vorlan::CloudSaveManager::HasInstance()) {
        // A conflict between saves has to be settled, and its popup closed, before the scene
        // changes, so that the player's choice is made before the game is entered.
        co_await engine::While([] { return Vorlan::CloudSaveManager::Platform().IsResolvingConflict(); });
        if (transitions && transitions->CurrentPopupType() == PopupType::CloudConflict) {
            co_await engine::Until(
                [transitions] { return !transitions || transitions->CurrentPopupType() == PopupType::None; });
        }
    }
    co_await ShowGameScene();
    AddCrossPromotion();
    SendFunnelStep(11);
}

engine::Routine App::ShowGameScene() {
    const auto transitions = Get<SceneTransitionManager>();
    if (engine::Scenes::Active().Name() != GAME_SCENE) {
        if (transitions) {
            transitions->ChangeToScreen(ScreenType::Game, false);
        }
    } else {
        // The scene is already active, so no load is requested that would raise the flag through
        // SceneLoaded, and the wait below would not end without this.
        m_hasGameSceneLoaded = true;
    }
    co_await engine::Until([transitions] { return !transitions || !transitions->IsLoadInProgress(); });
    co_await engine::Until([this] { return m_hasGameSceneLoaded; });
    co_await engine::NextFrame();

    const auto restrictions = Get<RestrictionsManager>();
    if (restrictions && restrictions->Restrictions().useChineseSplashScreen) {
        // Compares calendar time with the moment noted in Boot. If loading took 9 seconds, the 6
        // seconds have already passed and the splash adds no delay.
        co_await engine::Until([this] { return RealTime() > m_timeStartedShowingPsa + REGIONAL_SPLASH_SECONDS; });
    }

    // The scene flag was awaited above, so with this one both conditions of CompleteStartUp hold,
    // and the call below does the finishing work.
    m_hasAppInitialised = true;
    Running().hasInitialised = true;
    CompleteStartUp();

    co_await engine::NextFrame();
    co_await engine::Until([transitions] { return !transitions || !transitions->IsLoadInProgress(); });
    if (transitions) {
        transitions->UnloadScreen(START_SCENE);
    }
}

void App::SceneLoaded(engine::Scene& scene) {
    if (scene.Name() != GAME_SCENE) {
        return;
    }
    m_hasGameSceneLoaded = true;
    // One load of the game scene is enough, so later loads no longer come here.
    engine::Global<engine::Scenes>().OnSceneLoaded.Remove(this, &App::SceneLoaded);
    CompleteStartUp();
}

engine::Routine App::ReadScreensAhead() {
    // Each takes some 0.05 ms on average.
    constexpr int DOCUMENTS_PER_FRAME = 10;
    int read = 0;
    for (const char* folder : {"scenes", "templates", "animations"}) {
        for (const std::string& document : engine::Content::Documents(folder)) {
            engine::Content::FindDocument(document);
            // The count runs on across the three folders, with a pause after the 10th, 20th, 30th
            // document and so on. At 0.05 ms each, ten make about 0.5 ms a frame.
            if (++read % DOCUMENTS_PER_FRAME == 0) {
                co_await engine::NextFrame();
            }
        }
    }
}

// Each step has its own guard, so a failure to load is reported under its own name and
// PostLoadProfile still runs.
void App::StartDungeon(EnvironmentManager& dungeon) {
    ReportFailure("InitialiseManagerException", [&] { dungeon.Initialise(); });
    ReportFailure("LoadException", [&] {
        // As the profile does for its own delegates, so that the dungeon reads what it saved under its name.
        Vorlan::KeyValueStorage::PushContext(dungeon.Id());
        // Popped on every way out, because a throw from LoadProfile would otherwise leave later
        // reads and writes under the dungeon's name.
        const ScopeExit pop([] { Vorlan::KeyValueStorage::PopContext(); });
        dungeon.LoadProfile();
    });
    ReportFailure("PostLoadException", [&] { dungeon.PostLoadProfile(); });
}

void App::CompleteStartUp() {
    // The exchange is evaluated last, only when both flags are up. A call that comes too early, as
    // from SceneLoaded, therefore does not use up the single run.
    if (!m_hasAppInitialised || !m_hasGameSceneLoaded || std::exchange(m_hasCompletedStartUp, true)) {
        return;
    }
    SessionTracking::BootFinished();

    if (const auto dungeon = EnvironmentManager::Instance()) {
        // Boot loaded the profile before the dungeon was registered with it, so the dungeon is
        // entered and registered by hand and StartDungeon loads its share now.
        m_managers->Enter(dungeon.Get());
        if (m_profile) {
            m_profile->Register(dungeon.Get());
        }
        StartDungeon(*dungeon);
    }
    if (const auto initialiser = GameSceneInitialiser::Instance()) {
        m_managers->Enter(initialiser.Get());
        ReportFailure("InitialiseManagerException", [&] { initialiser->Initialise(); });
    }
    if (m_updatableManager) {
        // Started after the dungeon and the scene initialiser have had their turn, so that the
        // first updates do not run ahead of them.
        m_updatableManager->StartUpdating();
    }
    RecordStep(LoadStep::Completed);
    StartRoutine(ReadScreensAhead());

    if (const auto audio = Get<AudioManager>()) {
        audio->Initialize();
    }
    if (const auto intro = Get<IntroPopupManager>()) {
        intro->OnGameStart();
    }
}

void App::OnApplicationPause(bool isPaused) {
    const double now = RealTime();
    // Measured from the start of the session, not from the pause. With 600 seconds, a session
    // begun at 1000 carries on after a resume at 1500, but a resume at 1700 counts as an opening,
    // and the next is measured from 1700.
    if (!isPaused && now - m_startTime > m_resetDuration) {
        m_startTime = now;
        SetConsumableShouldSend(true);
        Vorlan::Analytics::Event("app_opening_after_pause").Send();
    }
}

void App::OnDestroy() {
    // Comes before Shutdown, so the profile is saved while the managers are still up.
    if (m_profile) {
        // Whatever is only queued, or only buffered, would be lost with the process.
        m_profile->SaveBeforeExit();
    }
    if (!m_isInstance) {
        return;
    }
    Shutdown();
}

void App::Shutdown() {
    m_managers->Shutdown(m_updatableManager.Get(), m_profile.Get(), m_dataManager.Get());
}

} // namespace vusk::game
