#pragma once

#include "base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scenes.h"
#include "game/app/managers/IInitialised.h"
#include "game/app/managers/SingletonInstance.h"
#include "game/ui/PopupName.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vusk::engine {
class Scene;
class SceneLoad;
} // namespace vusk::engine

namespace vusk::game {

class Popup;

/// Opens and closes every whole screen, section and popup; each is a scene of its own, named in this manager's lists.
///
/// Popups stack, the latest on top; at most one section is open, beside the stack and below it; a screen change empties
/// the stack. Opening loads a scene on a later frame, and while a load runs every further request is refused: there is
/// no queue, so callers that open several views in a row wait with LoadPopupAysnc or ShowAndWaitOnPopup. The manager
/// also applies the bars that the view on top asks for, orders the canvases of stacked popups, hides the dungeon behind
/// opaque views, answers the back key for the stack, and runs the exit question.
///
/// The scenes belong to the engine; the manager keeps only references to them and to their Popup components.
class SceneTransitionManager final : public SingletonInstance<SceneTransitionManager>, public IInitialised {
public:
    /// Canvas orders between stacked popups are at least this far apart.
    static constexpr int POPUP_SORTING_OFFSET = 100;

    VUSK_NESTED_ENUM(ShowPopupResult, Shown = 0, FailedToShow = 1);
    VUSK_NESTED_ENUM(ShowOrHidePopupResult, Shown = 0, Hidden = 1, FailedToShow = 2, FailedToHide = 3);
    VUSK_NESTED_ENUM(BackPressedResult, NotHandled = 0, ConsumedByCustomHandler = 1, PopupPopped = 2,
                     SectionExited = 3);

    static void Describe(engine::Type<SceneTransitionManager>& type);

    void Initialise() override;
    void Shutdown() override {}
    /// Takes the scene that is active now as the current screen.
    void SetFirstScene();

    bool IsLoadInProgress() const { return m_isLoadInProgress; }
    bool IsSwitchingSection() const { return m_switchingSection; }
    bool IsPopupVisible() const { return !m_popUpStack.empty(); }
    /// Of the latest load; 0 before the first.
    float SceneLoadProgress() const;

    Popup* CurrentPopup() const;
    Popup* PreviousPopup() const;
    Popup* CurrentSection() const;
    const std::string& CurrentPopUpName() const { return m_currentPopUpName; }
    PopupType CurrentPopupType() const { return m_currentPopupType; }
    PopupType CurrentSectionType() const { return m_currentSectionType; }
    /// The top popup's type, or else the open section's.
    PopupType CurrentPopupOrSectionType() const;
    /// The names of the stacked popups' scenes, bottom first.
    std::vector<std::string> PopupStack() const;

    const std::string& CurrentScreenName() const { return m_currentScreenName; }
    const std::string& PreviousScreen() const { return m_previousScreenName; }
    ScreenType CurrentScreenType() const { return GetScreenTypeByName(m_currentScreenName); }
    ScreenType PreviousScreenType() const { return GetScreenTypeByName(m_previousScreenName); }

    ScreenType GetScreenTypeByName(const std::string& name) const;
    /// Popups are looked up before sections. None for an empty name.
    PopupType GetPopupTypeByName(const std::string& name) const;
    /// The bars that a popup or section of that type asks for; both bars when it has no record.
    UIState PopupUIState(PopupType type) const;

    /// The top popup when it is a T, or else the open section when it is one.
    template <class T>
    T* GetCurrentPopup() const {
        if (T* popup = dynamic_cast<T*>(CurrentPopup())) {
            return popup;
        }
        if (T* section = dynamic_cast<T*>(CurrentSection())) {
            return section;
        }
        LogNotCurrent(typeid(T));
        return nullptr;
    }

    /// The highest stacked popup that is a T and has not closed, wherever it lies: another may have been stacked over
    /// it in the frame it came up, as the welcome back is for a player who returns just then. Closed is the popup's
    /// own state, which a view that names steps of its own still answers.
    template <class T>
    T* GetStackedPopup() const {
        for (auto scene = m_popUpStack.rbegin(); scene != m_popUpStack.rend(); ++scene) {
            if (T* popup = dynamic_cast<T*>(FindPopup(scene->Get()));
                popup && popup->CurrentState() != decltype(popup->CurrentState())::Closed) {
                return popup;
            }
        }
        return nullptr;
    }

    /// Shown means that the load has begun, or that the view is on top already. Refused while a load runs, for a type
    /// without a record, for Debug, and for a popup that lies lower in the stack.
    ShowPopupResult ShowPopup(PopupType type);
    /// Asks for the view and ends when no load runs any longer, whether or not the request was taken.
    engine::Routine LoadPopupAysnc(PopupType type);
    /// As LoadPopupAysnc, and hands back in `loaded` the view that this request opened, wherever it lies by then: a
    /// view that came by itself in the same frame may lie over it. When the view was on top already, that one. None
    /// when the request was refused or its load failed, even if a view of that type is open lower in the stack.
    engine::Routine LoadPopupAysnc(PopupType type, engine::Ref<Popup>& loaded);
    /// As LoadPopupAysnc, then waits until the view asked for has closed, wherever it lies by then; when it was not
    /// opened, until the view on top has.
    engine::Routine ShowAndWaitOnPopup(PopupType type);
    /// Closes the view when it is the top popup or the open section, as the back key would, and otherwise opens it.
    ShowOrHidePopupResult ShowOrHidePopup(PopupType type);

