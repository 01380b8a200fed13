#include "game/ui/SceneTransitionManager.h"

#include "base/ScopeExit.h"
#include "engine/Diagnostics.h"
#include "engine/Engine.h"
#include "engine/Global.h"
#include "engine/canvas/Canvas.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scenes.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/dungeon/Cameras.h"
#include "game/profile/Profile.h"
#include "game/social/NotificationsManager.h"
#include "game/ui/InputManager.h"
#include "game/ui/Popup.h"
#include "game/ui/UserInterfaceManager.h"
#include "game/ui/popups/ExitConfirmationPopup.h"
#include "vorlan/core/ZVKLog.h"

#include <algorithm>

namespace vusk::game {

using Vorlan::ZVKLog;

void SceneTransitionManager::Describe(engine::Type<SceneTransitionManager>& type) {
    type.Field("screens", &SceneTransitionManager::m_screens)
        .Field("popups", &SceneTransitionManager::m_popups)
        .Field("sections", &SceneTransitionManager::m_sections);
}

void SceneTransitionManager::Initialise() {
    for (const ScreenName& screen : m_screens) {
        if (!m_sceneLookup.emplace(screen.type, screen.name).second) {
            ZVKLog::Warning("Tried to add scene {0} to {1}.", screen.name, ToString(screen.type));
        }
    }
    const auto fill = [](const std::vector<PopupName>& records, std::map<PopupType, PopupName>& lookup,
                         const char* warning) {
        for (const PopupName& record : records) {
            if (!lookup.emplace(record.type, record).second) {
                ZVKLog::Warning(warning, record.name, ToString(record.type));
            }
        }
    };
    fill(m_popups, m_popupLookup, "Tried to add popup {0} to {1}.");
    fill(m_sections, m_sectionLookup, "Tried to add section {0} to {1}.");
    SetFirstScene();
    // A screen may be loaded without asking this manager, as the start-up loads the game's.
    engine::Global<engine::Scenes>().OnSceneLoaded.Add(this, [this](engine::Scene& scene) {
        if (std::ranges::find(m_screens, scene.Name(), &ScreenName::name) != m_screens.end() &&
            scene.Name() != m_currentScreenName) {
            m_previousScreenName = m_currentScreenName;
            PostLoadScene(scene);
        }
    });
}

void SceneTransitionManager::SetFirstScene() {
    m_currentScreenName = engine::Scenes::Active().Name();
}

// Queries

float SceneTransitionManager::SceneLoadProgress() const {
    return m_sceneLoadOperation ? m_sceneLoadOperation->Progress() : 0;
}

Popup* SceneTransitionManager::CurrentPopup() const {
    return m_currentPopup.Get();
}
Popup* SceneTransitionManager::PreviousPopup() const {
    return m_previousPopup.Get();
}
Popup* SceneTransitionManager::CurrentSection() const {
    return m_currentSectionObject.Get();
}

PopupType SceneTransitionManager::CurrentPopupOrSectionType() const {
    return m_currentPopupType != PopupType::None ? m_currentPopupType : m_currentSectionType;
}

std::vector<std::string> SceneTransitionManager::PopupStack() const {
    std::vector<std::string> names;
    for (const engine::Ref<engine::Scene>& scene : m_popUpStack) {
        names.push_back(scene ? scene->Name() : std::string());
    }
    return names;
}

ScreenType SceneTransitionManager::GetScreenTypeByName(const std::string& name) const {
    const auto screen = std::ranges::find(m_screens, name, &ScreenName::name);
    if (screen == m_screens.end()) {
        ZVKLog::Warning("Could not find ScreenType with name {0}.", name);
        return ScreenType::None;
    }
    return screen->type;
}

PopupType SceneTransitionManager::GetPopupTypeByName(const std::string& name) const {
    if (name.empty()) {
        return PopupType::None;
    }
    if (const PopupName* popup = FindPopupRecordByName(name)) {
        return popup->type;
    }
    const auto section = std::ranges::find(m_sections, name, &PopupName::name);
    return section != m_sections.end() ? section->type : PopupType::None;
}

UIState SceneTransitionManager::PopupUIState(PopupType type) const {
    if (const PopupName* popup = FindPopupRecord(type)) {
        return popup->uiState;
    }
    if (const PopupName* section = FindSectionRecord(type)) {
        return section->uiState;
    }
    return UIState::ShowBothBars;
}

void SceneTransitionManager::LogNotCurrent(const std::type_info& type) {
    ZVKLog::Info("Tried to get Popup of type {0} but it isn't the current Popup", engine::ShortTypeName(type));
}

Popup* SceneTransitionManager::FindPopup(const engine::Scene* scene) {
    if (!scene || scene->IsDestroyPending()) {
        return nullptr;
    }
    for (const engine::Node* root : scene->Roots()) {
        if (Popup* popup = root->GetComponent<Popup>()) {
            return popup;
        }
    }
    return nullptr;
}

bool SceneTransitionManager::IsLoaded(const engine::Ref<engine::Scene>& scene) {
    return scene && !scene->IsDestroyPending();
}

const PopupName* SceneTransitionManager::FindPopupRecord(PopupType type) const {
    const auto found = m_popupLookup.find(type);
    return found != m_popupLookup.end() ? &found->second : nullptr;
}

const PopupName* SceneTransitionManager::FindSectionRecord(PopupType type) const {
    const auto found = m_sectionLookup.find(type);
    return found != m_sectionLookup.end() ? &found->second : nullptr;
}

const PopupName* SceneTransitionManager::FindPopupRecordByName(const std::string& name) const {
    const auto found = std::ranges::find(m_popups, name, &PopupName::name);
    return found != m_popups.end() ? &*found : nullptr;
}

// Loading a scene, and what every view asks of the world around it

/// Loads a scene beside those that are open and hands it to `callback`. The load flag is set before the caller
/// regains control and cleared however the routine ends, so that a scene that fails to load, or a hook that throws,
/// never leaves the stack refusing every later request with input blocked.
engine::Routine SceneTransitionManager::ChangeScene(std::string screenName, PostLoad callback, engine::LoadPace pace) {
    m_previousScreenName = m_currentScreenName;
    m_isLoadInProgress = true;
    bool settled = false;
    engine::Ref<engine::Scene> scene;
    const ScopeExit recover([this, &settled, &scene] {
        if (!settled) {
            m_isLoadInProgress = false;
            RecoverFromFailedLoad(scene);
        }
    });

    m_sceneLoadOperation = engine::Scenes::Load(screenName, engine::LoadMode::Additive, pace);
    co_await m_sceneLoadOperation;
    scene = m_sceneLoadOperation->GetScene();
    if (scene) {
        engine::Scenes::SetActive(*scene);
        if (callback) {
            callback(*scene);
        }
    } else {
        engine::LogError("**Reminder**: Add the scene to the Vorlan > Build Configs as well.");
        RecoverFromFailedLoad(scene);
    }
    settled = true;
    m_isLoadInProgress = false;
    RemoveClosedPopups();
}

void SceneTransitionManager::RecoverFromFailedLoad(const engine::Ref<engine::Scene>& scene) {
    BlockInput(false);
    if (m_switchingSection) {
        m_switchingSection = false;
        engine::Guarded("OnPostLoadSection", [this] { OnPostLoadSection.Raise(); });
    }
    // A scene that got no place in the stack or as the section would lie about forever.
    const bool placed = std::ranges::find(m_popUpStack, scene) != m_popUpStack.end() || m_currentSectionScene == scene;
    if (IsLoaded(scene) && !placed && scene->Name() != m_currentScreenName) {
        engine::Scenes::Unload(*scene);
    }
}

void SceneTransitionManager::ToggleUI(UIState state) {
    if (state == UIState::DontChange) {
        return;
    }
    if (const auto bars = UserInterfaceManager::Instance()) {
        bars->SetUIState(ToFlags(state));
    }
}

void SceneTransitionManager::SetDungeonHidden(bool hidden) {
    if (const auto cameras = Cameras::Instance()) {
        if (engine::Camera* camera = cameras->EnvironmentCamera()) {
            camera->SetEnabled(!hidden);
        }
    }
}

void SceneTransitionManager::BlockInput(bool blocked) const {
    if (const auto input = ManagerCollection::Get<InputManager>()) {
        if (blocked) {
            input->DisableSystem(InputBlockFlags::PopupLoading);
        } else {
            input->EnableSystem(InputBlockFlags::PopupLoading);
        }
    }
}

// Screens

void SceneTransitionManager::ChangeToScreen(ScreenType type, bool unloadResources) {
    if (const auto screen = m_sceneLookup.find(type); screen != m_sceneLookup.end()) {
        ChangeToScreen(screen->second, unloadResources);
    }
}

bool SceneTransitionManager::ChangeToScreen(const std::string& screenName, bool unloadResources) {
    if (m_isLoadInProgress || screenName == m_currentScreenName) {
        return false;
    }
    // Assets are released by the engine when nothing refers to them any longer, so there is nothing more to ask for.
    static_cast<void>(unloadResources);
    StartRoutine(ChangeScene(screenName, [this](engine::Scene& scene) { PostLoadScene(scene); }));
    return true;
}

/// The popups of the screen before go with it: forgotten but left open, they could never be closed again.
void SceneTransitionManager::PostLoadScene(engine::Scene& scene) {
    m_currentScreenName = scene.Name();
    while (!m_popUpStack.empty()) {
        CloseTopPopup();
    }
    m_currentPopupType = PopupType::None;
    m_currentPopUpName.clear();
    m_currentPopup = nullptr;
}

void SceneTransitionManager::UnloadScreen(const std::string& name) {
    if (engine::Scene* scene = name.empty() ? nullptr : engine::Scenes::Find(name)) {
        engine::Scenes::Unload(*scene);
    }
}

// Leaving the game

void SceneTransitionManager::StartExitAppFlow() {
    if (m_exitFlow.IsRunning()) {
        // A flow that is still asking, or leaving, goes on. One whose question was just turned down may not have
        // noticed yet, and is replaced, so that a quick second press asks again.
        const bool asking = m_isLoadInProgress || m_currentPopupType == PopupType::ExitConfirmation;
        if (asking || ExitConfirmationPopup::PopupResult() == ExitConfirmationPopup::Result::Confirm) {
            return;
        }
        m_exitFlow.Stop();
    }
    m_exitFlow = StartRoutine(ExitApp());
}

engine::Routine SceneTransitionManager::ExitApp() {
    co_await ShowAndWaitOnPopup(PopupType::ExitConfirmation);
    if (ExitConfirmationPopup::PopupResult() != ExitConfirmationPopup::Result::Confirm) {
        co_return;
    }
    if (const auto notifications = ManagerCollection::Get<NotificationsManager>()) {
        notifications->RefreshNotifications();
    }
    if (const auto profile = Profile::Instance()) {
        profile->SaveAll();
    }
    co_await engine::NextFrame();
    engine::Engine::Current().RequestQuit();
}

// The debug menu

#if VUSK_DEBUG_TOOLS
void SceneTransitionManager::ShowDebugMenu(const PopupName& record, std::function<void(engine::Scene&)> callback) {
    if (m_isLoadInProgress) {
        return;
    }
    StartRoutine(ChangeScene(record.name, [this, record, callback = std::move(callback)](engine::Scene& scene) {
        PostOpenDebugMenu(record, scene);
        if (callback) {
            callback(scene);
        }
    }));
}

void SceneTransitionManager::PostOpenDebugMenu(const PopupName& record, engine::Scene& scene) {
    m_debugMenu = scene;
    // Over the top popup: the one that was on top before it would leave the menu behind the top one.
    if (Popup* menu = FindPopup(&scene); menu && menu->PopupCanvas()) {
        const engine::Canvas* below = m_currentPopup ? m_currentPopup->PopupCanvas() : nullptr;
        menu->PopupCanvas()->SetSortingOrder(
            std::max(static_cast<int>(record.sorting), below ? below->SortingOrder() + 1 : 1));
    }
}

#endif

Popup* SceneTransitionManager::GetDebugMenuPopup() const {
    return FindPopup(m_debugMenu.Get());
}

/// The scene below the debug menu is the top popup's, or else the section's or the screen's; the stack stays as it is.
void SceneTransitionManager::CloseDebugMenu() {
    if (!IsLoaded(m_debugMenu)) {
        return;
    }
    engine::Ref<engine::Scene> below = m_popUpStack.empty() ? engine::Ref<engine::Scene>() : m_popUpStack.back();
    if (!IsLoaded(below)) {
        below = IsLoaded(m_currentSectionScene) ? m_currentSectionScene : engine::Scenes::Find(m_currentScreenName);
    }
    if (IsLoaded(below)) {
        engine::Scenes::SetActive(*below);
    }
    const std::string name = m_debugMenu->Name();
    engine::Scenes::Unload(*m_debugMenu);
    m_debugMenu = nullptr;
    PopupClosed(name);
}

} // namespace vusk::game
