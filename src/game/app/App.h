#pragma once

#include "base/Enum.h"
#include "game/app/managers/ManagerCollection.h"

namespace vusk::engine {
class Scene;
}

namespace vusk::game {

class ManagerRegistry;

/// The root of the game. It makes the managers, walks them through start-up to the scene "Game", and stays for the
/// whole run. Its destruction is the shutdown. A second App destroys itself.
class App final : public engine::Component, public IManagerCollection {
public:
    /// Steps only ever rise, and may be compared. CalculateAwayEarnings is skipped: loading the profile pays them.
    VUSK_NESTED_ENUM(LoadStep, None, CreateManagers, FindReferences, InitialiseManagers, InitialisePlatformServices,
                     LoadGameData, LoadProfile, WaitingForPlatformServices, TryLoadCloudSave,
                     InitialiseDefaultProfileData, ConnectToServer, CalculateAwayEarnings, LoadRemoteLanguageData,
                     StartGame, Completed);
    VUSK_NESTED_ENUM(OnlineLoadMode, Offline, LateConnect, Online);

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

    void CheckContent() const override;

private:
    void OnCreate() override;
    void OnApplicationPause(bool isPaused) override;
    void OnDestroy() override;

    engine::Routine Boot();
    void StartManagers();
    engine::Routine LoadProgress();
    engine::Routine TransitionToGame();
    void CompleteStartUp();

    std::vector<std::string> m_managersToCreate;
    OnlineLoadMode m_onlineLoadMode = OnlineLoadMode::LateConnect;
    float m_loginTimeoutSeconds = 5;
    /// A resume this many seconds after a session began counts as opening the game anew.
    float m_resetDuration = 600;

    std::unique_ptr<ManagerRegistry> m_managers;
    double m_startTime = 0;
    double m_timeStartedShowingPsa = 0;
};

} // namespace vusk::game