    /// The back key for the stack: the top popup's hook, else pop it, else the section's hook, else close the section.
    BackPressedResult BackPressed();
    /// Takes the top popup away without animation and focuses the view below. False during a load or on an empty stack.
    bool PopPopup();

    /// Closes that popup and those above it, or the open section of that type.
    void ClosePopupOrSection(PopupType type);
    void ClosePopup(const std::string& sceneName);
    void CloseSection();
    void CloseEverything();
    /// Tells the listeners of OnSectionEntered that the dungeon is in front again, unless a popup is.
    void EnterDungeon();
    /// Takes away any popup that has finished closing. Put off until a running load is over.
    void RemoveClosedPopups();

    void ToggleUI(UIState state);
    void SetUIState(PopupType type) { ToggleUI(PopupUIState(type)); }

    void ChangeToScreen(ScreenType type, bool unloadResources);
    bool ChangeToScreen(const std::string& screenName, bool unloadResources);
    void UnloadScreen(const std::string& name);

    /// Asks whether to leave; on yes, saves everything and quits.
    void StartExitAppFlow();

    /// The debug menu lies over everything and outside the stack. Only a build with the developers' tools can open
    /// it; in any other there is never one to close.
#if VUSK_DEBUG_TOOLS
    void ShowDebugMenu(const PopupName& record, std::function<void(engine::Scene&)> callback = {});
#endif
    void CloseDebugMenu();
    Popup* GetDebugMenuPopup() const;

    Event<PopupType> OnPopupClosed;
    Event<PopupType> OnPopupShown;
    /// Raised with None when the player is back at the dungeon.
    Event<PopupType> OnSectionEntered;
    Event<PopupType> OnSectionExited;
    /// Around the load of a section, for the overlay that hides it.
    Event<> OnPreLoadSection;
    Event<> OnPostLoadSection;

private:
    using PostLoad = std::function<void(engine::Scene&)>;

    static void LogNotCurrent(const std::type_info& type);
    static Popup* FindPopup(const engine::Scene* scene);
    static bool IsLoaded(const engine::Ref<engine::Scene>& scene);

    const PopupName* FindPopupRecord(PopupType type) const;
    const PopupName* FindSectionRecord(PopupType type) const;
    const PopupName* FindPopupRecordByName(const std::string& name) const;

    ShowPopupResult ShowScene(const PopupName& record, const std::function<void()>& preLoad, PostLoad postLoad);
    engine::Routine ChangeScene(std::string screenName, PostLoad callback,
                                engine::LoadPace pace = engine::LoadPace::OneFrame);
    void RecoverFromFailedLoad(const engine::Ref<engine::Scene>& scene);

    void PreLoadPopup();
    void PostLoadPopup(const PopupName& record, engine::Scene& scene);
    void PreLoadSection();
    void PostLoadSection(const PopupName& record, engine::Scene& scene);
    void PostLoadScene(engine::Scene& scene);
#if VUSK_DEBUG_TOOLS
    void PostOpenDebugMenu(const PopupName& record, engine::Scene& scene);
#endif

    void CloseTopPopup();
    void CloseTopPopupAndLoadNextSceneDown();
    void RemoveFromStack(std::size_t index);
    void PopupClosed(const std::string& name);
    void CloseCurrentSection(bool toggleUI);
    UIState GetPreviousUIState() const;
    void OrderCanvas(const PopupName& record);
    static void SetDungeonHidden(bool hidden);
    /// A stacked popup or the open section covers the dungeon.
    bool IsOpaqueViewOpen() const;
    void BlockInput(bool blocked) const;

    engine::Routine ExitApp();

    std::vector<ScreenName> m_screens;
    std::vector<PopupName> m_popups;
    std::vector<PopupName> m_sections;
    std::map<ScreenType, std::string> m_sceneLookup;
    std::map<PopupType, PopupName> m_popupLookup;
    std::map<PopupType, PopupName> m_sectionLookup;

    std::string m_currentScreenName;
    std::string m_previousScreenName;
    std::string m_currentSectionName;
    std::string m_currentPopUpName;
    PopupType m_currentPopupType = PopupType::None;
    PopupType m_currentSectionType = PopupType::None;

    bool m_isLoadInProgress = false;
    bool m_switchingSection = false;
    std::vector<engine::Ref<engine::Scene>> m_popUpStack;
    engine::Ref<engine::Scene> m_debugMenu;
    engine::Ref<Popup> m_currentPopup;
    engine::Ref<Popup> m_previousPopup;
    engine::Ref<Popup> m_currentSectionObject;
    engine::Ref<engine::Scene> m_currentSectionScene;
    std::shared_ptr<engine::SceneLoad> m_sceneLoadOperation;
    /// Where the request being made now wants its view; the load that it begins takes it along.
    std::shared_ptr<engine::Ref<Popup>> m_loadRequest;
    engine::RoutineHandle m_exitFlow;
};

} // namespace vusk::game
