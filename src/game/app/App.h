#pragma once

#include "base/Enum.h"
#include "game/app/managers/ManagerCollection.h"

namespace vusk::engine {
class IContentSource;
class Scene;
} // namespace vusk::engine

namespace vusk::game {

class DataManager;
class EnvironmentManager;
class ManagerRegistry;
class OnlineServiceManager;
class Profile;
class UpdatableManager;

/// The root of the game. It makes the managers, walks them through start-up to the scene "Game", and stays for the
/// whole run. Its destruction is the shutdown: everything is saved and written to disk. A second App destroys itself.
///
/// Nothing that fails while booting stops the boot: it is reported, and the game starts with what it has.
class App final : public engine::Component, public IManagerCollection {
public:
    /// Steps only ever rise, and may be compared. CalculateAwayEarnings is skipped: loading the profile pays them.
    VUSK_NESTED_ENUM(LoadStep, None, CreateManagers, FindReferences, InitialiseManagers, InitialisePlatformServices,
                     LoadGameData, LoadProfile, WaitingForPlatformServices, TryLoadCloudSave,
                     InitialiseDefaultProfileData, ConnectToServer, CalculateAwayEarnings, LoadRemoteLanguageData,
                     StartGame, Completed);
    VUSK_NESTED_ENUM(OnlineLoadMode, Offline, LateConnect, Online);
    /// Where the tables come from. Loading them always asks for the operators' copy, whatever the scene says.
    VUSK_NESTED_ENUM(DataLoadMode, ForceLocal, Remote, RemoteCached, RemoteFresh);

    /// The scene that boots, with the loading screen. It is unloaded a frame or more after the game scene is up.
    static constexpr const char* START_SCENE = "AppStart";
    /// The dungeon, which the start-up loads once the managers are made.
    static constexpr const char* GAME_SCENE = "Game";

    static void Describe(engine::Type<App>& type);

    App();
    ~App() override;

    template <class T>
    static engine::Ref<T> Get() {
        return ManagerCollection::Get<T>();
    }

    /// True from the showing of the game scene to the very end, the shutdown included.
    static bool HasInitialized();
    static LoadStep CurrentLoadStep();

    /// Hands the stored platform user to the crash reporter, if there is one and it has changed.
    static void SetTessixIdTracker();
    static std::int64_t LoadedTessixID();

    /// Ends when both servers have logged the player in, or when that has failed or taken too long.
    static engine::RoutineHandle AttemptReconnect();

    /// Set with each app-opening event, and cleared by whoever forwards it.
    static bool ConsumableShouldSend();
    static void SetConsumableShouldSend(bool shouldSend);

    engine::Component* GetManager(const std::type_info& type) const override;
    engine::Component* GetManagerAt(std::size_t slot, const std::type_info& type) const override;

    void CheckContent() const override;

private:
    void OnCreate() override;
    void OnApplicationPause(bool isPaused) override;
    void OnDestroy() override;

    void RecordStep(LoadStep step);
    engine::Routine Boot();
    void CreateManagers();
    void FindReferences();
    void InitialiseManagers();
    /// The store and its catalogue, on the device's billing service.
    void StartStore();
    engine::Routine InitialisePlatformServices();
    engine::Routine TellGameServicesFailed();
    engine::Routine UpdateRemoteData();
    void LoadGameData(std::shared_ptr<const engine::IContentSource> bundle);
    void ReadBootFunnelSwitch();
    void AddCrossPromotion();
    engine::Routine WaitForPlatformServices();
    engine::Routine LoadCloudSave();
    void UnlockStartingCollectables();
    void ApplyRemoteLocalisation();
    engine::Routine WaitForServers();
    engine::Routine TransitionToGame();
    engine::Routine ShowGameScene();
    void SceneLoaded(engine::Scene& scene);
    void CompleteStartUp();
    /// Reads the files that screens are built from a few at a frame once the game is playable, so that the first
    /// opening of a screen does not spend its frame on reading them.
    engine::Routine ReadScreensAhead();
    void StartDungeon(EnvironmentManager& dungeon);
    void Shutdown();
    void UseScreen();

    std::vector<engine::Ref<engine::Node>> m_managersToCreate;
    OnlineLoadMode m_onlineLoadMode = OnlineLoadMode::LateConnect;
    DataLoadMode m_dataLoadMode = DataLoadMode::Remote;
    float m_loginTimeoutSeconds = 5;
    /// A resume this many seconds after a session began counts as opening the game anew.
    float m_resetDuration = 600;

    std::unique_ptr<ManagerRegistry> m_managers;
    engine::Ref<OnlineServiceManager> m_onlineServiceManager;
    engine::Ref<UpdatableManager> m_updatableManager;
    engine::Ref<DataManager> m_dataManager;
    engine::Ref<Profile> m_profile;

    LoadStep m_loadStep = LoadStep::None;
    std::int64_t m_currentTessixId = 0;
    double m_startTime = 0;
    double m_timeStartedShowingPsa = 0;
    bool m_platformServicesLoaded = false;
    bool m_hasAppInitialised = false;
    bool m_hasGameSceneLoaded = false;
    bool m_hasRemoteLocalisation = false;
    bool m_hasCompletedStartUp = false;
    bool m_isInstance = false;
    bool m_consumableShouldSend = false;
};

} // namespace vusk::game
