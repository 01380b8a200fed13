/*
 * Opens, stacks and closes the scenes that show popups and sections. ShowPopup picks the section
 * or the popup path, ShowScene refuses or starts the load, and the matching post-load step later
 * records the scene, sets the bars, focuses the view and hides the dungeon when the view covers
 * it. Closing unloads a scene and takes it off the stack, after which PopupClosed tells the
 * listeners and works out the bars from what is left. The current popup's reference, name and type
 * mirror the top of the stack and have to change together with it.
 */
#include "base/ScopeExit.h"
#include "engine/Diagnostics.h"
#include "engine/canvas/Canvas.h"
#include "engine/scene/Scenes.h"
#include "game/pvp/PVPHubPopupNew.h"
#include "game/ui/Popup.h"
#include "game/ui/SceneTransitionManager.h"
#include "vorlan/core/ZVKLog.h"

#include <algorithm>
#include <memory>
#include <utility>

// The popup stack and the one section beside it: opening a view over the dungeon, closing it, and the back key.

namespace vusk::game {

using Vorlan::ZVKLog;

// Opening

SceneTransitionManager::ShowPopupResult SceneTransitionManager::ShowPopup(PopupType type) {
    // Sections are looked up first, so a type listed as both opens as a section. The record is
    // copied into the post-load callback, which runs on a later frame.
    if (const PopupName* section = FindSectionRecord(type)) {
        return ShowScene(
            *section, [this] { PreLoadSection(); },
            [this, record = *section](engine::Scene& scene) { PostLoadSection(record, scene); });
    }
    const PopupName* popup = FindPopupRecord(type);
    if (!popup) {
        ZVKLog::Warning("Tried to open Popup {0} but it doesn't exist.", ToString(type));
        return ShowPopupResult::FailedToShow;
    }
    // The debug menu stays outside the stack and has its own way in, so even a recorded Debug
    // popup is refused here.
    if (type == PopupType::Debug) {
        return ShowPopupResult::FailedToShow;
    }
    return ShowScene(
        *popup, [this] { PreLoadPopup(); },
        [this, record = *popup](engine::Scene& scene) { PostLoadPopup(record, scene); });
}

SceneTransitionManager::ShowPopupResult
SceneTransitionManager::ShowScene(const PopupName& record, const std::function<void()>& preLoad, PostLoad postLoad) {
    if (m_isLoadInProgress) {
        return ShowPopupResult::FailedToShow;
    }
    // This answer and the refusals around it leave m_loadRequest in place, which is how
    // LoadPopupAysnc learns that no load began.
    if (record.name == m_currentScreenName || record.name == m_currentPopUpName) {
        return ShowPopupResult::Shown;
    }
    // A second copy of a scene that is open lower in the stack would confuse every later close.
    if (std::ranges::any_of(m_popUpStack, [&](const auto& scene) { return scene && scene->Name() == record.name; })) {
        ZVKLog::Warning("Tried to open Popup {0} but it is already open below the top.", record.name);
        return ShowPopupResult::FailedToShow;
    }
    // Taken before anything else runs, so that a request made on the way cannot claim this load's view.
    auto request = std::exchange(m_loadRequest, {});
    // The load's own callback fills the request once the view is in place, so a load that fails
    // leaves it empty.
    if (request) {
        postLoad = [postLoad = std::move(postLoad), request](engine::Scene& scene) {
            postLoad(scene);
            *request = FindPopup(&scene);
        };
    }
    preLoad();
    // A section, a whole page, is built a part in each frame and wakes in the frame after, so that its opening holds
    // up no frame for long. A popup is small enough for one, and those who open one may count on that.
    const bool isSection = FindSectionRecord(record.type) != nullptr;
    StartRoutine(ChangeScene(record.name, std::move(postLoad),
                             isSection ? engine::LoadPace::Spread : engine::LoadPace::OneFrame));
    return ShowPopupResult::Shown;
}

// Input stays blocked until PostLoadPopup ends or, when the scene doesn't load, until
// RecoverFromFailedLoad lifts the block.
void SceneTransitionManager::PreLoadPopup() {
    BlockInput(true);
}

// The order matters: the scene is on the stack and the current type and name are set before any
// hook or listener runs, so whoever asks the manager from there finds the new popup on top. Input
// is released however the function is left.
void SceneTransitionManager::PostLoadPopup(const PopupName& record, engine::Scene& scene) {
    const ScopeExit unblock([this] { BlockInput(false); });
    m_previousPopup = m_currentPopup;
    m_currentPopup = FindPopup(&scene);
    if (scene.IsDestroyPending()) {
        ZVKLog::Error("Tried to get main script for Popup {0} but the scene isn't loaded", scene.Name());
    } else if (!m_currentPopup) {
        ZVKLog::Warning("The scene {0} has no Popup; it is stacked all the same.", scene.Name());
    }
    m_currentPopUpName = scene.Name();
    m_currentPopupType = record.type;
    m_popUpStack.emplace_back(scene);

    ToggleUI(record.uiState);
    Popup* popup = m_currentPopup.Get();
    Popup* previous = m_previousPopup.Get();
    const bool isNew = popup && popup != previous;
    if (isNew) {
        engine::Guarded("OnPopupFocused", [popup] { popup->OnPopupFocused(); });
    }
    engine::Guarded("OnPopupShown", [this, &record] { OnPopupShown.Raise(record.type); });
    if (record.isOpaque) {
        SetDungeonHidden(true);
    }
    OrderCanvas(record);
    // Tested again because the hooks and listeners above may have cleared the current popup in the
    // meantime.
    if (isNew && m_currentPopup) {
        engine::Guarded("OnPopupLoaded", [popup] { popup->OnPopupLoaded(); });
    }
    if (m_previousPopup) {
        engine::Guarded("OnPopupUnfocused", [previous] { previous->OnPopupUnfocused(); });
    }
}

/// Each popup sorts at least one step above the one below it; the cloud conflict far above anything. The exit question
/// and the chest summary keep the order that their scenes give them.
void SceneTransitionManager::OrderCanvas(const PopupName& record) {
    if (record.type == PopupType::ChestSummary || record.type == PopupType::ExitConfirmation || !m_currentPopup) {
        return;
    }
    engine::Canvas* canvas = m_currentPopup->PopupCanvas();
    if (!canvas) {
        return;
    }
    // With a popup at 100 below, an ordinary one recorded as InfrontUiFrame gets max(50, 100 +
    // 100) = 200, and the cloud conflict gets 10000 + 100 = 10100. With nothing below, the count
    // starts from 0, so an ordinary first popup gets 100.
    const int step = record.type == PopupType::CloudConflict ? POPUP_SORTING_OFFSET * 100 : POPUP_SORTING_OFFSET;
    const engine::Canvas* below = m_previousPopup ? m_previousPopup->PopupCanvas() : nullptr;
    const int previousOrder = below ? below->SortingOrder() : 0;
    canvas->SetSortingOrder(std::max(static_cast<int>(record.sorting), step + previousOrder));
}

// The event goes out first, so that the overlay can cover the screen before anything closes.
// CloseCurrentSection is told to leave the bars alone because PostLoadSection applies those of the
// new section. The switching flag also tells RecoverFromFailedLoad that the post-load event is
// still owed.
void SceneTransitionManager::PreLoadSection() {
    m_switchingSection = true;
    OnPreLoadSection.Raise();
    BlockInput(true);
    while (!m_popUpStack.empty()) {
        CloseTopPopup();
    }
    CloseCurrentSection(false);
}

void SceneTransitionManager::PostLoadSection(const PopupName& record, engine::Scene& scene) {
    // On the normal path the event goes out further down and the flag is cleared there, so this
    // guard only unblocks input. If the function is left early, the flag is still set and the
    // guard raises the event, without which the overlay would stay up.
    const ScopeExit unblock([this] {
        BlockInput(false);
        if (std::exchange(m_switchingSection, false)) {
            engine::Guarded("OnPostLoadSection", [this] { OnPostLoadSection.Raise(); });
        }
    });
    m_currentSectionScene = scene;
    m_currentSectionObject = FindPopup(&scene);
    m_currentSectionType = record.type;
    m_currentSectionName = scene.Name();

    ToggleUI(record.uiState);
    if (Popup* section = m_currentSectionObject.Get()) {
        engine::Guarded("OnPopupFocused", [section] { section->OnPopupFocused(); });
    }
    engine::Guarded("OnSectionEntered", [this, &record] { OnSectionEntered.Raise(record.type); });
    engine::Guarded("OnPostLoadSection", [this] { OnPostLoadSection.Raise(); });
    m_switchingSection = false;
    if (record.isOpaque) {
        SetDungeonHidden(true);
    }
}

// The result of ShowPopup is dropped, so a request refused because of another load waits for that
// other load to end.
engine::Routine SceneTransitionManager::LoadPopupAysnc(PopupType type) {
    ShowPopup(type);
    co_await engine::Until([this] { return !m_isLoadInProgress; });
}

// `loaded` is written after the wait, so the variable behind it must outlive this routine. The
// load's callback shares ownership of the request and can fill it whatever becomes of the routine.
engine::Routine SceneTransitionManager::LoadPopupAysnc(PopupType type, engine::Ref<Popup>& loaded) {
    loaded = nullptr;
    const auto request = std::make_shared<engine::Ref<Popup>>();
    m_loadRequest = request;
    const bool shown = ShowPopup(type) == ShowPopupResult::Shown;
    // ShowScene empties m_loadRequest when it goes on to load. If it is still set, the request was
    // refused or needed no load, and the reset keeps a later load from filling it.
    const bool began = !m_loadRequest;
    m_loadRequest.reset();
    // Shown without a load can also mean that the name is the current screen's; the type test lets
    // only the popup on top through.
    if (shown && !began && type == m_currentPopupType) {
        *request = m_currentPopup;
    }
    co_await engine::Until([this] { return !m_isLoadInProgress; });
    loaded = *request;
}

engine::Routine SceneTransitionManager::ShowAndWaitOnPopup(PopupType type) {
    co_await LoadPopupAysnc(type);
    // The view asked for, wherever it lies: one that came by itself in the same frame may lie over it, and its own
    // close would end the wait with the view still open. A request that was refused waits on the top as ever.
    Popup* view = nullptr;
    if (const PopupName* record = FindPopupRecord(type)) {
        const auto named = std::ranges::find_if(m_popUpStack.rbegin(), m_popUpStack.rend(), [&](const auto& scene) {
            return scene && scene->Name() == record->name;
        });
        view = named != m_popUpStack.rend() ? FindPopup(named->Get()) : nullptr;
    }
    // A type recorded only as a section comes here too, and GetCurrentPopup then finds the open
    // section when no popup lies over it. With nothing open there is no wait.
    if (!view) {
        view = GetCurrentPopup<Popup>();
    }
    if (view) {
        co_await view->WaitForClose();
    }
}

SceneTransitionManager::ShowOrHidePopupResult SceneTransitionManager::ShowOrHidePopup(PopupType type) {
    // None has to be ruled out: it equals the current type whenever no popup or no section is
    // open, and the call would then act as the back key.
    if (type != PopupType::None && (type == m_currentSectionType || type == m_currentPopupType)) {
        const BackPressedResult result = BackPressed();
        if (result == BackPressedResult::PopupPopped || result == BackPressedResult::SectionExited) {
            EnterDungeon();
            return ShowOrHidePopupResult::Hidden;
        }
        // Either a load is running or a hook kept the key for itself, so the manager took nothing
        // away.
        return ShowOrHidePopupResult::FailedToHide;
    }
    return ShowPopup(type) == ShowPopupResult::Shown ? ShowOrHidePopupResult::Shown
                                                     : ShowOrHidePopupResult::FailedToShow;
}

// Closing

void SceneTransitionManager::CloseTopPopup() {
    if (m_popUpStack.empty()) {
        return;
    }
    RemoveFromStack(m_popUpStack.size() - 1);
}

/// Unloads a stacked popup's scene and keeps the names of the top in step with the stack.
void SceneTransitionManager::RemoveFromStack(std::size_t index) {
    // The reference is copied and the name read before the unload and the erase, since PopupClosed
    // needs the name afterwards.
    const engine::Ref<engine::Scene> scene = m_popUpStack[index];
    const std::string name = scene ? scene->Name() : std::string();
    if (IsLoaded(scene)) {
        engine::Scenes::Unload(*scene);
    }
    m_popUpStack.erase(m_popUpStack.begin() + static_cast<std::ptrdiff_t>(index));
    // Only removing the top makes the index equal the new size: of three, taking index 2 leaves
    // two, while taking index 0 leaves the current popup as it was. The popup just closed becomes
    // the previous one, which CloseTopPopupAndLoadNextSceneDown compares against.
    if (index == m_popUpStack.size()) {
        m_previousPopup = m_currentPopup;
        if (m_popUpStack.empty()) {
            m_currentPopupType = PopupType::None;
            m_currentPopUpName.clear();
            m_currentPopup = nullptr;
        } else {
            const engine::Ref<engine::Scene>& top = m_popUpStack.back();
            m_currentPopup = FindPopup(top.Get());
            m_currentPopUpName = top ? top->Name() : std::string();
            m_currentPopupType = GetPopupTypeByName(m_currentPopUpName);
        }
    }
    // Comes last, so that the listeners and the choice of bars see the stack without the closed
    // popup.
    PopupClosed(name);
}

void SceneTransitionManager::PopupClosed(const std::string& name) {
    const PopupType type = GetPopupTypeByName(name);
    engine::Guarded("OnPopupClosed", [this, type] { OnPopupClosed.Raise(type); });
    ToggleUI(GetPreviousUIState());
    if (const PopupName* record = FindPopupRecord(type); record && record->isOpaque && !IsOpaqueViewOpen()) {
        SetDungeonHidden(false);
    }
}

/// Another opaque view may be left when one goes, as when the top of two closes: the dungeon stays hidden behind it.
bool SceneTransitionManager::IsOpaqueViewOpen() const {
    // A scene that is gone or waiting to be destroyed no longer counts as covering the dungeon.
    const auto opaque = [this](const engine::Ref<engine::Scene>& scene) {
        const PopupName* record = IsLoaded(scene) ? FindPopupRecordByName(scene->Name()) : nullptr;
        return record && record->isOpaque;
    };
    const PopupName* section = IsLoaded(m_currentSectionScene) ? FindSectionRecord(m_currentSectionType) : nullptr;
    return std::ranges::any_of(m_popUpStack, opaque) || (section && section->isOpaque);
}

// The scene to return to is chosen and made active while the closing one is still there: the next
// popup down, else the section, else the screen. With three stacked, that is index 1.
void SceneTransitionManager::CloseTopPopupAndLoadNextSceneDown() {
    engine::Ref<engine::Scene> returnTo;
    if (m_popUpStack.size() > 1) {
        returnTo = m_popUpStack[m_popUpStack.size() - 2];
    } else if (IsLoaded(m_currentSectionScene)) {
        returnTo = m_currentSectionScene;
    } else {
        returnTo = engine::Scenes::Find(m_currentScreenName);
    }
    if (IsLoaded(returnTo)) {
        engine::Scenes::SetActive(*returnTo);
    }
    CloseTopPopup();

    Popup* popup = m_currentPopup.Get();
    // After the close, m_previousPopup is the popup that went, so a different current one is the
    // popup just uncovered. The section gets the focus only once the stack is empty.
    if (popup && popup != m_previousPopup.Get()) {
        engine::Guarded("OnPopupFocused", [popup] { popup->OnPopupFocused(); });
    } else if (Popup* section = m_popUpStack.empty() ? m_currentSectionObject.Get() : nullptr) {
        engine::Guarded("OnPopupFocused", [section] { section->OnPopupFocused(); });
    }
    if (IsLoaded(returnTo)) {
        // The roots are copied so that a handler that adds or removes root nodes can't disturb the
        // loop.
        for (engine::Node* root : std::vector<engine::Node*>(returnTo->Roots())) {
            root->SendMessage("OnSceneRegainedFocus");
        }
    }
}

bool SceneTransitionManager::PopPopup() {
    if (m_isLoadInProgress || m_popUpStack.empty()) {
        return false;
    }
    CloseTopPopupAndLoadNextSceneDown();
    return true;
}

void SceneTransitionManager::RemoveClosedPopups() {
    // ChangeScene calls this again when its load is over, which catches up on whatever was put off
    // here.
    if (m_isLoadInProgress) {
        return;
    }
    // Going down from the top keeps the lower indexes valid after a removal. Closing runs hooks
    // and listeners that may close further popups, so the index is checked against the size again
    // on each pass.
    for (std::size_t index = m_popUpStack.size(); index-- > 0;) {
        if (index >= m_popUpStack.size()) {
            continue;
        }
        const Popup* popup = FindPopup(m_popUpStack[index].Get());
        if (popup && popup->CurrentState() == Popup::State::Closed) {
            // Only a closing top uncovers another view and has to pass the focus on; a lower one
            // just leaves the stack.
            if (index + 1 == m_popUpStack.size()) {
                CloseTopPopupAndLoadNextSceneDown();
            } else {
                RemoveFromStack(index);
            }
        }
    }
    if (Popup* section = m_currentSectionObject.Get(); section && section->CurrentState() == Popup::State::Closed) {
        CloseCurrentSection(true);
    }
}

UIState SceneTransitionManager::GetPreviousUIState() const {
    // Searches from the top for the first popup that asks for bars: when the top says DontChange,
    // the one below it decides, and the section's turn comes after all of them.
    for (auto scene = m_popUpStack.rbegin(); scene != m_popUpStack.rend(); ++scene) {
        for (const PopupName& record : m_popups) {
            if (*scene && record.name == (*scene)->Name() && record.uiState != UIState::DontChange) {
                return record.uiState;
            }
        }
    }
    if (!IsLoaded(m_currentSectionScene)) {
        return UIState::ShowBothBars;
    }
    // While the hub is on its attacker picker page no bars show, whatever the section's record
    // says. When there is a current popup, that is examined in place of the section.
    if (m_currentSectionType == PopupType::PvPHub || m_currentSectionType == PopupType::EventHub) {
        if (const auto* hub = dynamic_cast<const PVPHubPopupNew*>(m_currentPopup ? CurrentPopup() : CurrentSection());
            hub && hub->CurrentPageType() == PVPHubPopupNew::PageType::AttackerPicker) {
            return UIState::ShowNoBars;
        }
    }
    const PopupName* section = FindSectionRecord(m_currentSectionType);
    return section ? section->uiState : UIState::ShowBothBars;
}

void SceneTransitionManager::CloseCurrentSection(bool toggleUI) {
    if (!IsLoaded(m_currentSectionScene)) {
        return;
    }
    const std::string name = m_currentSectionScene->Name();
    engine::Scenes::Unload(*m_currentSectionScene);
    // Cleared before OnSectionExited goes out, so that a listener that asks finds no section open.
    m_currentSectionObject = nullptr;
    m_currentSectionScene = nullptr;
    m_currentSectionType = PopupType::None;
    m_currentSectionName.clear();

    const PopupType type = GetPopupTypeByName(name);
    engine::Guarded("OnSectionExited", [this, type] { OnSectionExited.Raise(type); });
    if (toggleUI) {
        ToggleUI(GetPreviousUIState());
    }
    if (const PopupName* record = FindSectionRecord(type); record && record->isOpaque && !IsOpaqueViewOpen()) {
        SetDungeonHidden(false);
    }
    // The screen becomes the active scene again; when one section replaces another, ChangeScene
    // activates the new one after its load.
    if (engine::Scene* screen = m_currentScreenName.empty() ? nullptr : engine::Scenes::Find(m_currentScreenName)) {
        engine::Scenes::SetActive(*screen);
    }
}

void SceneTransitionManager::CloseSection() {
    CloseCurrentSection(true);
}

SceneTransitionManager::BackPressedResult SceneTransitionManager::BackPressed() {
    if (m_isLoadInProgress) {
        return BackPressedResult::NotHandled;
    }
    // The hook has the first say: when it returns true the key is used up, and the manager pops
    // nothing itself.
    if (Popup* popup = m_currentPopup.Get(); popup && popup->BackPressed()) {
        return BackPressedResult::ConsumedByCustomHandler;
    }
    if (PopPopup()) {
        return BackPressedResult::PopupPopped;
    }
    if (!IsLoaded(m_currentSectionScene)) {
        return BackPressedResult::NotHandled;
    }
    if (Popup* section = m_currentSectionObject.Get(); section && section->BackPressed()) {
        return BackPressedResult::ConsumedByCustomHandler;
    }
    CloseCurrentSection(true);
    return BackPressedResult::SectionExited;
}

void SceneTransitionManager::EnterDungeon() {
    // Both are tested because a stacked scene without a Popup leaves m_currentPopup empty.
    if (!m_currentPopup && m_popUpStack.empty()) {
        OnSectionEntered.Raise(PopupType::None);
    }
}

void SceneTransitionManager::ClosePopupOrSection(PopupType type) {
    // A popup record takes precedence over the open section, and ClosePopup does nothing when that
    // popup isn't stacked.
    if (const PopupName* popup = FindPopupRecord(type)) {
        ClosePopup(popup->name);
    } else if (type != PopupType::None && type == m_currentSectionType) {
        CloseCurrentSection(true);
    } else {
        ZVKLog::Warning("Tried to close Popup {0} but it doesn't exist.", ToString(type));
    }
}

/// Closes the named popup and every popup above it, and leaves those below alone. A name that is not stacked closes
/// nothing.
void SceneTransitionManager::ClosePopup(const std::string& sceneName) {
    const auto named = std::ranges::find_if(m_popUpStack.rbegin(), m_popUpStack.rend(),
                                            [&](const auto& scene) { return scene && scene->Name() == sceneName; });
    if (named == m_popUpStack.rend()) {
        return;
    }
    // Turns the reverse position into an index: with four stacked and the second from the bottom
    // named, rend - named is 2 and the index is 1. The loop below then stops at three, with one
    // popup left above the named one.
    const std::size_t index = static_cast<std::size_t>(m_popUpStack.rend() - named) - 1;
    const bool onTop = index + 1 == m_popUpStack.size();
    while (m_popUpStack.size() > index + 2) {
        CloseTopPopup();
    }
    if (m_popUpStack.size() == index + 2) {
        // The named popup has the top for a moment, as the last of those above it goes.
        CloseTopPopupAndLoadNextSceneDown();
    }
    if (onTop || index == 0) {
        CloseTopPopupAndLoadNextSceneDown();
    } else {
        CloseTopPopup();
    }
}

void SceneTransitionManager::CloseEverything() {
    // No uncovered popup is focused, since it goes next. Without a section CloseCurrentSection
    // does nothing, and the last PopupClosed has then already set the bars.
    while (!m_popUpStack.empty()) {
        CloseTopPopup();
    }
    CloseCurrentSection(true);
}

} // namespace vusk::game
